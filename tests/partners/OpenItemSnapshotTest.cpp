// Snapshots of merged items: the item comes back whole from its snapshot row.

#include "PartnersFixture.h"

#include "books/partners/OpenItemState.h"
#include "partners/items/OpenItemSnapshot.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

using books::AccountKind;
using partners::OpenItemSnapshot;
using platform::Money;

// An item with a distinct value in every column, so that a column that the mapping drops or
// swaps shows in the comparison.
OpenItemSnapshot everyColumnSet(AccountKind side, int opNr)
{
    // Some values go into row.item and others into the row itself (Status, Mahnstufe, Verrechnen,
    // the Betrag and NaS slots, the open payment amounts), so the comparison covers both levels.
    OpenItemSnapshot row;
    row.item.OP_Nr = opNr;
    // The partner number depends on the side, so debtor and creditor rows never carry the same
    // number.
    row.item.Partner_Nr = side == AccountKind::Debtor ? 10100 : 20100;
    row.item.Beleg = QStringLiteral("RE-2024-117");
    row.item.BelegDatum = QDate(2024, 3, 14);
    row.item.Text1 = QStringLiteral("Beratung März");
    row.item.Text2 = QStringLiteral("Projekt Zürich");
    row.item.OffenerBetrag = Money::fromCents(108100);
    row.item.OffenerBasisBetrag = Money::fromCents(105420);
    row.item.ZahlBetrag = Money::fromCents(105938);
    row.item.ZahlBasisBetrag = Money::fromCents(103311);
    row.item.SkontoBetrag = Money::fromCents(2162);
    row.item.SkontoBasisBetrag = Money::fromCents(2109);
    row.item.SkontoDatum = QDate(2024, 3, 24);
    row.item.RestBetrag = Money::fromCents(1);
    row.item.RestBasisBetrag = Money::fromCents(2);
    // The explicit length of 8 keeps the leading zero bytes, which a constructor reading a C
    // string would stop at.
    row.Status = QByteArray("\x00\x00\x01\x00icon", 8);
    row.item.Status_Sign = QStringLiteral("M");
    row.Mahnstufe = 2;
    row.item.MahnDatum = QDate(2024, 5, 1);
    row.Verrechnen = books::kVerrechnenOffset;
    row.item.S_MwSt = 1;
    row.item.MwSt_Konto_Nr = 2200;
    row.item.MwStKonto_Name = QStringLiteral("Geschuldete MWST");
    row.item.MwSt_Prozent = 8.1;
    row.item.VSt_Konto_Nr = 1170;
    row.item.VStKonto_Name = QStringLiteral("Vorsteuer");
    row.item.Buchung_Nr1 = 41;
    row.item.Buchung_Nr2 = 42;
    row.item.Buchung_Nr3 = 43;
    // Six slots, indexes 0 to 5. k runs from 1 to 6, so every slot gets a value different from its
    // neighbours; a mapping that shifts slots would then fail the comparison.
    for (std::size_t i = 0; i < 6; ++i) {
        const int k = static_cast<int>(i) + 1;
        row.item.MwSt_Nr[i] = 2200 + k;
        row.item.MwSt[i] = QStringLiteral("MWST %1").arg(k);
        row.item.MwSt_Prozent_Slot[i] = 2.5 + k;
        row.item.SkontoMwSt[i] = Money::fromCents(10 + k);
        row.item.ZahlBasisBetrag_Slot[i] = Money::fromCents(1000 + k);
        // The Betrag and NaS slot columns are filled only on the creditor side; the debtor row
        // leaves them at their defaults.
        if (side == AccountKind::Creditor) {
            row.Betrag[i] = Money::fromCents(5000 + k);
            row.NaS_Konto_Nr_Slot[i] = 6500 + k;
            row.NaS_Konto_Slot[i] = QStringLiteral("Verwaltung %1").arg(k);
            row.NaS_Prozent_Slot[i] = 10.0 * k;
        }
    }
    // Each side fills only its own fields: IstVBuchung_Nr and the open payment amounts for
    // debtors, and the tax code and NaS account for creditors.
    if (side == AccountKind::Debtor) {
        row.item.IstVBuchung_Nr = 7;
        row.OffenerZahlBetrag = Money::fromCents(300);
        row.OffenerZahlBasisBetrag = Money::fromCents(290);
    } else {
        row.item.MwSt_Code = QStringLiteral("V81");
        row.item.NaS_Konto_Nr = 6500;
        row.item.NaS_Konto_Name = QStringLiteral("6500");
        row.NaS_Konto_Name = QStringLiteral("Verwaltungsaufwand");
        row.item.NaS_Prozent = 30.0;
    }
    return row;
}

