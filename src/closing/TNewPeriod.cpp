/*
 * Spreads a rounded profit or loss over up to three equity accounts. The rows are unlocked one
 * after another. prepare fills the pickers and the total, chosen records the account picked in a
 * row, and leave checks each amount through ProfitDistribution. OK checks the whole distribution
 * again before writing Konto_Nr_Array and clearing NewPeriodExit. The picker and amount accessors
 * map row numbers 0 to 2 onto the fixed controls.
 */
#include "closing/TNewPeriod.h"

#include "books/collection/KontoLabel.h"
#include "platform/ui/Prompts.h"

namespace closing {

using platform::Money;

TNewPeriod::TNewPeriod(platform::Prompts& prompts)
    : prompts_(prompts)
{
    for (int row = 0; row < 3; ++row)
        picker(row).onChange([this, row] { chosen(row); });
}

TNewPeriod::AccountPicker& TNewPeriod::picker(int row)
{
    // Any row other than 0 or 1 maps to the third control.
    return row == 0 ? cxComboBox1 : row == 1 ? cxComboBox2 : cxComboBox3;
}

platform::AmountEdit& TNewPeriod::amount(int row)
{
    return row == 0 ? cxCurrencyEdit2 : row == 1 ? cxCurrencyEdit3 : cxCurrencyEdit4;
}

void TNewPeriod::prepare(Money unrounded, const std::vector<EquityAccount>& accounts, bool padded)
{
    // For example, 1234.567 shows as 1234.57 and RoundDiff becomes -0.003. The distribution is
    // built on the rounded total.
    cxCurrencyEdit1 = unrounded.roundedToCents();
    RoundDiff = unrounded - cxCurrencyEdit1;
    distribution_ = ProfitDistribution(cxCurrencyEdit1, RoundDiff);
    std::vector<AccountPicker::Item> items;
    for (const EquityAccount& account : accounts) {
        const QString text = padded ? books::KontoLabel(account.Konto_Nr, account.Name)
                                    : QString::number(account.Konto_Nr) + QLatin1Char(' ') + account.Name;
        // Each item carries its account number with a zero amount.
        items.push_back({text, TGewinnverteilungKonto_Data{account.Konto_Nr, Money()}});
    }
    for (int row = 0; row < 3; ++row) {
        picker(row).clear();
        picker(row).addItems(items);
        // Only the first row starts enabled; leave unlocks the later rows.
        picker(row).Enabled = row == 0;
        amount(row).setValue(Money());
        amount(row).Enabled = row == 0;
    }
    cxButton1Enabled = false;
}

void TNewPeriod::FormShow()
{
    Plus = false;
    Minus = false;
    Konto_Nr_Array = {};
    NewPeriodExit = true;
    Closed = false;
}

void TNewPeriod::chosen(int row)
{
    if (const TGewinnverteilungKonto_Data* data = picker(row).current())
        Konto_Nr_Array[static_cast<std::size_t>(row)].Konto_Nr = data->Konto_Nr;
}

void TNewPeriod::leave(int row)
{
    if (row == 0) {
        // Plus and Minus are taken from the distribution when the first row is left.
        Plus = distribution_.profit();
        Minus = distribution_.loss();
    }
    const std::array<Money, 3> amounts{cxCurrencyEdit2.Value(), cxCurrencyEdit3.Value(), cxCurrencyEdit4.Value()};
    const ProfitDistribution::Check check = distribution_.leave(row, amounts, picker(row).current() != nullptr);
    // A refused amount is reset to zero and the method stops, so the next row stays locked.
    if (check.refusal) {
        amount(row).setValue(Money());
        prompts_.message(*check.refusal, platform::MessageKind::Warning);
        return;
    }
    if (check.warning)
        prompts_.message(*check.warning, platform::MessageKind::Warning);
    if (check.complete)
        cxButton1Enabled = true;
    // nextRow unlocks the following row's picker and amount together.
    if (check.nextRow) {
        picker(row + 1).Enabled = true;
        amount(row + 1).Enabled = true;
    }
}

TKontoNrArray TNewPeriod::rows()
{
    TKontoNrArray rows{};
    for (int row = 0; row < 3; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const TGewinnverteilungKonto_Data* data = picker(row).current();
        rows[at].Konto_Nr = data ? data->Konto_Nr : 0;
        // A disabled row contributes zero, whatever its edit still holds.
        rows[at].Betrag = amount(row).Enabled ? amount(row).Value() : Money();
    }
    return rows;
}

void TNewPeriod::cxButton1Click()
{
    // The amounts may have changed since OK was enabled: the whole distribution is checked again.
    const TKontoNrArray chosenRows = rows();
    if (const auto refusal = distribution_.refusalOf(chosenRows)) {
        prompts_.message(*refusal, platform::MessageKind::Warning);
        return;
    }
    // The stored result comes from the distribution, not from the raw rows.
    Konto_Nr_Array = distribution_.result(chosenRows);
    NewPeriodExit = false;
    Closed = true;
}

void TNewPeriod::cxButton2Click()
{
    Closed = true;
}

}  // namespace closing
