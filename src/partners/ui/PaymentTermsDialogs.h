#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace platform::grid {
class GridTexts;
class GridView;
}

namespace partners {

class TZahlZielErfassung;
class TZahlungszieleList;

// "Zahlungsziel erfassen": name, net days, "Kein Skonto" and the discount, "Speichern" and
// "Abbrechen".
class PaymentTermEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaymentTermEntryDialog(TZahlZielErfassung& logic, QWidget* parent = nullptr);

private:
    void toLogic();
    void fromLogic();

    TZahlZielErfassung& logic_;
    QLineEdit *name_, *netto_, *tage_, *prozent_;
    QCheckBox* noSkonto_;
};

// "Zahlungsziele-Verwaltung": the five columns edited in place, delete through the navigator,
// "Neues Zahlungsziel" and "Schliessen".
class PaymentTermsListDialog : public QDialog {
    Q_OBJECT
public:
    PaymentTermsListDialog(TZahlungszieleList& logic, const platform::grid::GridTexts& texts, QWidget* parent = nullptr);
    ~PaymentTermsListDialog() override;

    platform::grid::GridView& grid() const { return *grid_; }

private:
    void loadRows();

    TZahlungszieleList& logic_;
    platform::grid::GridView* grid_;
};

}  // namespace partners