// Parameterised over AccountKind, so every test here runs once for debtors and once for creditors.
class OpenItemSnapshotTest : public partnertests::PartnersBookkeeping, public testing::TestWithParam<AccountKind> {
protected:
    // Reads the table's columns from the Firebird system table rdb$relation_fields, in position
    // order. It returns an empty list for an unknown table.
    QStringList columnsOf(const QString& table)
    {
        // The name is compared with upper(:T) because unquoted names are stored in uppercase, and
        // trim is needed because rdb$field_name comes back padded with blanks.
        platform::db::Statement select(connection(), QStringLiteral(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = upper(:T) "
            "order by rdb$field_position"));
        select.setString(QStringLiteral("T"), table).execute();
        QStringList names;
        while (select.next())
            names << select.getString(0).toUpper();
        select.close();
        return names;
    }
};

TEST_P(OpenItemSnapshotTest, SnapshotTableHoldsEveryItemColumnButMarkersAndBankAndTheMappingWritesThemAll)
{
    const bool debtor = GetParam() == AccountKind::Debtor;
    QStringList expected = columnsOf(debtor ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP"));
    // The snapshot table must hold every item column except these six: the selection markers and
    // the bank and currency columns.
    for (const char* omitted : {"SELECTED", "SP_DEL", "BANKKONTO_NR", "BANKKONTO", "FW", "FW_BOOKING"})
        expected.removeAll(QString::fromLatin1(omitted));
    QStringList snapshot = columnsOf(debtor ? QStringLiteral("DOP_Positionen") : QStringLiteral("KOP_Positionen"));
    // The mapping's names are uppercased so that case does not count. All three lists are sorted,
    // so column order is ignored.
    QStringList mapped = partners::OpenItemSnapshots::snapshotColumnNames(GetParam());
    for (QString& name : mapped)
        name = name.toUpper();
    expected.sort();
    snapshot.sort();
    mapped.sort();
    // The first check ties the schema of the two tables together; the second ties the mapping to
    // that schema.
    EXPECT_EQ(snapshot, expected);
    EXPECT_EQ(mapped, snapshot);
}

TEST_P(OpenItemSnapshotTest, ItemGoesToItsSnapshotAndComesBackWhole)
{
    const AccountKind side = GetParam();
    const QString items = side == AccountKind::Debtor ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP");
    // Bound to the fixture's connection. It works inside whatever transaction that connection has
    // open.
    partners::OpenItemSnapshots snapshots(connection());
    const OpenItemSnapshot original = everyColumnSet(side, 4711);

    // Every write below runs in one guarded transaction that is committed near the end. The reads
    // before the commit see its own uncommitted rows.
    platform::db::TransactionGuard transaction(connection());
    // The item is written straight into the item table, then read back and compared in full
    // through operator==.
    snapshots.restoreItem(side, original);
    const std::optional<OpenItemSnapshot> item = snapshots.readItem(side, 4711);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, original);

    OpenItemSnapshot kept = *item;
    // The copy is tagged with 4711 as its SelectedPoint_Nr, and snapshotsOf(side, 4711) is
    // expected to return exactly this row.
    kept.SelectedPoint_Nr = 4711;
    snapshots.insertSnapshot(side, kept);
    // The item is deleted first, so the snapshot alone must carry every value back.
    execute(QStringLiteral("delete from %1 where OP_Nr = 4711").arg(items));
    const std::vector<OpenItemSnapshot> rows = snapshots.snapshotsOf(side, 4711);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], kept);

    // Restoring from the tagged snapshot must give back the original, not kept. The count below
    // then checks that the restored row has Selected, SelectedPoint_Nr and SP_Del all zero.
    snapshots.restoreItem(side, rows[0]);
    snapshots.deleteSnapshots(side, 4711);
    transaction.commit();
    EXPECT_EQ(snapshots.readItem(side, 4711), original);
    EXPECT_TRUE(snapshots.snapshotsOf(side, 4711).empty());
    // A restored item belongs to no payment.
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where OP_Nr = 4711 and Selected = 0 and SelectedPoint_Nr = 0 "
                                   "and SP_Del = 0").arg(items)), 1);
    // Leaves the item table empty, as the test found it.
    execute(QStringLiteral("delete from %1").arg(items));
}

INSTANTIATE_TEST_SUITE_P(BothSides, OpenItemSnapshotTest, testing::Values(AccountKind::Debtor, AccountKind::Creditor),
                         [](const testing::TestParamInfo<AccountKind>& info) {
                             // Gives readable test names, such as
                             // BothSides/OpenItemSnapshotTest.X/Debtor, instead of parameter
                             // indexes.
                             return info.param == AccountKind::Debtor ? std::string("Debtor") : std::string("Creditor");
                         });

}  // namespace
