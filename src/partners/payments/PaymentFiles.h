#pragma once

#include "partners/payments/TESRImport.h"
#include "partners/payments/TStatusReport.h"
#include "partners/payments/TZahlungsListeISOXML.h"

#include <functional>

namespace books {
class Context;
class ShellHooks;
}
namespace platform {
class DesktopShell;
}

namespace partners::payments {

// The payment files: the credit-transfer list, the status report and the ESR import, their single
// instances and the menu commands they install.
class PaymentFiles {
public:
    explicit PaymentFiles(books::Context& context);

    TZahlungsListeISOXML& ZahlungsListeISOXML() { return zahlungsListe_; }
    TStatusReport& StatusReport() { return statusReport_; }
    TESRImport& ESRImport() { return esrImport_; }

    // "Zahlbuchungen ISO Credit Transfer", "Status Report einlesen", "ESR-Datei".
    void installCommands(books::ShellHooks& hooks);
    void setDesktopShell(const std::function<platform::DesktopShell&()>& desktop);

private:
    TZahlungsListeISOXML zahlungsListe_;
    TStatusReport statusReport_;
    TESRImport esrImport_;
};

}  // namespace partners::payments
