#pragma once

#include "platform/ui/FormBinder.h"

#include <QGroupBox>

#include <functional>
#include <vector>

class QLineEdit;

namespace platform {
class Prompts;
}

namespace journal {

class Reconciliation;

// The group "Abstimmkonto" at the top right of the batch window (F6): the account, the
// "Abstimmsumme" at the selected row, and "Reset".
class ReconciliationBox : public QGroupBox {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    ReconciliationBox(Reconciliation& reconciliation, platform::Prompts& prompts, Runner run, QWidget* parent);

    void refresh();
    void focusAccount();
    // The controls Tab walks after F6.
    std::vector<QWidget*> tabChain() const;

private:
    Reconciliation& reconciliation_;
    Runner run_;
    platform::FormBinder binder_;
    platform::PickerBox* cbAbstimmkonto_ = nullptr;
    QLineEdit* ceAbstimmSumme_ = nullptr;
};

}  // namespace journal
