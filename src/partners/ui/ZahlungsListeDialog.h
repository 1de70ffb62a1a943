#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace platform {
class ModalDialogs;
}
namespace platform::grid {
class GridTexts;
class MasterDetailGrid;
}

namespace partners::payments {

class TZahlungsListeISOXML;

// "Zahlungsliste Kreditoren (Credit Transfer XML)": the banks (several may be selected) over their
// payment orders; a click on "CREDIT TRANSFER" or "ERSTELLT" of an order posts the box at once.
class ZahlungsListeDialog final : public QDialog {
    Q_OBJECT
public:
    ZahlungsListeDialog(TZahlungsListeISOXML& logic, const platform::grid::GridTexts& texts, QWidget* parent);
    ~ZahlungsListeDialog() override;

private:
    void buildGrid();
    void showLists();
    void toggleOrderFlag(const QModelIndex& index);
    void exportFile();

    TZahlungsListeISOXML& logic_;
    const platform::grid::GridTexts& texts_;
    platform::FormBinder binder_;
    platform::grid::MasterDetailGrid* grid_ = nullptr;
};

void bindZahlungsListeDialog(platform::ModalDialogs& dialogs, TZahlungsListeISOXML& logic,
                             const platform::grid::GridTexts& texts, QWidget* parent);

}  // namespace partners::payments
