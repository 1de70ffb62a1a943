#include "exchange/CsvImports.h"

#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVImport.h"

#include "books/Context.h"
#include "books/ShellHooks.h"

namespace exchange {

CsvImports::CsvImports(books::Context& context, posting::TBuchungsErfassung& engine)
    : context_(context)
    , method_(std::make_unique<TSelKontoImport>())
    , chooser_(std::make_unique<TCSVImport>(context, *method_))
    , bookings_(std::make_unique<TCSVBuchungenImport>(context, engine))
{
    chooser_->registerForm(TCSVImport::Buchungen, *bookings_);
}

CsvImports::~CsvImports() = default;

platform::ModalDialogs& CsvImports::dialogs()
{
    return context_.dialogs();
}

void CsvImports::CSV1Click()
{
    context_.dialogs().showModal(*chooser_);
    context_.programFolder().restoreCurrentDirectory();
}

void CsvImports::installCommands(books::ShellHooks& hooks)
{
    hooks.setCommand(books::Command::CSV1Click, [this] { CSV1Click(); });
}

}  // namespace exchange
