#pragma once

#include <functional>
#include <memory>

namespace books {
class Context;
class ShellHooks;
}
namespace journal {
class TKostenBuchungsErfassung;
}
namespace platform {
class DesktopShell;
class ModalDialogs;
}
namespace exchange {

class TCSVBuchungenImport;
class TCSVExport;
class TCSVImport;
class TCSVKontoImport;
class TCSVKontoImportA;
class TCSVKostenBuchungenImport;
class TCSVKostenstellenImport;
class TCSVOPImport;
class TCSVPartnerImport;
class TSelKontoImport;

// The CSV imports and the CSV export of one session: the chooser, the account method dialog, the
// import windows of the kinds and the export window, with the commands "Import" › "CSV
// System/Konsolidierung" and "Export" › "CSV System/Konsolidierung".
class CsvImports {
public:
    explicit CsvImports(books::Context& context);
    ~CsvImports();

    TCSVImport& CSVImport() { return *chooser_; }
    TSelKontoImport& SelKontoImport() { return *method_; }
    TCSVBuchungenImport& CSVBuchungenImport() { return *bookings_; }
    TCSVPartnerImport& CSVDebitorenImport() { return *debtors_; }
    TCSVPartnerImport& CSVKreditorenImport() { return *creditors_; }
    TCSVKontoImportA& CSVKontoImportA() { return *accountsIntegration_; }
    TCSVKontoImport& CSVKontoImport() { return *accountsRecreation_; }
    TCSVOPImport& CSVDOPImport() { return *debtorItems_; }
    TCSVOPImport& CSVKOPImport() { return *creditorItems_; }
    TCSVKostenstellenImport& CSVKostenstellenImport() { return *costCentres_; }
    // Exists once the cost booking dialog is set.
    TCSVKostenBuchungenImport* CSVKostenBuchungenImport() { return costBookings_.get(); }
    TCSVExport& CSVExport() { return *export_; }
    platform::ModalDialogs& dialogs();

    // The cost booking dialog that the cost-booking import drives; offers that import.
    void setCostCapture(journal::TKostenBuchungsErfassung& capture);
    // Where the export shows its folder.
    void setDesktopShell(const std::function<platform::DesktopShell&()>& desktop);

    // Shows the chooser; afterwards the program folder is the current directory again.
    void CSV1Click();
    // Shows the export; afterwards the program folder is the current directory again.
    void CSV2Click();
    void installCommands(books::ShellHooks& hooks);

private:
    books::Context& context_;
    std::unique_ptr<TSelKontoImport> method_;
    std::unique_ptr<TCSVImport> chooser_;
    std::unique_ptr<TCSVBuchungenImport> bookings_;
    std::unique_ptr<TCSVPartnerImport> debtors_;
    std::unique_ptr<TCSVPartnerImport> creditors_;
    std::unique_ptr<TCSVKontoImportA> accountsIntegration_;
    std::unique_ptr<TCSVKontoImport> accountsRecreation_;
    std::unique_ptr<TCSVOPImport> debtorItems_;
    std::unique_ptr<TCSVOPImport> creditorItems_;
    std::unique_ptr<TCSVKostenstellenImport> costCentres_;
    std::unique_ptr<TCSVKostenBuchungenImport> costBookings_;
    std::unique_ptr<TCSVExport> export_;
};

}  // namespace exchange
