/*
 * Reads the debtor and creditor tables through column maps that are built once as function
 * statics, and finds a partner's open items by voucher. It also lists what is pending in
 * `CBuchung` or posted in `KontoPosition` for an account and voucher, and reads or writes the two
 * status icons of a partner. Every statement is prepared in the constructor and rebound on each
 * call. A call therefore reads its result before the same statement is used again.
 */
#include "books/datamodule/PartnerStore.h"

#include "books/datamodule/OpenItemColumns.h"
#include "platform/db/ColumnMap.h"

namespace books {
namespace {

// The partner's icons compared with one by the engine: the icon is handed over as bytes, since as
// a blob parameter it would be written as a blob of its own first, and read back each icon would
// cross the interface whole. The lengths are compared first, so that no longer blob is ever taken
// for a string.
constexpr int kComparedIconBytes = 32765;

// `%1` is the table, `%2` its number column and `%3` the byte cap. `:Length` and `:Icon` each
// appear twice but are bound once. Example: for a 1'000-byte icon, a partner whose `StatusMahnen`
// has 900 bytes fails on length alone.
QString iconsSql(const QString& table, const QString& key)
{
    return QStringLiteral("select 1 from %1 where %2 = :Nr and octet_length(StatusVerbuchen) = :Length "
                          "and octet_length(StatusMahnen) = :Length "
                          "and StatusVerbuchen = cast(:Icon as varchar(%3) character set octets) "
                          "and StatusMahnen = cast(:Icon as varchar(%3) character set octets)")
        .arg(table, key)
        .arg(kComparedIconBytes);
}

using platform::db::ColumnMap;
using platform::db::Statement;

// The columns both partner tables share, with the partner number column of the table.
ColumnMap<PartnerRow> partnerColumns(const char* numberColumn)
{
    // The number column comes first and maps to `Nr`, so rows of either table fill the same
    // `PartnerRow`.
    ColumnMap<PartnerRow> m;
    m.add(numberColumn, &PartnerRow::Nr)
        .add("Name", &PartnerRow::Name)
        .add("Waehrung", &PartnerRow::Waehrung)
        .add("SkontoTage", &PartnerRow::SkontoTage)
        .add("SkontoSatz", &PartnerRow::SkontoSatz)
        .add("MahnenNach", &PartnerRow::MahnenNach)
        .add("Count_SP", &PartnerRow::Count_SP)
        .add("Count_Mahnen", &PartnerRow::Count_Mahnen);
    return m;
}

const ColumnMap<PartnerRow>& debitorColumns()
{
    // Built once, on the first call. Only debtors add `A_Prozent`, `MahnStop` and `MahnStopBis`,
    // so creditor rows leave these fields as `PartnerRow` sets them.
    static const ColumnMap<PartnerRow> map = [] {
        ColumnMap<PartnerRow> m = partnerColumns("Debitor_Nr");
        m.add("A_Prozent", &PartnerRow::A_Prozent)
            .add("MahnStop", &PartnerRow::MahnStop)
            .add("MahnStopBis", &PartnerRow::MahnStopBis);
        return m;
    }();
    return map;
}

const ColumnMap<PartnerRow>& kreditorColumns()
{
    static const ColumnMap<PartnerRow> map = partnerColumns("Kreditor_Nr");
    return map;
}

std::vector<PartnerRow> readPartners(platform::db::Connection& connection, const ColumnMap<PartnerRow>& columns,
                                     const QString& table, const QString& order, AccountKind kind)
{
    // Table, select list and order are put into the text, not bound. They come only from the
    // literals of `readDebitoren` and `readKreditoren`.
    Statement select(connection, QStringLiteral("select %1 from %2 order by %3").arg(columns.selectList(), table, order));
    std::vector<PartnerRow> rows = columns.readAll(select);
    // No column holds the kind, so it is set on each row after reading.
    for (PartnerRow& row : rows)
        row.Kind = kind;
    return rows;
}

// An item found by partner and document: its key, date, open amount and letter.
const ColumnMap<OpenItemRow>& foundItemColumns(AccountKind side)
{
    // Only these four columns are read, so the other fields of an item returned by
    // `GetDOP`/`GetKOP` keep the defaults of `OpenItemRow`. Each side's map is built once from
    // that side's full column set.
    static const QStringList found{QStringLiteral("OP_Nr"), QStringLiteral("BelegDatum"), QStringLiteral("OffenerBetrag"),
                                   QStringLiteral("Status_Sign")};
    static const ColumnMap<OpenItemRow> debtor = openItemColumns(AccountKind::Debtor).only(found);
    static const ColumnMap<OpenItemRow> creditor = openItemColumns(AccountKind::Creditor).only(found);
    return side == AccountKind::Debtor ? debtor : creditor;
}

const ColumnMap<PendingOnAccountRow>& pendingColumns()
{
    static const ColumnMap<PendingOnAccountRow> map = [] {
        ColumnMap<PendingOnAccountRow> m;
        m.add("BelegDatum", &PendingOnAccountRow::BelegDatum)
            .add("OPBeleg_Nr", &PendingOnAccountRow::OPBeleg_Nr)
            .add("Text1", &PendingOnAccountRow::Text1)
            .add("BasisBetrag", &PendingOnAccountRow::BasisBetrag)
            .add("Betrag", &PendingOnAccountRow::Betrag);
        return m;
    }();
    return map;
}

const ColumnMap<LedgerOnAccountRow>& ledgerColumns()
{
    static const ColumnMap<LedgerOnAccountRow> map = [] {
        ColumnMap<LedgerOnAccountRow> m;
        m.add("BelegDatum", &LedgerOnAccountRow::BelegDatum)
            .add("Text1", &LedgerOnAccountRow::Text1)
            .add("SHBasis", &LedgerOnAccountRow::SHBasis)
            .add("SH", &LedgerOnAccountRow::SH)
            .add("KostenStelle_ID", &LedgerOnAccountRow::KostenStelle_ID);
        return m;
    }();
    return map;
}

}  // namespace

// The `CBuchung` query matches the account on either side, and the voucher as either `Beleg_Nr` or
// `OPBeleg_Nr`. The `KontoPosition` query compares the voucher with `Beleg_Nr` or
// `KOSTENSTELLE_ID`. Both sort by their booking number.
PartnerStore::PartnerStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryGetDOP(connection, QStringLiteral(
          "Select %1 from Debitoren_OP where Debitor_Nr = :DNr and Beleg = :Beleg")
                               .arg(foundItemColumns(AccountKind::Debtor).selectList()))
    , QryGetKOP(connection, QStringLiteral(
          "Select %1 from Kreditoren_OP where Kreditor_Nr = :KNr and Beleg = :Beleg")
                               .arg(foundItemColumns(AccountKind::Creditor).selectList()))
    , QryGetDebiKrediCBuchungfromBeleg(connection, QStringLiteral(
          "Select %1 from CBuchung "
          "where ((SollKonto_Nr = :Konto_Nr) or (HabenKonto_Nr = :Konto_Nr)) "
          "and ((Beleg_Nr = :Beleg_Nr) or (OPBeleg_Nr = :Beleg_Nr)) order by CBuchung_Nr asc").arg(pendingColumns().selectList()))
    , QryGetDebiKrediKPosFromBeleg(connection, QStringLiteral(
          "Select %1 from KontoPosition "
          "where (Konto_Nr = :Konto_Nr) and ((Beleg_Nr = :Beleg_Nr) or (KOSTENSTELLE_ID = :Beleg_Nr)) "
          "order by Buchung_Nr asc").arg(ledgerColumns().selectList()))
    , setDebitorVerbuchen_(connection, QStringLiteral("update Debitoren set StatusVerbuchen = :Icon where Debitor_Nr = :Nr"))
    , setDebitorMahnen_(connection, QStringLiteral("update Debitoren set StatusMahnen = :Icon where Debitor_Nr = :Nr"))
    , setKreditorVerbuchen_(connection, QStringLiteral("update Kreditoren set StatusVerbuchen = :Icon where Kreditor_Nr = :Nr"))
    , setKreditorMahnen_(connection, QStringLiteral("update Kreditoren set StatusMahnen = :Icon where Kreditor_Nr = :Nr"))
    , debitorIcons_(connection, iconsSql(QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr")))
    , kreditorIcons_(connection, iconsSql(QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr")))
{
}

bool PartnerStore::hasStatusIcons(AccountKind kind, int partnerNr, const QByteArray& icon)
{
    // A longer icon is never compared here: the partner's icons are then set again.
    if (icon.size() > kComparedIconBytes)
        return false;
    // The same prepared statement serves every call for a side. Partner, length and icon are
    // rebound each time.
    Statement& select = kind == AccountKind::Debtor ? debitorIcons_ : kreditorIcons_;
    select.setInt(QStringLiteral("Nr"), partnerNr)
        .setInt(QStringLiteral("Length"), icon.size())
        .setBlob(QStringLiteral("Icon"), icon)
        .execute();
    // True as soon as one row matched, that is, when the partner's two icons both have the given
    // length and bytes.
    const platform::db::ClosingRows closing(select);
    return select.next();
}

// Two statements per side let either icon be set alone. An empty optional skips its update, and an
// update that finds no partner row changes nothing.
void PartnerStore::setStatusIcons(AccountKind kind, int partnerNr, const std::optional<QByteArray>& statusVerbuchen,
                                  const std::optional<QByteArray>& statusMahnen)
{
    const bool debtor = kind == AccountKind::Debtor;
    const auto set = [partnerNr](Statement& statement, const std::optional<QByteArray>& icon) {
        if (icon)
            statement.setBlob(QStringLiteral("Icon"), *icon).setInt(QStringLiteral("Nr"), partnerNr).execute();
    };
    set(debtor ? setDebitorVerbuchen_ : setKreditorVerbuchen_, statusVerbuchen);
    set(debtor ? setDebitorMahnen_ : setKreditorMahnen_, statusMahnen);
}

std::vector<PartnerRow> PartnerStore::readDebitoren()
{
    return readPartners(connection_, debitorColumns(), QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr"),
                        AccountKind::Debtor);
}

std::vector<PartnerRow> PartnerStore::readKreditoren()
{
    return readPartners(connection_, kreditorColumns(), QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr"),
                        AccountKind::Creditor);
}

// Shared by `GetDOP` and `GetKOP`, which differ only in statement, side and the partner
// parameter's name (`DNr` or `KNr`). Every matching item is returned, so the result may be empty
// or hold several items of one voucher.
std::vector<OpenItemRow> PartnerStore::readOpenItems(AccountKind side, Statement& statement,
                                                     const QString& partnerParameter, int partnerNr, const QString& beleg)
{
    statement.setInt(partnerParameter, partnerNr).setString(QStringLiteral("Beleg"), beleg);
    return foundItemColumns(side).readAll(statement);
}

std::vector<OpenItemRow> PartnerStore::GetDOP(int debitorNr, const QString& beleg)
{
    return readOpenItems(AccountKind::Debtor, QryGetDOP, QStringLiteral("DNr"), debitorNr, beleg);
}

std::vector<OpenItemRow> PartnerStore::GetKOP(int kreditorNr, const QString& beleg)
{
    return readOpenItems(AccountKind::Creditor, QryGetKOP, QStringLiteral("KNr"), kreditorNr, beleg);
}

std::vector<PendingOnAccountRow> PartnerStore::GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr)
{
    // The voucher is bound once to `:Beleg_Nr`, which the query compares with two columns.
    QryGetDebiKrediCBuchungfromBeleg.setInt(QStringLiteral("Konto_Nr"), kontoNr).setString(QStringLiteral("Beleg_Nr"), belegNr);
    return pendingColumns().readAll(QryGetDebiKrediCBuchungfromBeleg);
}

std::vector<LedgerOnAccountRow> PartnerStore::GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr)
{
    QryGetDebiKrediKPosFromBeleg.setInt(QStringLiteral("Konto_Nr"), kontoNr).setString(QStringLiteral("Beleg_Nr"), belegNr);
    return ledgerColumns().readAll(QryGetDebiKrediKPosFromBeleg);
}

}  // namespace books
