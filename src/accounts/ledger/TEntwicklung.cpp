/*
 * Holds the state of the dialog that develops twelve monthly targets. `FormShow` clears the three
 * amounts and selects end-value mode, and the two radio handlers switch which edits and the
 * checkbox are enabled. OK validates every amount, builds a `BudgetDevelopment` and copies its
 * months into `MonthSollWerte`. `Closed` ends the dialog, and `Confirmed` tells the caller whether
 * `MonthSollWerte` was just filled.
 */
#include "accounts/ledger/TEntwicklung.h"

#include "platform/ui/Prompts.h"

namespace accounts {

TEntwicklung::TEntwicklung(platform::Prompts& prompts)
    : prompts_(prompts)
{
}

void TEntwicklung::FormShow()
{
    for (platform::AmountEdit* edit : {&cxCurrencyEdit1, &cxCurrencyEdit2, &cxCurrencyEdit3})
        edit->setValue(platform::Money());
    Confirmed = false;
    Closed = false;
    cxCheckBox1 = false;
    // Going through the click handler sets the enabled states to match end-value mode, not only
    // the radio flags.
    cxRadioButton2Click();
}

void TEntwicklung::cxRadioButton2Click()
{
    cxRadioButton2 = true;
    cxRadioButton1 = false;
    cxCurrencyEdit2.Enabled = true;
    cxCurrencyEdit3.Enabled = false;
    cxCheckBox1Enabled = false;
}

void TEntwicklung::cxRadioButton1Click()
{
    cxRadioButton1 = true;
    cxRadioButton2 = false;
    cxCurrencyEdit2.Enabled = false;
    cxCurrencyEdit3.Enabled = true;
    cxCheckBox1Enabled = true;
}

void TEntwicklung::cxButton1Click()
{
    // With neither mode selected the dialog just closes, and `Confirmed` stays false from
    // `FormShow`.
    if (!cxRadioButton1 && !cxRadioButton2) {
        Closed = true;
        return;
    }
    // Every one of the three edits is checked, the disabled one included.
    for (const platform::AmountEdit* edit : {&cxCurrencyEdit1, &cxCurrencyEdit2, &cxCurrencyEdit3}) {
        if (!edit->isValid()) {
            prompts_.message(platform::AmountEdit::InvalidMessage, platform::MessageKind::Warning);
            return;
        }
    }
    BudgetDevelopment development;
    // End value wins whenever its radio is set. Otherwise the checkbox chooses compounding over
    // linear percentage, so a tick left over from percentage mode has no effect in end-value mode.
    development.rule = cxRadioButton2 ? DevelopmentRule::EndValue
                       : cxCheckBox1  ? DevelopmentRule::ExponentialPercentage
                                      : DevelopmentRule::Percentage;
    development.start = cxCurrencyEdit1.Value();
    development.end = cxCurrencyEdit2.Value();
    development.percent = cxCurrencyEdit3.Value();
    // A non-empty refusal keeps the dialog open with that text shown, and `MonthSollWerte` is left
    // unchanged.
    if (const QString refusal = development.refusal(); !refusal.isEmpty()) {
        prompts_.message(refusal, platform::MessageKind::Warning);
        return;
    }
    MonthSollWerte = development.months();
    Confirmed = true;
    Closed = true;
}

void TEntwicklung::cxButton2Click()
{
    Confirmed = false;
    Closed = true;
}

}  // namespace accounts
