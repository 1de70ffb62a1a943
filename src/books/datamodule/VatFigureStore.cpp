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
    , QrySumFigures(connection, QStringLiteral(
          "Select k.Kennzahl, sum(p.SHBasis) from KontoPosition p join Konto k on k.Konto_Nr = p.Konto_Nr"
          " where p.BelegDatum >= :Von and p.BelegDatum <= :Bis"
          " and not (k.Spalten_Nr in (1, 2) and p.Text1 = :Eroeffnung)"
          " group by k.Kennzahl"))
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
    std::map<int, Money> sums;
    QrySumFigures.setDate(QStringLiteral("Von"), von)
        .setDate(QStringLiteral("Bis"), bis)
        .setString(QStringLiteral("Eroeffnung"), QStringLiteral("Eröffnung"))
        .execute();
    while (QrySumFigures.next()) {
        bool number = false;
        const int figure = QrySumFigures.getString(0).trimmed().toInt(&number);
        if (number && figure != 0 && !QrySumFigures.isNull(1))
            sums[figure] += QrySumFigures.getMoney(1);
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
