#pragma once

#include <memory>

namespace books {
class Context;
class ShellHooks;
}
namespace platform {
class ModalDialogs;
}
namespace posting {
class TBuchungsErfassung;
}

namespace exchange {

class TCSVBuchungenImport;
class TCSVImport;
class TSelKontoImport;

// The CSV imports of one session: the chooser, the account method dialog and the import windows
// of the kinds, with the command "Import" › "CSV System/Konsolidierung".
class CsvImports {
public:
    CsvImports(books::Context& context, posting::TBuchungsErfassung& engine);
    ~CsvImports();

    TCSVImport& CSVImport() { return *chooser_; }
    TSelKontoImport& SelKontoImport() { return *method_; }
    TCSVBuchungenImport& CSVBuchungenImport() { return *bookings_; }
    platform::ModalDialogs& dialogs();

    // Shows the chooser; afterwards the program folder is the current directory again.
    void CSV1Click();
    void installCommands(books::ShellHooks& hooks);

private:
    books::Context& context_;
    std::unique_ptr<TSelKontoImport> method_;
    std::unique_ptr<TCSVImport> chooser_;
    std::unique_ptr<TCSVBuchungenImport> bookings_;
};

}  // namespace exchange
