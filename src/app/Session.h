#pragma once

#include "books/Context.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"

#include <memory>

namespace platform {
class DesktopShell;
class Prompts;
}

namespace accounts {
class ChartOfAccounts;
class TKontoPositionen;
class FixedAssets;
class CostAccounting;
class TGuVDatenDesigner;
}
namespace posting {
class TBuchungsErfassung;
}
namespace exchange {
class DataExchange;
class CsvImports;
}
namespace partners {
class Partners;
}
namespace partners::payments {
class PaymentFiles;
}

namespace journal {
class TBookingStapel;
class BatchPosting;
class TJournalList;
class OpenAmountProposal;
class TBTexte;
class TReturnBuchung;
class TSperr;
class TKostenBuchungsErfassung;
class TKostenBookings;
namespace split {
class SplitVoucherPosting;
}
}

namespace closing {
class Statements;
class ExchangeRates;
class RoundingCompensation;
class YearEnd;
}

namespace app {

class BookkeepingCreation;
class ExchangeBookkeeping;
class PrintDispatch;
class TBuchungenReport;
class Form1CreationShell;
class Form1KontoPlanShell;
class TAboutBox;
class TBH_Einstellungen;
class TChangePassword;
class TDBLogin;
class TForm1;
class TMultiUser;
class TNewBH;

// The composition root: the program's single instances for one run. It is the context that the
// subsystems' logic classes take (program folder, clock, prompts, connections, bookkeeping state,
// data module, account collection, dialogs, the books-changed notice) and it owns the logic
// objects of the windows, created in the program's fixed order, the main window first, and then
// installs every subsystem's commands. Created once by main(); a test makes a fresh one.
// Nothing of it lives in free globals.
class Session : public books::Context {
public:
    Session(platform::ProgramFolder programFolder, platform::Prompts& prompts,
            std::unique_ptr<platform::Clock> clock = std::make_unique<platform::SystemClock>());
    ~Session() override;

    // Documents, links and programs handed to the desktop; set by main() or a test.
    platform::DesktopShell& desktopShell();
    void setDesktopShell(platform::DesktopShell& shell) { desktopShell_ = &shell; }

