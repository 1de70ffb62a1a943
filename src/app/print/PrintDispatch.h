#pragma once

#include "app/TForm1.h"

#include <QString>

#include <array>
#include <functional>
#include <map>

namespace books {
class Context;
}

namespace app {

class TBuchungenReport;

// `PrintClick` of the main window: from the dispatch state and the page shown it fills the
// scratch table a report needs and shows the report. The journal branch is built here; the
// statement branches (business evaluation, trial balance, income statement, balance sheet) are
// seams that the statements install. When there is nothing to print, it says why.
class PrintDispatch {
public:
    enum class StatementBranch { BWA, SaldenListe, Erfolgsrechnung, Bilanz, Count };

    static inline const QString NothingToPrintMessage = QStringLiteral("Für diese Ansicht gibt es keinen Report.");
    static inline const QString JournalComponent = QStringLiteral("BuchungenReport");
    static inline const QString JournalTemplate = QStringLiteral("BuchungenReport.fr3");

    PrintDispatch(books::Context& context, TBuchungenReport& buchungenReport);

    // Dispatch state, set by the entries and period dialogs before the dispatch runs.
    bool BWA = false;
    bool SaldenListe = false;

    void setBranch(StatementBranch branch, std::function<void()> print);
    // What prints on a page that has no branch of its own (the grid prints of the exchange rates).
    void setPagePrint(TForm1::Page page, std::function<void()> print);

    void PrintClick(TForm1::Page page);

private:
    void printJournal();
    bool runBranch(StatementBranch branch);

    books::Context& context_;
    TBuchungenReport& buchungenReport_;
    std::array<std::function<void()>, static_cast<std::size_t>(StatementBranch::Count)> branches_;
    std::map<TForm1::Page, std::function<void()>> pagePrints_;
};

}  // namespace app
