// The open items of debtors and creditors: written and read back, found by voucher, settled.

#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/DbError.h"

#include "support/TempDatabase.h"
#include "support/TemplateBookkeeping.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using books::AccountKind;
using books::OpenItemRow;
using testsupport::m;

// Builds an item dated 2026-03-02 with status "A" and the same amount in both open-amount columns.
// Callers then overwrite single fields: the first test sets OffenerBetrag to 1000.00 while
// OffenerBasisBetrag stays 1085.00, so a swap of the two columns on write or read would show.
OpenItemRow item(int opNr, int partnerNr, const char* beleg, const char* offen)
{
    OpenItemRow row;
    row.OP_Nr = opNr;
    row.Partner_Nr = partnerNr;
    row.Beleg = QString::fromLatin1(beleg);
    row.BelegDatum = QDate(2026, 3, 2);
    row.Text1 = QStringLiteral("Rechnung Müller AG");
    row.OffenerBetrag = m(offen);
    row.OffenerBasisBetrag = m(offen);
    row.Status_Sign = QStringLiteral("A");
    return row;
}

// The fixture's base supplies session(), addPartner and execute on a template bookkeeping. store()
// reaches the open-item store through the session's data module on every call.
class OpenItemStoreTest : public testing::Test, public testsupport::TemplateBookkeeping {
protected:
    books::OpenItemStore& store() { return session().DataModule1().OpenItems(); }
};

// Both items carry OP_Nr 1, so the kind alone decides which side is read. The debtor checks cover
// the VAT slots, texts and booking number, and the creditor checks cover the NaS fields.
TEST_F(OpenItemStoreTest, ReadsBackEachSideWithItsOwnColumns)
{
    OpenItemRow debtor = item(1, 100001, "R-2026-017", "1085.00");
    debtor.OffenerBetrag = m("1000.00");
    debtor.S_MwSt = 1;
    debtor.MwSt_Nr = {2200, 2201, 0, 0, 0, 0};
    debtor.MwSt[1] = QStringLiteral("Geschuldete MWST 2.6 %");
    debtor.SkontoMwSt[1] = m("0.53");
    debtor.IstVBuchung_Nr = 42;
    store().insert(AccountKind::Debtor, debtor);

    OpenItemRow creditor = item(1, 200001, "E-4711", "540.50");
    creditor.SkontoMwSt[5] = m("1.17");
    creditor.NaS_Konto_Nr = 6500;
    creditor.NaS_Prozent = 40.0;
    store().insert(AccountKind::Creditor, creditor);

    const auto readDebtor = store().read(AccountKind::Debtor, 1);
    ASSERT_TRUE(readDebtor);
    EXPECT_EQ(readDebtor->Partner_Nr, 100001);
    EXPECT_EQ(readDebtor->Text1, QStringLiteral("Rechnung Müller AG"));
    EXPECT_EQ(readDebtor->BelegDatum, QDate(2026, 3, 2));
    EXPECT_EQ(readDebtor->OffenerBetrag, m("1000.00"));
    EXPECT_EQ(readDebtor->OffenerBasisBetrag, m("1085.00"));
    EXPECT_EQ(readDebtor->MwSt_Nr, debtor.MwSt_Nr);
    EXPECT_EQ(readDebtor->MwSt, debtor.MwSt);
    EXPECT_EQ(readDebtor->SkontoMwSt, debtor.SkontoMwSt);
    EXPECT_EQ(readDebtor->IstVBuchung_Nr, 42);
    EXPECT_EQ(readDebtor->Status_Sign, QStringLiteral("A"));

    const auto readCreditor = store().read(AccountKind::Creditor, 1);
    ASSERT_TRUE(readCreditor);
    EXPECT_EQ(readCreditor->Partner_Nr, 200001);
    EXPECT_EQ(readCreditor->SkontoMwSt, creditor.SkontoMwSt);
    EXPECT_EQ(readCreditor->NaS_Konto_Nr, 6500);
    EXPECT_DOUBLE_EQ(readCreditor->NaS_Prozent, 40.0);
    // SkontoDatum was never set on the creditor item, so it must come back as an empty optional
    // and not as some default date.
    EXPECT_FALSE(readCreditor->SkontoDatum);

    // An unknown number gives an empty result instead of a throw. Asking for the Ledger kind
    // throws DbError.
    EXPECT_FALSE(store().read(AccountKind::Debtor, 2));
    EXPECT_THROW(store().read(AccountKind::Ledger, 1), platform::db::DbError);
}

