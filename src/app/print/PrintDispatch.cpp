/*
 * Decides what PrintClick prints and runs it. Pending BWA and trial-balance requests come first,
 * then the page shown. The journal is printed here, through the TBuchungenReport dialog and the
 * report tables. Statement pages use branches installed by setBranch, and other pages use prints
 * set by setPagePrint. A branch or page print that is missing or empty counts as absent, and when
 * nothing applies the user gets NothingToPrintMessage.
 */
#include "app/print/PrintDispatch.h"

#include "app/print/TBuchungenReport.h"
#include "books/Context.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace app {

PrintDispatch::PrintDispatch(books::Context& context, TBuchungenReport& buchungenReport)
    : context_(context), buchungenReport_(buchungenReport)
{
}

void PrintDispatch::setBranch(StatementBranch branch, std::function<void()> print)
{
    // A later call replaces the branch set before.
    branches_[static_cast<std::size_t>(branch)] = std::move(print);
}

void PrintDispatch::setPagePrint(TForm1::Page page, std::function<void()> print)
{
    // A later call for the same page replaces the earlier print.
    pagePrints_[page] = std::move(print);
}

bool PrintDispatch::runBranch(StatementBranch branch)
{
    // An empty function counts as no branch, so the caller falls through to the next case.
    const auto& print = branches_[static_cast<std::size_t>(branch)];
    if (!print)
        return false;
    print();
    return true;
}

void PrintDispatch::PrintClick(TForm1::Page page)
{
    // Runs before any branch, so every report starts from the program folder's current directory.
    context_.programFolder().restoreCurrentDirectory();
    // A pending request wins over the page shown. If its flag is set but no branch is installed,
    // the dispatch goes on to the next case.
    if (BWA && runBranch(StatementBranch::BWA))
        return;
    if (SaldenListe && runBranch(StatementBranch::SaldenListe))
        return;
    switch (page) {
    case TForm1::Page::TopBuchungen:
        printJournal();
        return;
    case TForm1::Page::Erfolgsrechnung:
        // A statement page without an installed branch ends in the nothing-to-print message.
        if (runBranch(StatementBranch::Erfolgsrechnung))
            return;
        break;
    case TForm1::Page::Bilanz:
        if (runBranch(StatementBranch::Bilanz))
            return;
        break;
    default:
        // An empty page print is treated like a missing one.
        if (const auto print = pagePrints_.find(page); print != pagePrints_.end() && print->second) {
            print->second();
            return;
        }
        break;
    }
    context_.prompts().message(NothingToPrintMessage);
}

void PrintDispatch::printJournal()
{
    // Results of an earlier run are cleared so that a closed dialog is not read as a fresh choice.
    buchungenReport_.resetResults();
    buchungenReport_.Caption = QStringLiteral("Report Buchungen");
    context_.dialogs().showModal(buchungenReport_);
    // Report_Closed means the dialog was closed without choosing, so nothing prints.
    if (buchungenReport_.Report_Closed)
        return;
    auto& tables = context_.DataModule1().Reports();
    if (buchungenReport_.RangeBuchungen) {
        // Only a range fills the scratch table, with the chosen from and to. All bookings need no
        // filling and only switch the journal source.
        tables.FillBuchungsReport(buchungenReport_.Akt_Report_Von, buchungenReport_.Akt_Report_Bis);
        tables.setJournalSource(books::ReportTables::JournalSource::Range);
    } else {
        tables.setJournalSource(books::ReportTables::JournalSource::AllBookings);
    }
    context_.Reports().showStandard(JournalComponent, JournalTemplate);
}

}  // namespace app
