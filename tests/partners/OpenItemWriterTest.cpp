// Merged payments: merge, undo and delete in one transaction each, refused when the items
// changed meanwhile, and rolled back whole on an error.

#include "PartnersFixture.h"

#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/TDataModule1.h"
#include "books/partners/OpenItemState.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/OpenItemWriter.h"
#include "partners/items/PartnerStatusIcons.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

using books::AccountKind;
using partners::CountedItem;
using partners::OpenItemSnapshot;
using platform::Money;

// Builds an amount from cents, so chf(100000) is 1'000.00 and chf(-3000) is -30.00.
Money chf(std::int64_t cents) { return Money::fromCents(cents); }

// Every test runs twice, once on the debtor side and once on the creditor side. The members are
// built in the order they are declared, so each one exists before the next one is given it.
class OpenItemWriterTest : public partnertests::PartnersBookkeeping, public testing::TestWithParam<AccountKind> {
protected:
    OpenItemWriterTest()
        : icons_(session().programFolder())
        , partnerIcons_(session().DataModule1(), icons_)
        , snapshots_(connection())
        , payments_(session(), snapshots_, partnerIcons_, icons_)
    {
        // Only this one partner is added, in CHF. So the items tables hold nothing but this
        // partner's items, and sums over a whole table are the partner's sums.
        addPartner(debtor() ? books::AccountKind::Debtor : books::AccountKind::Creditor, partnerNr(), QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    }

    bool debtor() const { return GetParam() == AccountKind::Debtor; }
    // The creditor number 20100 is the DK_Nr that the payment-order query in the first test looks
    // for.
    int partnerNr() const { return debtor() ? 10100 : 20100; }
    // Table and column names follow the side, so one SQL text serves both the debtor and creditor
    // tables.
    QString items() const { return debtor() ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP"); }
    QString partners() const { return debtor() ? QStringLiteral("Debitoren") : QStringLiteral("Kreditoren"); }
    QString number() const { return debtor() ? QStringLiteral("Debitor_Nr") : QStringLiteral("Kreditor_Nr"); }

    // An item as a posting leaves it, with the proposal the selection wrote into it.
    OpenItemSnapshot item(int opNr, const char* letter, Money offen, Money zahl, Money skonto)
    {
        // Base amounts are set equal to the document amounts, so the partner behaves as one in
        // base currency. The discount date is ten days after the voucher date.
        OpenItemSnapshot row;
        row.item.OP_Nr = opNr;
        row.item.Partner_Nr = partnerNr();
        row.item.Beleg = QStringLiteral("RE-%1").arg(opNr);
        row.item.BelegDatum = QDate(2024, 2, 1);
        row.item.Text1 = QStringLiteral("Rechnung %1").arg(opNr);
        row.item.OffenerBetrag = offen;
        row.item.OffenerBasisBetrag = offen;
        row.item.ZahlBetrag = zahl;
        row.item.ZahlBasisBetrag = zahl;
        row.item.SkontoBetrag = skonto;
        row.item.SkontoBasisBetrag = skonto;
        row.item.SkontoDatum = QDate(2024, 2, 11);
        row.item.Status_Sign = QString::fromLatin1(letter);
        // The icon is derived from the letter the same way the writer derives it. That lets a
        // restored item compare equal to the snapshot returned here.
        row.Status = icons_.icon(books::iconFileOf(books::stateOfLetter(row.item.Status_Sign.value())));
        row.item.MwSt_Konto_Nr = 2200;
        row.item.MwSt_Prozent = 8.1;
        row.item.MwSt_Nr[0] = 2200;
        row.item.MwSt[0] = QStringLiteral("Geschuldete MWST");
        row.item.MwSt_Prozent_Slot[0] = 8.1;
        // Gives each item its own booking number, for example 501 gets 101.
        row.item.Buchung_Nr1 = opNr - 400;
        // Writes the item to the side's table. The returned value is later compared whole against
        // what undo restores.
        snapshots_.restoreItem(GetParam(), row);
        return row;
    }
    static CountedItem counted(const OpenItemSnapshot& row)
    {
        // Copies exactly the fields the writer checks against the stored item. A missing letter
        // becomes an empty string, as in the "item without a letter" case.
        return CountedItem{row.item.OP_Nr,          row.item.Status_Sign.value_or(QString()), row.item.OffenerBetrag, row.item.OffenerBasisBetrag,
                           row.item.ZahlBetrag,     row.item.SkontoBetrag,                    row.item.ZahlBasisBetrag, row.item.SkontoBasisBetrag};
    }
    partners::MergeRequest request(std::vector<CountedItem> counted)
    {
        partners::MergeRequest r;
        r.side = GetParam();
        r.partnerNr = partnerNr();
        r.items = std::move(counted);
        // Bank account 1020 is the one the merged lead must record as BankKonto_Nr, and that
        // creditor orders must carry as Konto_Nr.
        r.bank = {1020, QStringLiteral("Bank")};
        r.payee = {QStringLiteral("Muster AG"), QStringLiteral("Bahnhofstrasse 1"), QStringLiteral("Zürich"),
                   QStringLiteral("UBS"), QString(), QStringLiteral("UBSWCHZH80A"),
                   QStringLiteral("CH9300762011623852957"), QStringLiteral("CH Schweiz"), QStringLiteral("CHF")};
        return r;
    }
    // The partner's open items summed, in document or base currency.
    Money sumOf(const char* column)
    {
        // coalesce makes an empty table sum to 0 instead of null. The offsetting cases depend on
        // this after they delete all items.
        platform::db::Statement select(connection(), QStringLiteral("select coalesce(sum(%1), 0) from %2")
                                                          .arg(QLatin1String(column), items()));
        select.execute();
        select.next();
        const Money sum = select.getMoney(0);
        select.close();
        return sum;
    }
    Money openSum() { return sumOf("OffenerBetrag"); }
    Money openBaseSum() { return sumOf("OffenerBasisBetrag"); }
    QByteArray partnerIcon(const char* column)
    {
        platform::db::Statement select(connection(), QStringLiteral("select %1 from %2 where %3 = :Nr")
                                                          .arg(QLatin1String(column), partners(), number()));
        // Reads one icon blob from the partner's own row, keyed by the side's number column.
        select.setInt(QStringLiteral("Nr"), partnerNr()).execute();
        select.next();
        const QByteArray icon = select.getBlob(0);
        select.close();
        return icon;
    }
    // Every table the operations write, as text, to prove that a refusal writes nothing.
    QString tables()
    {
        // These are the four tables a merge, undo, offset or delete may write. Comparing their
        // text before and after an operation shows whether anything changed.
        return rowsText({QStringLiteral("select OP_Nr, Status_Sign, OffenerBetrag, ZahlBetrag, Selected from %1 order by 1").arg(items()),
                         QStringLiteral("select SelectedPoint_Nr, OP_Nr from DOP_Positionen order by 1, 2"),
                         QStringLiteral("select SelectedPoint_Nr, OP_Nr from KOP_Positionen order by 1, 2"),
                         QStringLiteral("select OP_Nr, Betrag from ZahlBuchungenKredi order by 1")});
    }

    // The status-icon instance given to the writer is the same one the tests use to build the
    // expected icons.
    books::StatusIcons icons_;
    partners::PartnerStatusIcons partnerIcons_;
    partners::OpenItemSnapshots snapshots_;
    partners::OpenItemWriter payments_;
};

TEST_P(OpenItemWriterTest, MergeMakesTheLeadAndUndoGivesEveryItemBackWhole)
{
    // Worked numbers: 1'000.00 open with 980.00 to pay and 20.00 discount, plus 250.00 dunned. The
    // lead should hold 1'250.00 open, 1'230.00 to pay and 20.00 discount.
    const OpenItemSnapshot invoice = item(501, "A", chf(100000), chf(98000), chf(2000));
    const OpenItemSnapshot dunned = item(502, "M", chf(25000), chf(25000), Money());
    // This item is not passed to merge. Its amount is still part of openSum, which shows that
    // merge changes no partner total.
    item(503, "A", chf(7000), Money(), Money());   // not selected: stays as it is
    const Money before = openSum();

    ASSERT_TRUE(payments_.merge(request({counted(invoice), counted(dunned)})));
    EXPECT_EQ(openSum(), before);
    // The first counted item, 501, becomes the lead. 502 disappears from the items table.
    const OpenItemSnapshot lead = snapshots_.readItem(GetParam(), 501).value();
    EXPECT_EQ(lead.item.Status_Sign, QStringLiteral("B"));
    EXPECT_EQ(lead.Status, icons_.icon(QStringLiteral("SP.ico")));
    EXPECT_EQ(lead.item.OffenerBetrag, chf(125000));
    EXPECT_EQ(lead.item.OffenerBasisBetrag, chf(125000));   // a base-currency partner keeps its base sums
    EXPECT_EQ(lead.item.ZahlBetrag, chf(123000));
    EXPECT_EQ(lead.item.SkontoBetrag, chf(2000));
    EXPECT_EQ(lead.item.ZahlBasisBetrag, chf(123000));
    EXPECT_EQ(lead.item.SkontoBasisBetrag, chf(2000));
    EXPECT_FALSE(snapshots_.readItem(GetParam(), 502));
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where OP_Nr = 501 and Selected = 3 and SelectedPoint_Nr = 501 "
                                   "and BankKonto_Nr = 1020 and FW_Booking = 0").arg(items())), 1);
    // The writer keeps one snapshot per merged item under the lead. The first snapshot equals the
    // invoice except that it now points to 501.
    const std::vector<OpenItemSnapshot> kept = snapshots_.snapshotsOf(GetParam(), 501);
    ASSERT_EQ(kept.size(), 2U);
    OpenItemSnapshot expected = invoice;
    expected.SelectedPoint_Nr = 501;
    EXPECT_EQ(kept[0], expected);
    EXPECT_EQ(partnerIcon("StatusVerbuchen"), icons_.icon(QStringLiteral("SP.ico")));
    EXPECT_EQ(partnerIcon("StatusMahnen"), icons_.icon(QStringLiteral("E.ico")));
    // Payment orders are written only on the creditor side: two of them, and the 501 order pays
    // the 980.00 after discount.
    const int orders = debtor() ? 0 : 2;
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBuchungenKredi where Konto_Nr = 1020 and DK_Nr = 20100 "
                                   "and DTA = 1 and DTA_erstellt = 0 and BankLand = 'CH' and BIC = 'UBSWCHZH80A'")), orders);
    if (!debtor()) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBuchungenKredi where OP_Nr = 501 and Betrag = 980")), 1);
    }

    // Undo must restore both items field for field and clear the positions and orders. It also has
    // to return the partner icons to their values before the merge.
    ASSERT_TRUE(payments_.undo(GetParam(), partnerNr(), 501));
    EXPECT_EQ(snapshots_.readItem(GetParam(), 501), invoice);
    EXPECT_EQ(snapshots_.readItem(GetParam(), 502), dunned);
    EXPECT_EQ(openSum(), before);
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1_Positionen").arg(debtor() ? "DOP" : "KOP")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBuchungenKredi")), 0);
    EXPECT_EQ(partnerIcon("StatusVerbuchen"), icons_.icon(QStringLiteral("E.ico")));
    EXPECT_EQ(partnerIcon("StatusMahnen"), icons_.icon(QStringLiteral("M.ico")));
}

