/*
 * Builds the CSV import windows, the account method dialog and the export for one session, and
 * registers the import windows with the chooser. The chooser takes the method dialog by reference,
 * so method_ is built before it. The cost-booking import exists only after setCostCapture builds
 * and registers it. The two commands show the chooser or the export modally, then make the program
 * folder the current directory again.
 */
#include "exchange/CsvImports.h"

#include "exchange/CsvImportForms.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVExport.h"
#include "exchange/TCSVImport.h"

#include "books/Context.h"
#include "books/ShellHooks.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/ModalDialogs.h"

namespace exchange {

// Members are initialized in declaration order, which puts method_ before chooser_, which uses
// *method_.
CsvImports::CsvImports(books::Context& context)
    : context_(context)
    , method_(std::make_unique<TSelKontoImport>())
    , chooser_(std::make_unique<TCSVImport>(context, *method_))
    , bookings_(std::make_unique<TCSVBuchungenImport>(context))
    , debtors_(std::make_unique<TCSVPartnerImport>(context, books::AccountKind::Debtor))
    , creditors_(std::make_unique<TCSVPartnerImport>(context, books::AccountKind::Creditor))
    , accountsIntegration_(std::make_unique<TCSVKontoImportA>(context))
    , accountsRecreation_(std::make_unique<TCSVKontoImport>(context))
    , debtorItems_(std::make_unique<TCSVOPImport>(context, books::AccountKind::Debtor))
    , creditorItems_(std::make_unique<TCSVOPImport>(context, books::AccountKind::Creditor))
    , costCentres_(std::make_unique<TCSVKostenstellenImport>(context))
    , export_(std::make_unique<TCSVExport>(context))
{
    chooser_->registerForm(TCSVImport::Buchungen, *bookings_);
    chooser_->registerForm(TCSVImport::Debitoren, *debtors_);
    chooser_->registerForm(TCSVImport::Kreditoren, *creditors_);
    // Both account forms, integration and recreation, are registered in a single call.
    chooser_->registerAccountForms(*accountsIntegration_, *accountsRecreation_);
    chooser_->registerForm(TCSVImport::OPDebitoren, *debtorItems_);
    chooser_->registerForm(TCSVImport::OPKreditoren, *creditorItems_);
    chooser_->registerForm(TCSVImport::Kostenstellen, *costCentres_);
}

CsvImports::~CsvImports() = default;

platform::ModalDialogs& CsvImports::dialogs()
{
    return context_.dialogs();
}

void CsvImports::setCostCapture(journal::TKostenBuchungsErfassung& capture)
{
    // The import holds the capture it is given, and registering makes it one of the chooser's
    // forms.
    costBookings_ = std::make_unique<TCSVKostenBuchungenImport>(context_, capture);
    chooser_->registerForm(TCSVImport::Kostenbuchungen, *costBookings_);
}

void CsvImports::setDesktopShell(const std::function<platform::DesktopShell&()>& desktop)
{
    export_->setDesktopShell(desktop);
}

void CsvImports::CSV1Click()
{
    context_.dialogs().showModal(*chooser_);
    // Runs after the modal dialog returns, however it was left.
    context_.programFolder().restoreCurrentDirectory();
}

void CsvImports::CSV2Click()
{
    context_.dialogs().showModal(*export_);
    context_.programFolder().restoreCurrentDirectory();
}

void CsvImports::installCommands(books::ShellHooks& hooks)
{
    // The lambdas capture this, so these commands must not run after this object is destroyed.
    hooks.setCommand(books::Command::CSV1Click, [this] { CSV1Click(); });
    hooks.setCommand(books::Command::CSV2Click, [this] { CSV2Click(); });
}

}  // namespace exchange
