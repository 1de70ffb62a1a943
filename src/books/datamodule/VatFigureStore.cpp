#include "books/datamodule/VatFigureStore.h"

#include "platform/db/TransactionGuard.h"

namespace books {

using platform::Money;

namespace {

// The saldo method's rates beside its figures.
const QStringList kSaldoRateColumns{QStringLiteral("Satz1"), QStringLiteral("Satz2"), QStringLiteral("SatzBezug")};

QString insertSql(const QString& table, const std::vector<int>& figures, const QStringList& extraColumns)
{
    QStringList columns;
    QStringList values;
    for (int figure : figures) {
        columns << QStringLiteral("Ziffer%1").arg(figure);
        values << QStringLiteral(":Ziffer%1").arg(figure);
    }
    for (const QString& column : extraColumns) {
        columns << column;
        values << QLatin1Char(':') + column;
    }
    return QStringLiteral("Insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                 values.join(QStringLiteral(", ")));
}

}  // namespace

const std::vector<int>& VatFigureStore::resultFigures(Method method)
{
    static const std::vector<int> effektiv{200,  205,  220,  221,  225,  230,  235, 280, 289, 299, 302, 303, 312,
                                           313,  342,  343,  382,  383,  399,  3025, 3035, 3125, 3135, 3425, 3435,
                                           3825, 3835, 400,  405,  410,  415,  420, 479, 500, 510, 900, 910};
    static const std::vector<int> saldo{200, 220, 221,  225,  230,  235, 280, 289, 299, 321, 331, 383,
                                        3215, 3315, 3835, 399, 470, 471, 479, 500, 510, 900, 910};
    return method == Method::Effektiv ? effektiv : saldo;
}

VatFigureStore::VatFigureStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryKennziffern(connection, QStringLiteral("Select Kennziffer from Kennziffern"))
    , QryKennziffern2(connection, QStringLiteral("Select Kennziffer from Kennziffern2"))
    , QryFigureAccounts(connection, QStringLiteral(
          "Select Konto_Nr, Kennzahl, Spalten_Nr from Konto where Konto_Nr <> 0 and Kennzahl <> '' and Kennzahl <> '0'"))
    , QrySumAccounts(connection, QStringLiteral(
          "Select Konto_Nr, sum(SHBasis), sum(iif(Text1 = :Eroeffnung, SHBasis, 0)) from KontoPosition"
          " where BelegDatum >= :Von and BelegDatum <= :Bis group by Konto_Nr"))
    , DeleteKennziffernWert(connection, QStringLiteral("Delete from Kennziffern_Wert"))
    , DeleteKennziffernWert2(connection, QStringLiteral("Delete from Kennziffern_Wert2"))
    , InsertKennziffernWert(connection, insertSql(QStringLiteral("Kennziffern_Wert"), resultFigures(Method::Effektiv), {}))
    , InsertKennziffernWert2(connection, insertSql(QStringLiteral("Kennziffern_Wert2"), resultFigures(Method::Saldo),
                                                   kSaldoRateColumns))
    , UpdateMwStTitle(connection, QStringLiteral("Update Buchhaltung set MwStTitle = :MwStTitle"))
{
}

QStringList VatFigureStore::catalogue(Method method)
{
    platform::db::Statement& query = method == Method::Effektiv ? QryKennziffern : QryKennziffern2;
    QStringList figures;
    query.execute();
    while (query.next())
        figures << query.getString(0).trimmed();
    return figures;
}

std::map<int, Money> VatFigureStore::sums(const QDate& von, const QDate& bis)
{
    struct FigureAccount {
        int figure;
        bool balance;
    };
    std::map<int, FigureAccount> accounts;
    QryFigureAccounts.execute();
    while (QryFigureAccounts.next()) {
        bool number = false;
        const int figure = QryFigureAccounts.getString(1).trimmed().toInt(&number);
        const auto spalte = QryFigureAccounts.getInt(2);
        if (number && figure != 0)
            accounts[static_cast<int>(QryFigureAccounts.getInt(0))] = {figure, spalte == 1 || spalte == 2};
    }
    // Summed per account by date alone, the way the ledger's period reads go; the accounts'
    // figures are matched here.
    std::map<int, Money> sums;
    QrySumAccounts.setDate(QStringLiteral("Von"), von)
        .setDate(QStringLiteral("Bis"), bis)
        .setString(QStringLiteral("Eroeffnung"), QStringLiteral("Eröffnung"))
        .execute();
    while (QrySumAccounts.next()) {
        const auto account = accounts.find(static_cast<int>(QrySumAccounts.getInt(0)));
        if (account == accounts.end())
            continue;
        Money sum = QrySumAccounts.getMoney(1);
        if (account->second.balance)
            sum -= QrySumAccounts.getMoney(2);
        sums[account->second.figure] += sum;
    }
    return sums;
}

void VatFigureStore::write(Method method, const std::map<int, Money>& figures, const QString& title,
                           const std::map<QString, Money>& rates)
{
    const bool effektiv = method == Method::Effektiv;
    platform::db::Statement& insert = effektiv ? InsertKennziffernWert : InsertKennziffernWert2;
    for (int figure : resultFigures(method)) {
        const auto found = figures.find(figure);
        insert.setMoney(QStringLiteral("Ziffer%1").arg(figure), found == figures.end() ? Money() : found->second);
    }
    if (!effektiv)
        for (const QString& column : kSaldoRateColumns) {
            const auto found = rates.find(column);
            insert.setMoney(column, found == rates.end() ? Money() : found->second);
        }
    platform::db::TransactionGuard transaction(connection_);
    (effektiv ? DeleteKennziffernWert : DeleteKennziffernWert2).execute();
    insert.execute();
    UpdateMwStTitle.setString(QStringLiteral("MwStTitle"), title).execute();
    transaction.commit();
}

}  // namespace books
