/*
 * Connects each dialog logic held by the Session to the Qt widget that shows it, mostly through
 * the session's ModalDialogs registry, with each widget shown modally over the given parent.
 * bindShellDialogs covers the shell's own dialogs and report windows. bindAllDialogs prepares the
 * registry first, then calls the shell's binding and one binding function per subsystem. Most
 * subsystem calls take the registry plus their own logic objects. The exchange and cost-booking
 * journal calls take only their logic objects.
 */
#include "app/ui/ShellDialogs.h"

#include "accounts/ChartOfAccounts.h"
#include "accounts/assets/FixedAssets.h"
#include "accounts/costs/CostAccounting.h"
#include "accounts/ui/CostDialogs.h"
#include "accounts/ui/LayoutDialogs.h"
#include "accounts/layouts/TGuVDatenDesigner.h"
#include "accounts/ui/AccountsDialogs.h"
#include "accounts/ui/LedgerDialogs.h"
#include "closing/ui/StatementDialogs.h"
#include "closing/ui/ExchangeRateDialogs.h"
#include "closing/ui/YearEndDialogs.h"
#include "closing/YearEnd.h"
#include "accounts/ui/AssetDialogs.h"
#include "app/Session.h"
#include "posting/TBuchungsErfassung.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TMultiUser.h"
#include "app/create/ui/CreationDialogs.h"
#include "app/settings/ui/SettingsDialogs.h"
#include "app/print/TBuchungenReport.h"
#include "app/ui/AboutBoxDialog.h"
#include "app/ui/BuchungenReportDialog.h"
#include "app/ui/ChangePasswordDialog.h"
#include "app/ui/LoginDialog.h"
#include "app/ui/ServerDatabaseDialog.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/ui/DialogBinding.h"
#include "exchange/ui/CsvImportDialogs.h"
#include "exchange/ui/ExchangeDialogs.h"
#include "app/TForm1.h"
#include "journal/ui/CostDialogs.h"
#include "journal/ui/JournalDialogs.h"
#include "posting/ui/PostingDialogs.h"
#include "partners/ui/PartnersDialogs.h"
#include "partners/Partners.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/ui/EsrImportDialog.h"
#include "partners/ui/StatusReportDialog.h"
#include "partners/ui/ZahlungsListeDialog.h"
#include "partners/ui/LetterDialogs.h"

namespace app {

void bindShellDialogs(Session& session, QWidget* parent)
{
    platform::ModalDialogs& dialogs = session.dialogs();
    // Each bindDialog<W> pairs a widget type with a logic object. W is constructed from the logic
    // and the parent, as LoginDialog and ServerDatabaseDialog are.
    platform::bindDialog<LoginDialog>(dialogs, session.DBLogin(), parent);
    platform::bindDialog<ServerDatabaseDialog>(dialogs, session.MultiUser(), parent);
    platform::bindDialog<ChangePasswordDialog>(dialogs, session.ChangePassword(), parent);
    platform::bindDialog<AboutBoxDialog>(dialogs, session.AboutBox(), parent);
    platform::bindDialog<BuchungenReportDialog>(dialogs, session.BuchungenReport(), parent);
    // Report windows are bound for the session's report set through their own call rather than
    // bindDialog.
    platform::report::bindReportWindows(dialogs, session.Reports(), parent);
}

void bindAllDialogs(Session& session, QWidget* parent)
{
    // This is applied to the registry before any dialog is bound on it.
    platform::giveKeyboardBackAfterEveryDialog(session.dialogs(), parent);
    bindShellDialogs(session, parent);
    bindCreationDialogs(session, parent);
    bindSettingsDialogs(session, parent);
    posting::bindPostingDialogs(session.dialogs(), session.BuchungsErfassung(), parent);
    exchange::bindExchangeDialogs(session.Exchange(), parent);
    exchange::bindCsvImportDialogs(session.CsvImports(), parent);
    // Journal, ledger, partner and other grids receive the same Layouts and cxLocalizer1 objects
    // from Form1, so they share them.
    journal::bindJournalDialogs(session.dialogs(), session.BookingStapel(), session.Sperr(), session.BTexte(),
                                session.ReturnBuchung(), session.Form1().Layouts(), session.Form1().cxLocalizer1,
                                parent);
    // The cost-booking journal dialogs do not receive the registry, only their logic and the
    // localizer.
    journal::bindCostDialogs(session.KostenBookings(), session.Form1().cxLocalizer1, parent);
    accounts::bindAccountsDialogs(session.dialogs(), session.Accounts(), parent);
    accounts::bindLedgerDialogs(session, session.KontoPositionen(), session.Form1().Layouts(),
                                session.Form1().cxLocalizer1, parent);
    closing::bindStatementDialogs(session.dialogs(), session.Statements(), parent);
    closing::bindExchangeRateDialogs(session.ExchangeRates(), parent);
    closing::bindYearEndDialogs(session.dialogs(), session.YearEnd(), parent);
    accounts::bindAssetDialogs(session.dialogs(), session.Assets(), session.Form1().cxLocalizer1, parent);
    partners::bindPartnersDialogs(session.dialogs(), session.Partners(), session.Form1().Layouts(),
                                  session.Form1().cxLocalizer1, parent);
    accounts::bindCostDialogs(session.dialogs(), session.Costs(), session.Form1().cxLocalizer1, parent);
    accounts::bindLayoutDialogs(session.dialogs(), session.GuVDatenDesigner(), parent);
    // Each payment-file dialog is bound to its own part of PaymentFiles: the ISO-XML payment list,
    // the status report and the ESR import.
    partners::payments::bindZahlungsListeDialog(session.dialogs(), session.PaymentFiles().ZahlungsListeISOXML(),
                                                session.Form1().cxLocalizer1, parent);
    partners::payments::bindStatusReportDialog(session.dialogs(), session.PaymentFiles().StatusReport(), parent);
    partners::payments::bindEsrDialogs(session.dialogs(), session.PaymentFiles().ESRImport(), parent);
    partners::bindLetterDialogs(session.dialogs(), session.Partners().Letters(), parent);
}

}  // namespace app