// Voucher R-17 appears four times: items 7 and 3 for partner 100001, item 1 for partner 100002,
// and creditor item 2. The debtor lookup for 100001 must skip the other partner's lower number 1
// and return the lowest of its own, 3.
TEST_F(OpenItemStoreTest, VoucherFindsThePartnersFirstItemByNumber)
{
    store().insert(AccountKind::Debtor, item(7, 100001, "R-17", "200.00"));
    store().insert(AccountKind::Debtor, item(3, 100001, "R-17", "300.00"));
    store().insert(AccountKind::Debtor, item(1, 100002, "R-17", "100.00"));
    store().insert(AccountKind::Creditor, item(2, 100001, "R-17", "50.00"));

    const auto found = store().GetDOPfromBeleg(100001, QStringLiteral("R-17"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->OP_Nr, 3);
    EXPECT_EQ(found->OffenerBetrag, m("300.00"));
    EXPECT_EQ(store().GetKOPfromBeleg(100001, QStringLiteral("R-17"))->OP_Nr, 2);
    // An unknown voucher gives an empty result, and partner 100002 has only a debtor item, so the
    // creditor lookup finds nothing.
    EXPECT_FALSE(store().GetDOPfromBeleg(100001, QStringLiteral("R-18")));
    EXPECT_FALSE(store().GetKOPfromBeleg(100002, QStringLiteral("R-17")));
}

// An invoice of 1000.00 is settled with 600.00 paid and 400.00 left. The voucher E-9 is no part of
// the settlement, so it must read back unchanged.
TEST_F(OpenItemStoreTest, SettlementChangesOnlyItsColumnsAndNeedsTheItem)
{
    store().insert(AccountKind::Creditor, item(5, 200001, "E-9", "1000.00"));
    books::OpenItemSettlement paid;
    paid.OffenerBetrag = m("400.00");
    paid.OffenerBasisBetrag = m("400.00");
    paid.ZahlBetrag = m("600.00");
    paid.ZahlBasisBetrag = m("600.00");
    paid.RestBetrag = m("400.00");
    paid.RestBasisBetrag = m("400.00");
    paid.Status_Sign = QStringLiteral("R");
    store().updateSettlement(AccountKind::Creditor, 5, paid);

    const auto read = store().read(AccountKind::Creditor, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OffenerBetrag, m("400.00"));
    EXPECT_EQ(read->ZahlBasisBetrag, m("600.00"));
    EXPECT_EQ(read->RestBetrag, m("400.00"));
    EXPECT_EQ(read->Status_Sign, QStringLiteral("R"));
    EXPECT_EQ(read->Beleg, QStringLiteral("E-9"));

    // The same number on the other side is another item.
    EXPECT_THROW(store().updateSettlement(AccountKind::Debtor, 5, paid), platform::db::DbError);
}

// A posting writes the item's amounts, state and dates; what it leaves (texts, VAT slots) stays as
// stored, whatever the row handed over holds there.
TEST_F(OpenItemStoreTest, PostingWritesOnlyWhatItChanges)
{
    // The stored row holds one VAT slot and 1.62 of cash-discount VAT. The assertions below check
    // that both survive the posting.
    OpenItemRow stored = item(7, 100001, "R-7", "1081.00");
    stored.MwSt_Nr = {2200, 0, 0, 0, 0, 0};
    stored.SkontoMwSt[0] = m("1.62");
    store().insert(AccountKind::Debtor, stored);

    // The posted copy changes the amounts, status and dates, and also the text and VAT fields.
    // This proves that the update writes only the first group.
    OpenItemRow posted = stored;
    posted.OffenerBetrag = m("540.50");
    posted.OffenerBasisBetrag = m("540.50");
    posted.ZahlBetrag = m("540.50");
    posted.RestBetrag = m("540.50");
    posted.Status_Sign = QStringLiteral("R");
    posted.SkontoDatum = QDate(2026, 3, 12);
    posted.MahnDatum = QDate(2026, 4, 1);
    posted.Text1 = QStringLiteral("anders");
    posted.MwSt_Nr = {};
    posted.SkontoMwSt[0] = m("9.99");
    store().updatePosted(AccountKind::Debtor, posted);

    const auto read = store().read(AccountKind::Debtor, 7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OffenerBetrag, m("540.50"));
    EXPECT_EQ(read->OffenerBasisBetrag, m("540.50"));
    EXPECT_EQ(read->ZahlBetrag, m("540.50"));
    EXPECT_EQ(read->RestBetrag, m("540.50"));
    EXPECT_EQ(read->Status_Sign, QStringLiteral("R"));
    EXPECT_EQ(read->SkontoDatum, QDate(2026, 3, 12));
    EXPECT_EQ(read->MahnDatum, QDate(2026, 4, 1));
    EXPECT_EQ(read->Text1, stored.Text1);
    EXPECT_EQ(read->MwSt_Nr, stored.MwSt_Nr);
    EXPECT_EQ(read->SkontoMwSt[0], m("1.62"));

    // No creditor item 7 exists, so the update has no row to change and throws.
    EXPECT_THROW(store().updatePosted(AccountKind::Creditor, posted), platform::db::DbError);
}

// Both of a partner's icons are compared whole with the one asked for.
TEST_F(OpenItemStoreTest, PartnerIconsAreComparedWhole)
{
    // Only the creditor's icons are varied in the loop. The debtor is used at the end for the null
    // case.
    addPartner(AccountKind::Debtor, 100001, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner(AccountKind::Creditor, 200001, QStringLiteral("Lieferant AG"), QStringLiteral("CHF"));
    books::PartnerStore& partners = session().DataModule1().Partners();
    // The 4286-byte buffer is the icon asked for. sameLength differs from it only at byte 4000, so
    // a comparison by size or by a short prefix alone would wrongly call the two equal.
    const QByteArray empty(4286, 'E');
    QByteArray sameLength = empty;
    sameLength[4000] = 'M';
    struct Case {
        const char* name;
        std::optional<QByteArray> verbuchen;
        std::optional<QByteArray> mahnen;
        bool same;
    };
    // Each case stores a pair of icons. The result is true only when both members of the pair
    // equal the asked-for icon byte for byte.
    const Case cases[] = {
        {"both the icon", empty, empty, true},
        {"one of the same length with another byte", empty, sameLength, false},
        {"one longer", empty + "x", empty, false},
        {"one shorter", empty, empty.left(100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        partners.setStatusIcons(AccountKind::Creditor, 200001, c.verbuchen, c.mahnen);
        EXPECT_EQ(partners.hasStatusIcons(AccountKind::Creditor, 200001, empty), c.same);
    }
    // With StatusVerbuchen forced to null, one matching icon is not enough and the answer is
    // false. A partner number with no row also answers false instead of throwing.
    execute(QStringLiteral("update Debitoren set StatusVerbuchen = null where Debitor_Nr = 100001"));
    partners.setStatusIcons(AccountKind::Debtor, 100001, std::nullopt, empty);
    EXPECT_FALSE(partners.hasStatusIcons(AccountKind::Debtor, 100001, empty));
    EXPECT_FALSE(partners.hasStatusIcons(AccountKind::Debtor, 999999, empty));
}

}  // namespace

namespace {

// Every item and partner row stores a status icon whole: each must show as its 32×32 image and be
// small enough to stay on the row's data page of 4 KB (a blob beyond it takes a page of its own at
// every write of the row).
TEST(StatusIconFiles, ShowTheirImageAndFitOnTheRowsPage)
{
    // Each icon file must be under 2048 bytes, half of the 4 KB page, and must load as an ICO
    // image of exactly 32×32 pixels.
    for (const char* name : {"A.ico", "E.ico", "M.ico", "MP.ico", "S.ico", "SP.ico"}) {
        SCOPED_TRACE(name);
        QFile file(QDir(testsupport::programDir()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_LT(bytes.size(), 2048);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes, "ICO"));
        EXPECT_EQ(image.size(), QSize(32, 32));
    }
}

}  // namespace
