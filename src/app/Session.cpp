/*
 * Builds the logic objects of one run on the context base and wires them together. The initializer
 * list hands each member references to the context and to objects built before it. The body fills
 * the main window's command table, connects callbacks between windows, and creates the
 * split-voucher poster and the year-end closing on the way. The desktop shell is set from outside
 * after construction.
 */
#include "app/Session.h"
#include "app/create/TNewBH.h"

#include "accounts/ChartOfAccounts.h"
#include "accounts/ledger/LedgerCommands.h"
#include "accounts/ledger/TKontoPositionen.h"
#include "accounts/assets/FixedAssets.h"
#include "accounts/costs/CostAccounting.h"
#include "accounts/layouts/TGuVDatenDesigner.h"
#include "app/Form1KontoPlanShell.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/TMultiUser.h"
#include "app/ExchangeBookkeeping.h"
#include "app/create/BookkeepingCreation.h"
#include "books/CurrencyCodes.h"
#include "app/create/Form1CreationShell.h"
#include "app/print/PrintCommands.h"
#include "app/print/PrintDispatch.h"
#include "app/print/StatementCommands.h"
#include "closing/Statements.h"
#include "app/print/ExchangeRateCommands.h"
#include "app/print/YearEndCommands.h"
#include "closing/YearEnd.h"
#include "closing/ExchangeRates.h"
#include "closing/RoundingCompensation.h"
#include "app/print/TBuchungenReport.h"
#include "app/settings/SettingsCommand.h"
#include "app/settings/TBH_Einstellungen.h"
#include "exchange/CsvImports.h"
#include "exchange/DataExchange.h"
#include "journal/BatchPosting.h"
#include "journal/BookingLock.h"
#include "journal/BookingTexts.h"
#include "journal/JournalCommands.h"
#include "journal/OpenAmountProposal.h"
#include "journal/RecurringTemplates.h"
#include "journal/TBookingStapel.h"
#include "journal/TJournalList.h"
#include "journal/costs/CostCommands.h"
#include "journal/costs/TKostenBookings.h"
#include "journal/costs/TKostenBuchungsErfassung.h"
#include "journal/split/SplitVoucherPosting.h"
#include "partners/Partners.h"
#include "partners/payments/PaymentFiles.h"
#include "platform/ui/Prompts.h"
#include "posting/TBuchungsErfassung.h"

#include <stdexcept>

