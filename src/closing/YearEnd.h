#pragma once

#include "closing/PeriodClosing.h"
#include "closing/PriorYearBalances.h"
#include "closing/TNewPeriod.h"
#include "closing/TNewPhase.h"
#include "closing/YearEndShell.h"

#include "platform/ui/Progress.h"

#include <QString>

#include <memory>
#include <optional>

namespace books {
class Context;
}

namespace closing {

// The year-end commands of the open bookkeeping: "Neue Buchungsperiode", "Vergleichswerte
// Vorjahr aktualisieren" and "Vorjahressaldi importieren", with the two dialogs they show.
class YearEnd {
public:
    static inline const QString ChooseCaption = QStringLiteral("Abgeschlossene Buchhaltung Vorperiode");
    static inline const QString FileFilter = QStringLiteral("Brevalo DB (*.fdb)");
    static inline const QString ValuesDoneMessage = QStringLiteral("Vergleichswerte wurden erfolgreich aktualisiert!");
    static QString emptyYearMessage(int year);

    YearEnd(books::Context& context, YearEndShell shell);

    TNewPeriod& NewPeriod() { return newPeriod_; }
    TNewPhase& NewPhase() { return newPhase_; }
    PeriodClosing& Closing() { return closing_; }
    YearEndShell& Shell() { return shell_; }

    PeriodClosing::Outcome NeueBuchungsperiode1Click() { return closing_.NeueBuchungsperiode1Click(); }
    bool Vorjahressaldibernehmen1Click() { return balances_.Vorjahressaldibernehmen1Click(); }
    // Refreshes the comparison values of the open bookkeeping from its closed prior period; true
    // when they were written.
    bool mVergleichswerteClick();

    // The progress of the closing (silent until the widgets give theirs).
    void setProgress(std::unique_ptr<platform::Progress> progress);

private:
    books::Context& context_;
    YearEndShell shell_;
    std::unique_ptr<platform::Progress> progress_;
    TNewPeriod newPeriod_;
    TNewPhase newPhase_;
    PeriodClosing closing_;
    PriorYearBalances balances_;
};

}  // namespace closing
