/*
 * Writes debtors and creditors together with each partner's personal account in `Konto`, through
 * statements prepared once in the constructor for each side and reused on every call. All
 * statements take their column lists from one `ColumnMap` per side, so reads, inserts and updates
 * name the same columns. Insert and update write the partner row and its `Konto` row under one
 * transaction guard and commit both together; `remove` deletes the `Konto` row first, then the
 * partner. `deleteBlocker` gives a caller the reason a partner may not be deleted before `remove`
 * is called, since `remove` itself checks nothing.
 */
#include "books/partners/PartnerWriter.h"

#include "books/ColumnClass.h"
#include "books/partners/PartnerColumns.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QStringList>

namespace books {

namespace {

using platform::db::Statement;

// The table names of each side: fixed here, never from input.
struct SideTables {
    // The partner table, its number column and its open-item table.
    QString partners, number, openItems;
};

SideTables tablesOf(AccountKind side)
{
    if (side == AccountKind::Creditor)
        return {QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr"), QStringLiteral("Kreditoren_OP")};
    // Any side other than Creditor gets the debtor tables.
    return {QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr"), QStringLiteral("Debitoren_OP")};
}

// The columns of a partner besides its number, the one list that reads, inserts and updates use.
platform::db::ColumnMap<PartnerRecord> makeFieldColumns(AccountKind side)
{
    platform::db::ColumnMap<PartnerRecord> m;
    m.add("Anrede", &PartnerRecord::Anrede)
        .add("Vorname", &PartnerRecord::Vorname)
        .add("Name", &PartnerRecord::Name)
        .add("VName", &PartnerRecord::VName)
        .add("Zusatz", &PartnerRecord::Zusatz)
        .add("Ansprechpartner", &PartnerRecord::Ansprechpartner)
        .add("Strasse", &PartnerRecord::Strasse)
        .add("PLZ", &PartnerRecord::PLZ)
        .add("Ort", &PartnerRecord::Ort)
        .add("Land", &PartnerRecord::Land)
        .add("Waehrung", &PartnerRecord::Waehrung)
        .add("EMail", &PartnerRecord::EMail)
        .add("Tel", &PartnerRecord::Tel)
        .add("Fax", &PartnerRecord::Fax)
        .add("Bank", &PartnerRecord::Bank)
        .add("BankKonto_Nr", &PartnerRecord::BankKonto_Nr)
        .add("PostKonto", &PartnerRecord::PostKonto)
        .add("SWIFT", &PartnerRecord::SWIFT)
        .add("IBAN", &PartnerRecord::IBAN)
        .add("BankLand", &PartnerRecord::BankLand)
        .add("MahnenNach", &PartnerRecord::MahnenNach)
        .add("SkontoTage", &PartnerRecord::SkontoTage)
        .add("SkontoSatz", &PartnerRecord::SkontoSatz);
    // The debtor-only columns come last and are added only for debtors, so no creditor statement
    // names them.
    if (side == AccountKind::Debtor)
        m.add("A_Prozent", &PartnerRecord::A_Prozent).add("MahnStop", &PartnerRecord::MahnStop);
    return m;
}

const platform::db::ColumnMap<PartnerRecord>& fieldColumns(AccountKind side)
{
    // Both maps are built once, on the first call, and shared by every statement built from them.
    static const auto debtor = makeFieldColumns(AccountKind::Debtor);
    static const auto creditor = makeFieldColumns(AccountKind::Creditor);
    return side == AccountKind::Creditor ? creditor : debtor;
}

void bind(Statement& statement, AccountKind side, const PartnerRecord& r)
{
    fieldColumns(side).bind(statement, r);
    // The number is bound apart from the field columns, because those leave it out; insert and
    // update both name it `:Nr`.
    statement.setInt(QStringLiteral("Nr"), r.Nr);
}

QString foreignCurrencyOf(const PartnerRecord& record, const QString& baseCurrency)
{
    // 'e' stands for the base currency: with CHF as base, a partner in CHF or with no currency
    // gets "e", one in EUR gets "EUR".
    return record.Waehrung == baseCurrency || record.Waehrung.isEmpty() ? QStringLiteral("e") : record.Waehrung;
}

QString insertSql(AccountKind side)
{
    const SideTables t = tablesOf(side);
    const QStringList columns = fieldColumns(side).columnNames();
    // For debtors this gives "insert into Debitoren (Debitor_Nr, Anrede, ..., StatusVerbuchen,
    // StatusMahnen) values (:Nr, :Anrede, ..., :StatusVerbuchen, :StatusMahnen)": the join with ",
    // :" plus the leading ':' makes each placeholder carry its column's name.
    return QStringLiteral("insert into %1 (%2, %3, StatusVerbuchen, StatusMahnen) values (:Nr, :%4, :StatusVerbuchen, "
                          ":StatusMahnen)")
        .arg(t.partners, t.number, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

QString updateSql(AccountKind side)
{
    const SideTables t = tablesOf(side);
    return fieldColumns(side).updateSql(t.partners, QStringLiteral("where %1 = :Nr").arg(t.number));
}

// Whether the count the statement reads for the number is above 0.
bool anyRow(Statement& count, int nr)
{
    // The statement is closed after its one row is read, so the same prepared statement can run
    // again on the next call.
    count.setInt(QStringLiteral("Nr"), nr).execute();
    count.next();
    const bool any = count.getInt(0) > 0;
    count.close();
    return any;
}

}  // namespace

const platform::db::ColumnMap<PartnerRecord>& partnerRecordColumns(AccountKind side)
{
    // The number column is first and the field columns follow in their order, so every read built
    // on this map starts with the number.
    const auto make = [](AccountKind side) {
        platform::db::ColumnMap<PartnerRecord> m;
        m.add(side == AccountKind::Creditor ? "Kreditor_Nr" : "Debitor_Nr", &PartnerRecord::Nr);
        for (const auto& column : fieldColumns(side).columns())
            m.addColumn(column);
        return m;
    };
    static const auto debtor = make(AccountKind::Debtor);
    static const auto creditor = make(AccountKind::Creditor);
    return side == AccountKind::Creditor ? creditor : debtor;
}

// Each side's statements are prepared once; all the table and column names come from `tablesOf`.
PartnerWriter::SideStatements::SideStatements(platform::db::Connection& connection, AccountKind side)
    : readAll(connection, QStringLiteral("select %1 from %2 order by %3")
                              .arg(partnerRecordColumns(side).selectList(), tablesOf(side).partners, tablesOf(side).number))
    , exists(connection, QStringLiteral("select count(*) from %2 where %1 = :Nr").arg(tablesOf(side).number, tablesOf(side).partners))
    , highest(connection, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(tablesOf(side).number, tablesOf(side).partners))
    , insert(connection, insertSql(side))
    , update(connection, updateSql(side))
    , remove(connection, QStringLiteral("delete from %1 where %2 = :Nr").arg(tablesOf(side).partners, tablesOf(side).number))
    // QryCountDOP / QryCountKOP
    , countItems(connection, QStringLiteral("select count(OP_Nr) from %1 where %2 = :Nr")
                                 .arg(tablesOf(side).openItems, tablesOf(side).number))
{
}

PartnerWriter::PartnerWriter(platform::db::Connection& connection)
    : connection_(connection)
    , debtors_(connection, AccountKind::Debtor)
    , creditors_(connection, AccountKind::Creditor)
    , kontoTaken_(connection, QStringLiteral("select count(*) from Konto where Konto_Nr = :Nr"))
    , insertKonto_(connection, QStringLiteral("insert into Konto (Spalten_Nr, Konto_Nr, Name, Fremdwaehrung) "
                                              "values (:Spalten_Nr, :Konto_Nr, :Name, :Fremdwaehrung)"))
    // qryUpdateDebitorKonto / qryUpdateKreditorKonto, with the currency rule of the entry.
    , updateKonto_(connection, QStringLiteral("update Konto set Name = :N, Fremdwaehrung = :FW "
                                              "where Konto_Nr = :K and Spalten_Nr = :Spalten_Nr"))
    // QryDeleteConto, limited to the personal account.
    , deleteKonto_(connection, QStringLiteral("delete from Konto where Konto_Nr = :Konto_Nr and Spalten_Nr = :S"))
    , countLedger_(connection, QStringLiteral("select count(*) from KontoPosition where Konto_Nr = :Nr"))
    , countBalance_(connection, QStringLiteral("select count(*) from Konto where Konto_Nr = :Nr and Saldo <> 0"))
    , countPending_(connection,
                    QStringLiteral("select count(*) from CBuchung where SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr"))
{
}

PartnerWriter::SideStatements& PartnerWriter::statementsOf(AccountKind side)
{
    return side == AccountKind::Creditor ? creditors_ : debtors_;
}

std::vector<PartnerRecord> PartnerWriter::readAll(AccountKind side)
{
    Statement& select = statementsOf(side).readAll;
    const platform::db::ClosingRows closing(select);
    return partnerRecordColumns(side).readAll(select);
}

bool PartnerWriter::partnerExists(AccountKind side, int nr)
{
    return anyRow(statementsOf(side).exists, nr);
}

bool PartnerWriter::kontoNumberTaken(int nr)
{
    return anyRow(kontoTaken_, nr);
}

int PartnerWriter::highestPartnerNr(AccountKind side)
{
    Statement& qry = statementsOf(side).highest;
    qry.execute();
    qry.next();
    // `coalesce` makes an empty table give 0, so the highest number is then 0.
    const int highest = static_cast<int>(qry.getInt(0));
    qry.close();
    return highest;
}

void PartnerWriter::insert(AccountKind side, const PartnerRecord& record, const QByteArray& icon,
                           const QString& baseCurrency)
{
    platform::db::TransactionGuard transaction(connection_, platform::db::Isolation::ReadCommitted,
                                               platform::db::Nesting::Savepoint);
    Statement& partner = statementsOf(side).insert;
    bind(partner, side, record);
    // The same icon is stored in both status columns of a new partner.
    partner.setBlob(QStringLiteral("StatusVerbuchen"), icon).setBlob(QStringLiteral("StatusMahnen"), icon).execute();
    // The personal account takes the partner's number as its `Konto_Nr`, so a partner number must
    // not already name an account (`kontoNumberTaken` tells).
    insertKonto_.setInt(QStringLiteral("Spalten_Nr"), toDatabase(ColumnClass::Personal))
        .setInt(QStringLiteral("Konto_Nr"), record.Nr)
        .setString(QStringLiteral("Name"), record.Name)
        .setString(QStringLiteral("Fremdwaehrung"), foreignCurrencyOf(record, baseCurrency))
        .execute();
    transaction.commit();
}

void PartnerWriter::update(AccountKind side, const PartnerRecord& record, const QString& baseCurrency)
{
    platform::db::TransactionGuard transaction(connection_, platform::db::Isolation::ReadCommitted,
                                               platform::db::Nesting::Savepoint);
    Statement& partner = statementsOf(side).update;
    bind(partner, side, record);
    partner.execute();
    // Limited to the personal column class, so a chart account with the same number is left alone.
    updateKonto_.setString(QStringLiteral("N"), record.Name)
        .setString(QStringLiteral("FW"), foreignCurrencyOf(record, baseCurrency))
        .setInt(QStringLiteral("K"), record.Nr)
        .setInt(QStringLiteral("Spalten_Nr"), toDatabase(ColumnClass::Personal))
        .execute();
    transaction.commit();
}

PartnerDeleteBlocker PartnerWriter::deleteBlocker(AccountKind side, int nr)
{
    // The first obstacle found is returned, in this order: open items, ledger rows, a non-zero
    // balance on any account of that number, pending bookings in `CBuchung` on either side.
    if (anyRow(statementsOf(side).countItems, nr))
        return PartnerDeleteBlocker::OpenItems;
    if (anyRow(countLedger_, nr))
        return PartnerDeleteBlocker::LedgerRows;
    if (anyRow(countBalance_, nr))
        return PartnerDeleteBlocker::Balance;
    if (anyRow(countPending_, nr))
        return PartnerDeleteBlocker::PendingBookings;
    return PartnerDeleteBlocker::None;
}

bool PartnerWriter::hasBookings(AccountKind side, int nr)
{
    // Only open items and ledger rows count here; a balance or pending bookings do not.
    return anyRow(statementsOf(side).countItems, nr) || anyRow(countLedger_, nr);
}

void PartnerWriter::remove(AccountKind side, int nr)
{
    // Runs under the guard's default settings, unlike the savepoint that insert and update use.
    platform::db::TransactionGuard transaction(connection_);
    // Only the personal `Konto` row of that number is deleted, and `remove` does not consult
    // `deleteBlocker` first.
    deleteKonto_.setInt(QStringLiteral("Konto_Nr"), nr).setInt(QStringLiteral("S"), toDatabase(ColumnClass::Personal)).execute();
    statementsOf(side).remove.setInt(QStringLiteral("Nr"), nr).execute();
    transaction.commit();
}

}  // namespace books