namespace app {

// The books::Context base is built before any member, so *this and UniDBConnection1() are usable
// here. Members are built in header declaration order, and later ones dereference form1_,
// creationShell_, exchangeBookkeeping_, bookingStapel_, kontoPlanShell_, buchungenReport_ and
// accounts_. Moving a declaration above what it uses would dereference a null pointer.
Session::Session(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                 std::unique_ptr<platform::Clock> clock)
    : books::Context(std::move(programFolder), prompts, std::move(clock))
    , form1_(std::make_unique<TForm1>(*this))
    , aboutBox_(std::make_unique<TAboutBox>())
    , changePassword_(std::make_unique<TChangePassword>(prompts))
    , dbLogin_(std::make_unique<TDBLogin>(*this))
    , multiUser_(std::make_unique<TMultiUser>(prompts))
    , creationShell_(std::make_unique<Form1CreationShell>(*this))
    , creation_(std::make_unique<BookkeepingCreation>(*this, *creationShell_))
    , buchungsErfassung_(std::make_unique<posting::TBuchungsErfassung>(*this))
    , bhEinstellungen_(std::make_unique<TBH_Einstellungen>(*this))
    , exchangeBookkeeping_(std::make_unique<ExchangeBookkeeping>(*this))
    , exchange_(std::make_unique<exchange::DataExchange>(*this, *exchangeBookkeeping_))
    , csvImports_(std::make_unique<exchange::CsvImports>(*this))
    , partners_(std::make_unique<partners::Partners>(*this, books::CurrencyCodes()))
    , bookingStapel_(std::make_unique<journal::TBookingStapel>(*this))
    , batchPosting_(std::make_unique<journal::BatchPosting>(*this, *bookingStapel_))
    , journalList_(std::make_unique<journal::TJournalList>(*this))
    , openAmount_(std::make_unique<journal::OpenAmountProposal>(UniDBConnection1()))
    , sperr_(std::make_unique<journal::TSperr>(*this))
    , bTexte_(std::make_unique<journal::TBTexte>(*this, form1_->cxLocalizer1))
    , returnBuchung_(std::make_unique<journal::TReturnBuchung>(*this, form1_->cxLocalizer1))
    , kostenBuchungsErfassung_(std::make_unique<journal::TKostenBuchungsErfassung>(*this))
    , kostenBookings_(std::make_unique<journal::TKostenBookings>(*this))
    , kontoPlanShell_(std::make_unique<Form1KontoPlanShell>(*form1_))
    , accounts_(std::make_unique<accounts::ChartOfAccounts>(*this, *kontoPlanShell_, books::CurrencyCodes()))
    , kontoPositionen_(std::make_unique<accounts::TKontoPositionen>(*this))
    , buchungenReport_(std::make_unique<TBuchungenReport>(prompts))
    , printDispatch_(std::make_unique<PrintDispatch>(*this, *buchungenReport_))
    , statements_(std::make_unique<closing::Statements>(*this, statementShell(*this),
                                                        [this] { form1_->run(books::Command::PrintClick); }))
    , assets_(std::make_unique<accounts::FixedAssets>(*this))
    , exchangeRates_(std::make_unique<closing::ExchangeRates>(*this, exchangeRateShell(*this)))
    , rounding_(std::make_unique<closing::RoundingCompensation>(*this))
    , costs_(std::make_unique<accounts::CostAccounting>(*this, accounts_->InsertInTree()))
    , guvDatenDesigner_(std::make_unique<accounts::TGuVDatenDesigner>(*this, accounts_->Kategorie()))
    , paymentFiles_(std::make_unique<partners::payments::PaymentFiles>(*this))
{
    // Each subsystem installs the commands it builds into the main window's table.
    installCreationCommands(*this);
    installSettingsCommand(*this);
    exchange_->installCommands(*form1_);
    csvImports_->installCommands(*form1_);
    csvImports_->setCostCapture(*kostenBuchungsErfassung_);
    // The shell is passed as a getter because desktopShell_ is still null during construction; the
    // lambda looks it up on each call, after main() or a test has set it.
    csvImports_->setDesktopShell([this]() -> platform::DesktopShell& { return desktopShell(); });
    journal::installJournalCommands(*form1_, *bookingStapel_, *sperr_, *bTexte_, *returnBuchung_);
    journal::installCostCommands(*form1_, *kostenBookings_);
    assets_->install(*form1_);
    partners_->installCommands(*form1_);
    // The same deferred lookup as for the CSV imports.
    partners_->setDesktopShell([this]() -> platform::DesktopShell& { return desktopShell(); });
    partners_->setBookingDialogShowing([this] { return buchungsErfassung_->Visible; });
    // Sets the page and status text before journalList_ fills the list. The other commands that
    // show the journal go through form1_->run of this command rather than calling the list
    // themselves.
    form1_->setCommand(books::Command::sbBuchungClick, [this] {
        form1_->ActivePage = TForm1::Page::TopBuchungen;
        form1_->StatusText = journal::kJournalStatusText;
        journalList_->sbBuchungClick();
    });
    // "Buchungen erfassen": the journal, and the batch window in front with what is being entered.
    form1_->setCommand(books::Command::Buchungenerfassen1Click, [this] {
        // The order matters: bringToFront after the journal is shown leaves the batch window on
        // top.
        form1_->run(books::Command::sbBuchungClick);
        bookingStapel_->bringToFront();
    });
    form1_->registerWorkingWindow([this] { journalList_->clear(); });
    bookingStapel_->setOpenItemReference(*openAmount_);
    // The batch window starts posting through this callback, and batchPosting_ was built with a
    // reference to the batch window, so each reaches the other without owning it.
    bookingStapel_->setBatchPosting([this] { batchPosting_->bBookingOutClick(); });
    // After "Stapel buchen" the main window shows the journal with what was just posted.
    batchPosting_->setJournalReload([this] {
        form1_->run(books::Command::sbBuchungClick);
        form1_->windowChanged();
    });
    // Built in the body after batchPosting_ exists and handed to it right away.
    splitPosting_ = std::make_unique<journal::split::SplitVoucherPosting>(*this);
    batchPosting_->setSplitPosting(*splitPosting_);
    installPrintCommands(*this);
    accounts::installLedgerCommands(*form1_, *kontoPositionen_);
    // Closing the ledger window enables the toolbar's account entry again in the main window's
    // menu state.
    kontoPositionen_->setClosedHook([this] { form1_->Menus.setEnabled(MenuEntry::sbKonto, true); });
    installStatementCommands(*this);
    installExchangeRateCommands(*this);
    costs_->install(*form1_);
    accounts::installLayoutCommands(*form1_, *guvDatenDesigner_);
    paymentFiles_->installCommands(*form1_);
    // "Zahlungsliste" of the creditors' open items opens the credit-transfer list.
    partners_->KreditorenOP().setListHook(partners::OpenItemWindow::ListHook::Zahlliste,
                                          [this](const std::vector<int>&, const std::vector<int>&) {
                                              paymentFiles_->ZahlungsListeISOXML().bZahlListeClick();
                                          });
    paymentFiles_->setDesktopShell([this]() -> platform::DesktopShell& { return desktopShell(); });
    // "Sammelrechnung" and "Mahnung" of the debtors' open items print the letters.
    partners_->Letters().install(partners_->DebitorenOP());
    // Built last, with the same creation shell the creation feature uses; YearEnd() dereferences
    // yearEnd_, so nothing may call it before this line.
    yearEnd_ = std::make_unique<closing::YearEnd>(*this, yearEndShell(*this, *creationShell_));
    installYearEndCommands(*this);
}

// Defined here, where every owned type's header is included, because std::unique_ptr needs
// complete types to destroy them. Members go in reverse declaration order, yearEnd_ first and
// form1_ last.
Session::~Session() = default;

TNewBH& Session::NewBH()
{
    // The dialog belongs to the creation feature; the session only forwards to it.
    return creation_->NewBH();
}

platform::DesktopShell& Session::desktopShell()
{
    // Null until setDesktopShell runs; an early call gets std::logic_error instead of a null
    // dereference.
    if (!desktopShell_)
        throw std::logic_error("the session has no desktop shell");
    return *desktopShell_;
}

}  // namespace app
