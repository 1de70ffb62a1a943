// Choosing accounts without a database: the picker labels and the VAT code proposed for a pair
// of accounts.

#include "posting/AccountReactions.h"
#include "posting/TBuchungsErfassung.h"

#include <gtest/gtest.h>

namespace {

// Builds an account in memory. The first letter of ps picks the kind: 'D' gives a debtor, 'K' a
// creditor, and anything else a ledger account.
books::TKonto konto(int nr, int spalte, const char* code, const char* ps = "S")
{
    books::TKonto k;
    k.Konto_Nr = nr;
    k.Konto_Name = QStringLiteral("Konto");
    k.MwSt_Code = QString::fromLatin1(code);
    k.Kind = ps[0] == 'D' ? books::AccountKind::Debtor : ps[0] == 'K' ? books::AccountKind::Creditor : books::AccountKind::Ledger;
    // Accounts that isPartner reports get the Personal column class whatever spalte says. Only
    // ledger accounts take spalte, cast straight to ColumnClass.
    k.Spalte = k.isPartner() ? books::ColumnClass::Personal : static_cast<books::ColumnClass>(spalte);
    return k;
}

TEST(PickerLabelTest, PadsTwoAndThreeDigitNumbersAndSkipsPlaceholders)
{
    books::KontoList list;
    // Number 0 gets no label in the expected list, so it is the placeholder the loader skips.
    for (int nr : {12345, 200, 0, 45, 7, 1020}) {
        auto k = std::make_unique<books::TKonto>();
        k->Konto_Nr = nr;
        k->Konto_Name = QStringLiteral("X");
        list.push_back(std::move(k));
    }
    posting::Picker<books::TKonto> picker;
    posting::TBuchungsErfassung::LoadCBBuchungsKontos(picker, list);

    QStringList labels;
    for (int i = 0; i < picker.count(); ++i)
        labels << picker.item(i).text;
    // Two- and three-digit numbers are padded to four digits (45 becomes 0045, 200 becomes 0200),
    // while 7, 1020 and 12345 keep their digits. The list is in text order of the labels, so 12345
    // comes before 7.
    EXPECT_EQ(labels, (QStringList{"0045 X", "0200 X", "1020 X", "12345 X", "7 X"}));
    EXPECT_EQ(picker.item(picker.IndexOf("7 X")).object.Konto_Nr, 7);
    // Lookup compares the whole label text, so the unpadded form of a padded number gives -1.
    EXPECT_EQ(picker.IndexOf("45 X"), -1);
}

// One VAT-proposal case: the debit and credit accounts, which side was just chosen, whether the
// other side is set, and whether it is a partner booking. An expected std::nullopt means nothing
// is proposed, which differs from proposing an empty code.
struct ProposalCase {
    const char* name;
    books::TKonto soll;
    books::TKonto haben;
    bool chosenIsSoll;
    bool otherSet;
    bool partner;
    std::optional<QString> expected;
};

class VatProposalTest : public testing::TestWithParam<ProposalCase> {};

TEST_P(VatProposalTest, ProposesTheCode)
{
    const ProposalCase& c = GetParam();
    const books::TKonto& chosen = c.chosenIsSoll ? c.soll : c.haben;
    // When the other side is not set, the function gets nullptr in place of the opposite account.
    const books::TKonto* other = c.otherSet ? (c.chosenIsSoll ? &c.haben : &c.soll) : nullptr;
    EXPECT_EQ(posting::ProposeMwStCode(chosen, other, c.chosenIsSoll, c.partner), c.expected);
}

// The cases show several rules. An E code on the credited expense becomes ES (E8 gives ES8). A V
// code on the debited revenue becomes VS (V8 gives VS8). On the usual side the code is kept. Other
// codes such as Z9 pass unchanged. Codes "e" and " " count as none and give "". Choosing the
// credited asset when the expense is debited proposes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VatProposalTest,
    testing::Values(
        ProposalCase{"asset_debited_expense_credited", konto(1020, 1, "e"), konto(4000, 3, "E8"), false, true, false, "ES8"},
        ProposalCase{"liability_debited_expense_credited", konto(2000, 2, "e"), konto(4000, 3, "E38"), true, true, false, "ES38"},
        ProposalCase{"expense_credited_without_code", konto(1020, 1, "e"), konto(4000, 3, "e"), false, true, false, ""},
        ProposalCase{"expense_credited_other_code", konto(1020, 1, "e"), konto(4000, 3, "Z9"), false, true, false, "Z9"},
        ProposalCase{"revenue_debited_asset_credited", konto(3200, 4, "V8"), konto(1020, 1, "e"), false, true, false, "VS8"},
        ProposalCase{"revenue_debited_code_V25", konto(3200, 4, "V25"), konto(1020, 1, "e"), true, true, false, "VS25"},
        ProposalCase{"expense_debited_asset_credited", konto(4000, 3, "E8"), konto(1020, 1, "e"), true, true, false, "E8"},
        ProposalCase{"asset_credited_keeps_debit_proposal", konto(4000, 3, "E8"), konto(1020, 1, "e"), false, true, false, std::nullopt},
        ProposalCase{"neither_has_a_code", konto(1000, 1, "e"), konto(1020, 1, " "), false, true, false, ""},
        ProposalCase{"other_side_not_chosen", konto(4000, 3, "E8"), konto(1020, 1, "e"), true, false, false, "E8"},
        ProposalCase{"other_side_not_chosen_no_code", konto(1020, 1, "e"), konto(4000, 3, "E8"), true, false, false, ""},
        ProposalCase{"partner_booking_takes_own_code", konto(100001, 1, "e", "D"), konto(3200, 4, "V8"), false, true, true, "V8"}),
    [](const testing::TestParamInfo<ProposalCase>& info) { return std::string(info.param.name); });

}  // namespace
