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

}  // namespace

PartnerWriter::PartnerWriter(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<PartnerRecord> PartnerWriter::readAll(AccountKind side)
{
    const SideTables t = tablesOf(side);
    Statement select(connection_, QStringLiteral("select %1, %2 from %3 order by %1")
                                      .arg(t.number, columnsOf(side).join(QStringLiteral(", ")), t.partners));
    select.execute();
    std::vector<PartnerRecord> rows;
    while (select.next())
        rows.push_back(readRecord(select, side));
    return rows;
}

bool PartnerWriter::partnerExists(AccountKind side, int nr)
{
    const SideTables t = tablesOf(side);
    Statement qry(connection_, QStringLiteral("select %1 from %2 where %1 = :Nr").arg(t.number, t.partners));
    qry.setInt(QStringLiteral("Nr"), nr).execute();
    const bool found = qry.next();
    qry.close();
    return found;
}

bool PartnerWriter::kontoNumberTaken(int nr)
{
    Statement qry(connection_, QStringLiteral("select count(*) from Konto where Konto_Nr = :Nr"));
    qry.setInt(QStringLiteral("Nr"), nr).execute();
    qry.next();
    const bool taken = qry.getInt(0) > 0;
    qry.close();
    return taken;
}

int PartnerWriter::highestPartnerNr(AccountKind side)
{
    const SideTables t = tablesOf(side);
    Statement qry(connection_, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(t.number, t.partners));
    qry.execute();
    qry.next();
    const int highest = static_cast<int>(qry.getInt(0));
    qry.close();
    return highest;
}

void PartnerWriter::insert(AccountKind side, const PartnerRecord& record, const QByteArray& icon,
                           const QString& baseCurrency)
{
    const SideTables t = tablesOf(side);
    const QStringList columns = columnsOf(side);
    QStringList parameters;
    for (const QString& column : columns)
        parameters << QLatin1Char(':') + column;
    platform::db::TransactionGuard transaction(connection_);
    Statement partner(connection_,
                      QStringLiteral("insert into %1 (%2, %3, StatusVerbuchen, StatusMahnen) values (:Nr, %4, "
                                     ":StatusVerbuchen, :StatusMahnen)")
                          .arg(t.partners, t.number, columns.join(QStringLiteral(", ")),
                               parameters.join(QStringLiteral(", "))));
    bind(partner, side, record);
    partner.setBlob(QStringLiteral("StatusVerbuchen"), icon).setBlob(QStringLiteral("StatusMahnen"), icon).execute();
    Statement konto(connection_, QStringLiteral("insert into Konto (Spalten_Nr, Konto_Nr, Name, Fremdwaehrung) "
                                                "values (:Spalten_Nr, :Konto_Nr, :Name, :Fremdwaehrung)"));
    konto.setInt(QStringLiteral("Spalten_Nr"), toDatabase(ColumnClass::Personal))
        .setInt(QStringLiteral("Konto_Nr"), record.Nr)
        .setString(QStringLiteral("Name"), record.Name)
        .setString(QStringLiteral("Fremdwaehrung"), foreignCurrencyOf(record, baseCurrency))
        .execute();
    transaction.commit();
}

void PartnerWriter::update(AccountKind side, const PartnerRecord& record, const QString& baseCurrency)
{
    const SideTables t = tablesOf(side);
    QStringList assignments;
    for (const QString& column : columnsOf(side))
        assignments << column + QStringLiteral(" = :") + column;
    platform::db::TransactionGuard transaction(connection_);
    Statement partner(connection_, QStringLiteral("update %1 set %2 where %3 = :Nr")
                                       .arg(t.partners, assignments.join(QStringLiteral(", ")), t.number));
    bind(partner, side, record);
    partner.execute();
    // qryUpdateDebitorKonto / qryUpdateKreditorKonto, with the currency rule of the entry.
    Statement konto(connection_, QStringLiteral("update Konto set Name = :N, Fremdwaehrung = :FW "
                                                "where Konto_Nr = :K and Spalten_Nr = :Spalten_Nr"));
    konto.setString(QStringLiteral("N"), record.Name)
        .setString(QStringLiteral("FW"), foreignCurrencyOf(record, baseCurrency))
        .setInt(QStringLiteral("K"), record.Nr)
        .setInt(QStringLiteral("Spalten_Nr"), toDatabase(ColumnClass::Personal))
        .execute();
    transaction.commit();
}

namespace {

bool anyRow(platform::db::Connection& connection, const QString& sql, int nr)
{
    Statement qry(connection, sql);
    qry.setInt(QStringLiteral("Nr"), nr).execute();
    qry.next();
    const bool any = qry.getInt(0) > 0;
    qry.close();
    return any;
}

}  // namespace

PartnerDeleteBlocker PartnerWriter::deleteBlocker(AccountKind side, int nr)
{
    const SideTables t = tablesOf(side);
    // QryCountDOP / QryCountKOP
    if (anyRow(connection_, QStringLiteral("select count(OP_Nr) from %1 where %2 = :Nr").arg(t.openItems, t.number), nr))
        return PartnerDeleteBlocker::OpenItems;
    if (anyRow(connection_, QStringLiteral("select count(*) from KontoPosition where Konto_Nr = :Nr"), nr))
        return PartnerDeleteBlocker::LedgerRows;
    if (anyRow(connection_, QStringLiteral("select count(*) from Konto where Konto_Nr = :Nr and Saldo <> 0"), nr))
        return PartnerDeleteBlocker::Balance;
    if (anyRow(connection_,
               QStringLiteral("select count(*) from CBuchung where SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr"), nr))
        return PartnerDeleteBlocker::PendingBookings;
    return PartnerDeleteBlocker::None;
}

bool PartnerWriter::hasBookings(AccountKind side, int nr)
{
    const PartnerDeleteBlocker blocker = deleteBlocker(side, nr);
    return blocker == PartnerDeleteBlocker::OpenItems || blocker == PartnerDeleteBlocker::LedgerRows;
}

void PartnerWriter::remove(AccountKind side, int nr)
{
    const SideTables t = tablesOf(side);
    platform::db::TransactionGuard transaction(connection_);
    // QryDeleteConto, limited to the personal account.
    Statement konto(connection_, QStringLiteral("delete from Konto where Konto_Nr = :Konto_Nr and Spalten_Nr = :S"));
    konto.setInt(QStringLiteral("Konto_Nr"), nr).setInt(QStringLiteral("S"), toDatabase(ColumnClass::Personal)).execute();
    Statement partner(connection_, QStringLiteral("delete from %1 where %2 = :Nr").arg(t.partners, t.number));
    partner.setInt(QStringLiteral("Nr"), nr).execute();
    transaction.commit();
}

}  // namespace books
