#pragma once

#include "accounts/ledger/BudgetDevelopment.h"

#include "platform/ui/AmountEdit.h"

namespace platform {
class Prompts;
}

namespace accounts {

// "Entwicklung Sollwerte": develops twelve monthly targets from a start value, either towards an
// end value or by a percentage, linear or compounding ("Exponentiell"). The result goes to
// `MonthSollWerte`; the dialog tells whether it ended confirmed.
class TEntwicklung {
public:
    explicit TEntwicklung(platform::Prompts& prompts);

    static inline const QString Caption = QStringLiteral("Entwicklung Sollwerte");

    platform::AmountEdit cxCurrencyEdit1;  // "Startwert"
    platform::AmountEdit cxCurrencyEdit2;  // end value beside "Endwert"
    platform::AmountEdit cxCurrencyEdit3;  // percentage beside "Prozentual"
    bool cxRadioButton2 = true;            // "Endwert"
    bool cxRadioButton1 = false;           // "Prozentual"
    bool cxCheckBox1 = false;              // "Exponentiell"
    bool cxCheckBox1Enabled = false;

    MonthValues MonthSollWerte{};
    bool Confirmed = false;
    bool Closed = false;

    void FormShow();
    void cxRadioButton2Click();
    void cxRadioButton1Click();
    void cxButton1Click();
    void cxButton2Click();

private:
    platform::Prompts& prompts_;
};

}  // namespace accounts
