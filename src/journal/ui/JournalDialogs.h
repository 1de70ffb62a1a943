#pragma once

class QWidget;

namespace platform {
class ModalDialogs;
}

namespace platform::grid {
class GridLayouts;
class GridTexts;
}

namespace journal {

class TBookingStapel;
class TBTexte;
class TReturnBuchung;
class TSperr;

// Binds the booking entry's dialogs to their widgets and creates the modeless batch window over
// `parent`, which shows, raises and closes it for the logic.
void bindJournalDialogs(platform::ModalDialogs& dialogs, TBookingStapel& stapel, TSperr& sperr, TBTexte& texte,
                        TReturnBuchung& templates, platform::grid::GridLayouts& layouts,
                        const platform::grid::GridTexts& texts, QWidget* parent);

}  // namespace journal