TEST_P(OpenItemWriterTest, ChangedItemsAndErrorsWriteNothing)
{
    const OpenItemSnapshot invoice = item(601, "A", chf(50000), chf(50000), Money());
    const OpenItemSnapshot credit = item(602, "A", chf(-10000), chf(-10000), Money());
    const OpenItemSnapshot imported = item(603, "A", chf(3000), chf(3000), Money());
    // Blanks the stored letter after restoring, so this item has no letter, like an item that was
    // imported.
    execute(QStringLiteral("update %1 set Status_Sign = '' where OP_Nr = 603").arg(items()));
    const QString untouched = tables();

    struct Case {
        const char* name;
        std::function<CountedItem()> changed;
    };
    // Each case changes one field of a counted item, so it no longer matches the stored row. Merge
    // must then return false and write nothing.
    const Case cases[] = {
        {"amount changed by another writer", [&] { CountedItem c = counted(invoice); c.OffenerBetrag = chf(60000); return c; }},
        {"letter changed", [&] { CountedItem c = counted(invoice); c.Status_Sign = QStringLiteral("R"); return c; }},
        {"item gone", [&] { CountedItem c = counted(invoice); c.OP_Nr = 699; return c; }},
        {"item without a letter", [&] { CountedItem c = counted(imported); c.Status_Sign.clear(); return c; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The credit note is valid and comes first. A refusal caused by the second item must still
        // leave the first one untouched.
        EXPECT_FALSE(payments_.merge(request({counted(credit), c.changed()})));
        EXPECT_EQ(tables(), untouched);
    }
    // 601 was never merged, so it has no lead to undo. The delete also names 699, which does not
    // exist.
    EXPECT_FALSE(payments_.undo(GetParam(), partnerNr(), 601));   // no lead
    EXPECT_FALSE(payments_.remove(GetParam(), partnerNr(), {601, 699}, QDate(2024, 6, 30)));
    EXPECT_EQ(tables(), untouched);

    // An error half-way (the lead written first) rolls the whole merge back.
    execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    // The trigger fails only when the position of 602 is inserted. By then the lead and the
    // position of 601 are already written, so the unchanged tables prove a full rollback.
    execute(QStringLiteral("create trigger T_TEST for %1_Positionen before insert as begin if (new.OP_Nr = 602) then "
                           "exception E_TEST; end").arg(debtor() ? "DOP" : "KOP"));
    EXPECT_THROW(payments_.merge(request({counted(invoice), counted(credit)})), platform::db::DbError);
    EXPECT_EQ(tables(), untouched);
}

TEST_P(OpenItemWriterTest, DeletingALeadTakesItsSnapshotsAndOrdersAlong)
{
    const OpenItemSnapshot first = item(701, "A", chf(40000), chf(40000), Money());
    const OpenItemSnapshot second = item(702, "A", chf(10000), chf(10000), Money());
    ASSERT_TRUE(payments_.merge(request({counted(first), counted(second)})));
    // Deleting the lead alone must also remove the merged 702, the snapshots and any creditor
    // orders.
    ASSERT_TRUE(payments_.remove(GetParam(), partnerNr(), {701}, QDate(2024, 6, 30)));
    // Every one of the four tables is expected to be empty.
    EXPECT_EQ(tables(), QStringLiteral("||||"));
    EXPECT_EQ(partnerIcon("StatusVerbuchen"), icons_.icon(QStringLiteral("E.ico")));
}

TEST_P(OpenItemWriterTest, OffsettingKeepsThePartnersSumsAndGrantsNoDiscount)
{
    struct Case {
        const char* name;
        // Items are offset in the order they are counted. Credit notes are negative amounts.
        std::vector<std::pair<Money, Money>> items;           // open and open base amount, in counted order
        std::vector<std::pair<Money, int>> kept;              // what stays: open amount and `Verrechnen`
        std::optional<std::pair<Money, Money>> remainder;     // the new U item
    };
    const Case cases[] = {
        {"credit note smaller", {{chf(-3000), chf(-3000)}, {chf(10000), chf(10000)}}, {{chf(7000), 5}}, std::nullopt},
        {"credit note larger", {{chf(-12000), chf(-12000)}, {chf(10000), chf(10000)}}, {}, std::pair{chf(-2000), chf(-2000)}},
        {"equal with a proposed discount", {{chf(-10000), chf(-10000)}, {chf(10000), chf(10000)}}, {}, std::nullopt},
        {"one franc left", {{chf(-9900), chf(-9900)}, {chf(10000), chf(10000)}}, {{chf(100), 5}}, std::nullopt},
        {"two invoices, no credit note", {{chf(5000), chf(5000)}, {chf(6000), chf(6000)}}, {{chf(5000), 5}, {chf(6000), 5}}, std::nullopt},
        {"foreign amounts cancel, base left", {{chf(-10000), chf(-9500)}, {chf(10000), chf(9300)}}, {}, std::pair{Money(), chf(-200)}},
        {"order counts", {{chf(-5000), chf(-5000)}, {chf(4000), chf(4000)}, {chf(3000), chf(3000)}}, {{chf(2000), 5}}, std::nullopt},
    };
    // The item numbers keep rising across cases, so no case reuses the number of an item deleted
    // before it.
    int opNr = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("delete from %1").arg(items()));
        std::vector<CountedItem> counted;
        for (const auto& [open, base] : c.items) {
            // Invoices get a proposed discount of 2.00. The "equal" case checks that offsetting
            // grants none of it.
            OpenItemSnapshot row = item(++opNr, "A", open, open, open > Money() ? chf(200) : Money());
            // The base amount is set both in the database and in the counted row, so the writer's
            // comparison with the stored item matches.
            row.item.OffenerBasisBetrag = base;
            platform::db::Statement update(connection(), QStringLiteral("update %1 set OffenerBasisBetrag = :B where OP_Nr = :Nr").arg(items()));
            update.setMoney(QStringLiteral("B"), base).setInt(QStringLiteral("Nr"), opNr).execute();
            counted.push_back(this->counted(row));
        }
        const Money before = openSum();
        const Money baseBefore = openBaseSum();
        // The result is the number of the new remainder item, or 0 when nothing remains. An empty
        // result would mean the offset was refused.
        const std::optional<int> remainder = payments_.offset(GetParam(), partnerNr(), counted, QDate(2024, 6, 30));
        ASSERT_TRUE(remainder);
        EXPECT_EQ(openSum(), before);
        EXPECT_EQ(openBaseSum(), baseBefore);
        // Every item left open is marked Verrechnen 5 and has its payment and discount cleared.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where Verrechnen = 5 and ZahlBetrag = 0 and SkontoBetrag = 0")
                            .arg(items())), static_cast<int>(c.kept.size()));
        for (const auto& [open, verrechnen] : c.kept) {
            platform::db::Statement kept(connection(), QStringLiteral(
                "select count(*) from %1 where OffenerBetrag = :O and Verrechnen = :V").arg(items()));
            kept.setMoney(QStringLiteral("O"), open).setInt(QStringLiteral("V"), verrechnen).execute();
            kept.next();
            EXPECT_EQ(kept.getInt(0), 1);
            kept.close();
        }
        if (c.remainder) {
            ASSERT_NE(*remainder, 0);
            const OpenItemSnapshot u = snapshots_.readItem(GetParam(), *remainder).value();
            EXPECT_EQ(u.item.Status_Sign, QStringLiteral("U"));
            EXPECT_EQ(u.item.Beleg, QStringLiteral("e"));
            EXPECT_EQ(u.Status, icons_.icon(QStringLiteral("A.ico")));
            EXPECT_EQ(u.item.OffenerBetrag, c.remainder->first);
            EXPECT_EQ(u.item.OffenerBasisBetrag, c.remainder->second);
            // The remainder's discount date is 29.06.2024, the day before the offset date. Its VAT
            // account is 0.
            EXPECT_EQ(u.item.SkontoDatum, QDate(2024, 6, 29));
            EXPECT_EQ(u.item.MwSt_Konto_Nr, 0);
        } else {
            EXPECT_EQ(*remainder, 0);
        }
    }
}

