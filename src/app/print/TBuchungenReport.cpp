/*
 * Handlers for the booking-range dialog. The radio buttons set the choice and whether the dates
 * can be edited. The two buttons fill the results that the print dispatch reads. resetResults
 * clears those results before each showing. A refused OK does not set Closed, so the dialog stays
 * open.
 */
#include "app/print/TBuchungenReport.h"

#include "books/Messages.h"
#include "platform/ui/Prompts.h"

namespace app {

void TBuchungenReport::resetResults()
{
    RangeBuchungen = false;
    Report_Closed = false;
    Akt_Report_Von = QDate();
    Akt_Report_Bis = QDate();
    Closed = false;
}

void TBuchungenReport::cxRadioButton1Click()
{
    Auswahl = Buchungen::Alle;
    DatesEnabled = false;
}

void TBuchungenReport::cxRadioButton2Click()
{
    Auswahl = Buchungen::Teilmenge;
    DatesEnabled = true;
    // Choosing Teilmenge empties both dates, so OK is refused until the user enters them again.
    cxDateEdit1 = QDate();
    cxDateEdit2 = QDate();
}

void TBuchungenReport::cxButton1Click()
{
    if (Auswahl != Buchungen::Teilmenge) {
        Closed = true;
        return;
    }
    if (!cxDateEdit1.isValid() || !cxDateEdit2.isValid()) {
        prompts_.message(books::messages::kIncompleteInput, platform::MessageKind::Warning);
        return;
    }
    // A reversed range would print an empty journal; say so instead.
    if (cxDateEdit2 < cxDateEdit1) {
        prompts_.message(RangeReversedMessage, platform::MessageKind::Warning);
        return;
    }
    Akt_Report_Von = cxDateEdit1;
    Akt_Report_Bis = cxDateEdit2;
    RangeBuchungen = true;
    Closed = true;
}

void TBuchungenReport::cxButton2Click()
{
    Report_Closed = true;
    Closed = true;
}

}  // namespace app
