#pragma once

#include "partners/payments/CreditTransferExport.h"
#include "partners/payments/PaymentOrders.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace books {
class Context;
}
namespace platform {
class DesktopShell;
}
namespace platform::grid {
class GridData;
}

namespace partners::payments {

// "Zahlungsliste Kreditoren (Credit Transfer XML)": the paying banks with their creditor payment
// orders; "Credit-Transfer-File erstellen" writes the pending orders of the selected banks into
// one ISO 20022 credit-transfer file in "CT_Export".
class TZahlungsListeISOXML {
public:
    static inline const QString Caption = QStringLiteral("Zahlungsliste Kreditoren (Credit Transfer XML)");
    static inline const QString StatusText =
        QStringLiteral("Bitte eine oder mehrere Zahl-Banken wählen, um das Credit-Transfer-File zu erstellen!");
    static inline const QString kChooseBankText = QStringLiteral("Bitte wählen Sie eine oder mehrere Banken zum Zahlen!");
    static inline const QString kChooseDateText = QStringLiteral("Bitte wählen Sie ein Ausführungsdatum!");
    static inline const QString kSuccessText = QStringLiteral("Export erfolgreich!");

    explicit TZahlungsListeISOXML(books::Context& context);

    // Controls.
    QString eMessageID;                  // "Message ID"
    QDate dValuta;                       // "Ausführungsdatum"; invalid: empty
    std::vector<int> SelectedBanks;      // Konto_Nr of the selected bank rows, in list order
    std::shared_ptr<platform::grid::GridData> Banks;   // gridViewBanken
    std::shared_ptr<platform::grid::GridData> Orders;  // gridViewBandsKreditor

    // The main window's "Zahlbuchungen ISO Credit Transfer" and the creditor window's
    // "Zahlungsliste": both read the lists and show the window modally.
    void mZahlBuchungenCreditTransferClick();
    void bZahlListeClick() { mZahlBuchungenCreditTransferClick(); }

    // Reads both lists again.
    void reload();
    // "Credit-Transfer-File erstellen"; the file written, or nothing after a refusal.
    std::optional<QString> bCTClick();
    // A click on a check box of an order ("CREDIT TRANSFER" or "ERSTELLT", row of `Orders`):
    // turned over and posted at once; false after a database error, with its message.
    bool toggleOrderFlag(int orderRow, OrderFlag flag);
    // "Flex-Report": the print preview of the lists, landscape; set by the window.
    std::function<void()> cxButton1Click = [] {};

    void setDesktopShell(std::function<platform::DesktopShell&()> desktop) { desktop_ = std::move(desktop); }

private:
    books::Context& context_;
    PaymentOrderStore store_;
    std::function<platform::DesktopShell&()> desktop_;
};

}  // namespace partners::payments
