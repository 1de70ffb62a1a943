#include "books/partners/PartnerWriter.h"

#include "books/ColumnClass.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QStringList>

namespace books {

namespace {

using platform::db::Statement;

// The table names of each side: fixed here, never from input.
struct SideTables {
    QString partners, number, openItems;
};

SideTables tablesOf(AccountKind side)
{
    if (side == AccountKind::Creditor)
        return {QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr"), QStringLiteral("Kreditoren_OP")};
    return {QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr"), QStringLiteral("Debitoren_OP")};
}

const QStringList& commonColumns()
{
    static const QStringList columns{
        QStringLiteral("Anrede"), QStringLiteral("Vorname"), QStringLiteral("Name"), QStringLiteral("VName"),
        QStringLiteral("Zusatz"), QStringLiteral("Ansprechpartner"), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
        QStringLiteral("Ort"), QStringLiteral("Land"), QStringLiteral("Waehrung"), QStringLiteral("EMail"),
        QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("Bank"), QStringLiteral("BankKonto_Nr"),
        QStringLiteral("PostKonto"), QStringLiteral("SWIFT"), QStringLiteral("IBAN"), QStringLiteral("BankLand"),
        QStringLiteral("MahnenNach"), QStringLiteral("SkontoTage"), QStringLiteral("SkontoSatz")};
    return columns;
}

QStringList columnsOf(AccountKind side)
{
    QStringList columns = commonColumns();
    if (side == AccountKind::Debtor)
        columns << QStringLiteral("A_Prozent") << QStringLiteral("MahnStop");
    return columns;
}

void bind(Statement& statement, AccountKind side, const PartnerRecord& r)
{
    const std::pair<const char*, const QString*> texts[] = {
        {"Anrede", &r.Anrede}, {"Vorname", &r.Vorname}, {"Name", &r.Name}, {"VName", &r.VName},
        {"Zusatz", &r.Zusatz}, {"Ansprechpartner", &r.Ansprechpartner}, {"Strasse", &r.Strasse}, {"PLZ", &r.PLZ},
        {"Ort", &r.Ort}, {"Land", &r.Land}, {"Waehrung", &r.Waehrung}, {"EMail", &r.EMail}, {"Tel", &r.Tel},
        {"Fax", &r.Fax}, {"Bank", &r.Bank}, {"BankKonto_Nr", &r.BankKonto_Nr}, {"PostKonto", &r.PostKonto},
        {"SWIFT", &r.SWIFT}, {"IBAN", &r.IBAN}, {"BankLand", &r.BankLand}};
    for (const auto& [name, value] : texts)
        statement.setString(QString::fromLatin1(name), *value);
    statement.setInt(QStringLiteral("MahnenNach"), r.MahnenNach)
        .setInt(QStringLiteral("SkontoTage"), r.SkontoTage)
        .setDouble(QStringLiteral("SkontoSatz"), r.SkontoSatz)
        .setInt(QStringLiteral("Nr"), r.Nr);
    if (side == AccountKind::Debtor) {
        if (r.A_Prozent)
            statement.setDouble(QStringLiteral("A_Prozent"), *r.A_Prozent);
        else
            statement.setNull(QStringLiteral("A_Prozent"));
        statement.setInt(QStringLiteral("MahnStop"), r.MahnStop);
    }
}

PartnerRecord readRecord(const Statement& s, AccountKind side)
{
    PartnerRecord r;
    r.Nr = static_cast<int>(s.getInt(0));
    QString* texts[] = {&r.Anrede, &r.Vorname, &r.Name, &r.VName, &r.Zusatz, &r.Ansprechpartner, &r.Strasse,
                        &r.PLZ, &r.Ort, &r.Land, &r.Waehrung, &r.EMail, &r.Tel, &r.Fax, &r.Bank, &r.BankKonto_Nr,
                        &r.PostKonto, &r.SWIFT, &r.IBAN, &r.BankLand};
    int column = 1;
    for (QString* text : texts)
        *text = s.getString(column++);
    r.MahnenNach = static_cast<int>(s.getInt(column++));
    r.SkontoTage = static_cast<int>(s.getInt(column++));
    r.SkontoSatz = s.getDouble(column++);
    if (side == AccountKind::Debtor) {
        if (!s.isNull(column))
            r.A_Prozent = s.getDouble(column);
        ++column;
        r.MahnStop = static_cast<int>(s.getInt(column));
    }
    return r;
}

QString foreignCurrencyOf(const PartnerRecord& record, const QString& baseCurrency)
{
    return record.Waehrung == baseCurrency || record.Waehrung.isEmpty() ? QStringLiteral("e") : record.Waehrung;
}

QString insertSql(AccountKind side)
{
    const SideTables t = tablesOf(side);
    const QStringList columns = columnsOf(side);
    QStringList parameters;
    for (const QString& column : columns)
        parameters << QLatin1Char(':') + column;
    return QStringLiteral("insert into %1 (%2, %3, StatusVerbuchen, StatusMahnen) values (:Nr, %4, :StatusVerbuchen, "
                          ":StatusMahnen)")
        .arg(t.partners, t.number, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}

QString updateSql(AccountKind side)
{
    const SideTables t = tablesOf(side);
    QStringList assignments;
    for (const QString& column : columnsOf(side))
        assignments << column + QStringLiteral(" = :") + column;
    return QStringLiteral("update %1 set %2 where %3 = :Nr").arg(t.partners, assignments.join(QStringLiteral(", ")), t.number);
}

// Whether the count the statement reads for the number is above 0.
bool anyRow(Statement& count, int nr)
{
    count.setInt(QStringLiteral("Nr"), nr).execute();
    count.next();
    const bool any = count.getInt(0) > 0;
    count.close();
    return any;
}

}  // namespace

PartnerWriter::SideStatements::SideStatements(platform::db::Connection& connection, AccountKind side)
    : readAll(connection, QStringLiteral("select %1, %2 from %3 order by %1")
                              .arg(tablesOf(side).number, columnsOf(side).join(QStringLiteral(", ")), tablesOf(side).partners))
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
    select.execute();
    const platform::db::ClosingRows closing(select);
    std::vector<PartnerRecord> rows;
    while (select.next())
        rows.push_back(readRecord(select, side));
    return rows;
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
    partner.setBlob(QStringLiteral("StatusVerbuchen"), icon).setBlob(QStringLiteral("StatusMahnen"), icon).execute();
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
    updateKonto_.setString(QStringLiteral("N"), record.Name)
        .setString(QStringLiteral("FW"), foreignCurrencyOf(record, baseCurrency))
        .setInt(QStringLiteral("K"), record.Nr)
        .setInt(QStringLiteral("Spalten_Nr"), toDatabase(ColumnClass::Personal))
        .execute();
    transaction.commit();
}

PartnerDeleteBlocker PartnerWriter::deleteBlocker(AccountKind side, int nr)
{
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
    return anyRow(statementsOf(side).countItems, nr) || anyRow(countLedger_, nr);
}

void PartnerWriter::remove(AccountKind side, int nr)
{
    platform::db::TransactionGuard transaction(connection_);
    deleteKonto_.setInt(QStringLiteral("Konto_Nr"), nr).setInt(QStringLiteral("S"), toDatabase(ColumnClass::Personal)).execute();
    statementsOf(side).remove.setInt(QStringLiteral("Nr"), nr).execute();
    transaction.commit();
}

}  // namespace books
