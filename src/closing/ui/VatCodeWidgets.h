#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>
#include <QWidget>

namespace platform::grid {
class GridView;
struct GridTexts;
}

namespace closing {

class TMwStDAErfassung;
class VatCodeTable;

// The VAT code page `MwStTableCH`: the codes in a read-only grid banded into "Aktuelle
// Umsatzsteuerdaten" and "Neue Umsatzsteuerdaten", whole rows selected, and the four buttons.
class VatCodePageWidget : public QWidget {
public:
    VatCodePageWidget(VatCodeTable& table, const platform::grid::GridTexts& texts, std::function<void()> changed,
                      QWidget* parent = nullptr);
    ~VatCodePageWidget() override;

    void refresh();

private:
    VatCodeTable& table_;
    const platform::grid::GridTexts& texts_;
    std::function<void()> changed_;
    platform::grid::GridView* grid_ = nullptr;
    std::vector<QWidget*> buttons_;
};

// "Mehrwertsteuersatz".
class MwStDAErfassungDialog : public QDialog {
public:
    MwStDAErfassungDialog(TMwStDAErfassung& logic, QWidget* parent);
    void reject() override;

private:
    TMwStDAErfassung& logic_;
    platform::FormBinder binder_;
};

}  // namespace closing