    // The windows.
    TForm1& Form1() { return *form1_; }
    TAboutBox& AboutBox() { return *aboutBox_; }
    TChangePassword& ChangePassword() { return *changePassword_; }
    TDBLogin& DBLogin() { return *dbLogin_; }
    TMultiUser& MultiUser() { return *multiUser_; }
    // "Neue Buchhaltung" with its dialog and the chart step.
    BookkeepingCreation& Creation() { return *creation_; }
    TNewBH& NewBH();
    TBH_Einstellungen& BH_Einstellungen() { return *bhEinstellungen_; }
    // The window "Buchungen erfassen" and its dialogs; every other writer posts through a poster of its own.
    posting::TBuchungsErfassung& BuchungsErfassung() { return *buchungsErfassung_; }
    // Debtors, creditors and payment terms.
    partners::Partners& Partners() { return *partners_; }
    // The credit-transfer list, the status report and the ESR import.
    partners::payments::PaymentFiles& PaymentFiles() { return *paymentFiles_; }
    // The table import, backup and restore.
    exchange::DataExchange& Exchange() { return *exchange_; }
    exchange::CsvImports& CsvImports() { return *csvImports_; }
    // The batch window "Buchungen erfassen", the lock date, the booking texts, the templates.
    journal::TBookingStapel& BookingStapel() { return *bookingStapel_; }
    journal::BatchPosting& Batch() { return *batchPosting_; }
    journal::TJournalList& JournalList() { return *journalList_; }
    journal::OpenAmountProposal& OpenAmount() { return *openAmount_; }
    journal::TSperr& Sperr() { return *sperr_; }
    journal::TBTexte& BTexte() { return *bTexte_; }
    journal::TReturnBuchung& ReturnBuchung() { return *returnBuchung_; }
    // The free-standing cost booking that the cost-booking import drives, and the list of cost bookings.
    journal::TKostenBuchungsErfassung& KostenBuchungsErfassung() { return *kostenBuchungsErfassung_; }
    journal::TKostenBookings& KostenBookings() { return *kostenBookings_; }
    // The chart-of-accounts editor and its dialogs.
    accounts::ChartOfAccounts& Accounts() { return *accounts_; }
    // The account ledger with its report and budget dialogs.
    accounts::TKontoPositionen& KontoPositionen() { return *kontoPositionen_; }
    // "Report Buchungen" and the print dispatch of the main window.
    TBuchungenReport& BuchungenReport() { return *buchungenReport_; }
    PrintDispatch& PrintDispatcher() { return *printDispatch_; }
    closing::Statements& Statements() { return *statements_; }
    // The fixed-asset register, its overview and the depreciation bookings.
    accounts::FixedAssets& Assets() { return *assets_; }
    // The exchange-rate table, the bookings page and the revaluation run.
    closing::ExchangeRates& ExchangeRates() { return *exchangeRates_; }
    closing::RoundingCompensation& Rounding() { return *rounding_; }
    // The year-end closing and the prior-year comparison values.
    closing::YearEnd& YearEnd() { return *yearEnd_; }
    // The main window's side of creating a bookkeeping (database names in multi-user mode).
    Form1CreationShell& CreationShell() { return *creationShell_; }
    // Cost instances, distribution keys, the provisional cost-centre sheet and the cost plan.
    accounts::CostAccounting& Costs() { return *costs_; }
    // "BWA Aufbau", the designer of the statement layouts.
    accounts::TGuVDatenDesigner& GuVDatenDesigner() { return *guvDatenDesigner_; }

private:
    platform::DesktopShell* desktopShell_ = nullptr;

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TChangePassword> changePassword_;
    std::unique_ptr<TDBLogin> dbLogin_;
    std::unique_ptr<TMultiUser> multiUser_;
    std::unique_ptr<Form1CreationShell> creationShell_;
    std::unique_ptr<BookkeepingCreation> creation_;
    std::unique_ptr<posting::TBuchungsErfassung> buchungsErfassung_;
    std::unique_ptr<TBH_Einstellungen> bhEinstellungen_;
    std::unique_ptr<ExchangeBookkeeping> exchangeBookkeeping_;
    std::unique_ptr<exchange::DataExchange> exchange_;
    std::unique_ptr<exchange::CsvImports> csvImports_;
    std::unique_ptr<partners::Partners> partners_;
    std::unique_ptr<journal::TBookingStapel> bookingStapel_;
    std::unique_ptr<journal::BatchPosting> batchPosting_;
    std::unique_ptr<journal::TJournalList> journalList_;
    std::unique_ptr<journal::OpenAmountProposal> openAmount_;
    std::unique_ptr<journal::TSperr> sperr_;
    std::unique_ptr<journal::TBTexte> bTexte_;
    std::unique_ptr<journal::TReturnBuchung> returnBuchung_;
    std::unique_ptr<journal::TKostenBuchungsErfassung> kostenBuchungsErfassung_;
    std::unique_ptr<journal::TKostenBookings> kostenBookings_;
    std::unique_ptr<Form1KontoPlanShell> kontoPlanShell_;
    std::unique_ptr<accounts::ChartOfAccounts> accounts_;
    std::unique_ptr<accounts::TKontoPositionen> kontoPositionen_;
    std::unique_ptr<TBuchungenReport> buchungenReport_;
    std::unique_ptr<PrintDispatch> printDispatch_;
    std::unique_ptr<closing::Statements> statements_;
    std::unique_ptr<accounts::FixedAssets> assets_;
    std::unique_ptr<closing::ExchangeRates> exchangeRates_;
    std::unique_ptr<closing::RoundingCompensation> rounding_;
    std::unique_ptr<accounts::CostAccounting> costs_;
    std::unique_ptr<accounts::TGuVDatenDesigner> guvDatenDesigner_;
    std::unique_ptr<partners::payments::PaymentFiles> paymentFiles_;
    std::unique_ptr<journal::split::SplitVoucherPosting> splitPosting_;
    std::unique_ptr<closing::YearEnd> yearEnd_;
};

}  // namespace app