// No settlement writes the VAT slots of an item merged from several VAT codes (what it holds at each
// rate decides its discount): 1'081.00 with 1.62 and 0.54 in its slots, half offset by a credit of
// 540.50, keeps them as they are.
TEST_P(OpenItemWriterTest, OffsettingPartOfAMergedItemLeavesItsVatSlots)
{
    books::OpenItemStore& store = session().DataModule1().OpenItems();
    const OpenItemSnapshot credit = item(901, "A", chf(-54050), chf(-54050), Money());
    const OpenItemSnapshot invoice = item(902, "A", chf(108100), chf(108100), Money());
    books::OpenItemRow merged = store.read(GetParam(), 902).value();
    // Makes 902 a merged item with a second VAT code. Slot 0 holds 1.62 of discount VAT and slot 1
    // holds 0.54.
    merged.S_MwSt = 1;
    merged.MwSt_Nr[1] = 2203;
    merged.MwSt[1] = QStringLiteral("Bezugsteuer");
    merged.SkontoMwSt[0] = chf(162);
    merged.SkontoMwSt[1] = chf(54);
    store.update(GetParam(), merged);
    // The credit of -540.50 halves the 1'081.00, leaving 540.50 open.
    ASSERT_TRUE(payments_.offset(GetParam(), partnerNr(), {counted(credit), counted(invoice)}, QDate(2024, 6, 30)));
    const books::OpenItemRow left = store.read(GetParam(), 902).value();
    EXPECT_EQ(left.OffenerBasisBetrag, chf(54050));
    EXPECT_EQ(left.SkontoMwSt[0], chf(162));
    EXPECT_EQ(left.SkontoMwSt[1], chf(54));
}

INSTANTIATE_TEST_SUITE_P(BothSides, OpenItemWriterTest, testing::Values(AccountKind::Debtor, AccountKind::Creditor),
                         [](const testing::TestParamInfo<AccountKind>& info) {
                             // Names the instances Debtor and Creditor, so a failure shows which
                             // side it came from.
                             return info.param == AccountKind::Debtor ? std::string("Debtor") : std::string("Creditor");
                         });

}  // namespace
