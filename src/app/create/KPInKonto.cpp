#include "app/create/KPInKonto.h"

#include "books/ChartType.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <optional>

namespace app {

int KPInKonto(platform::db::Connection& connection, books::ChartType chartType, bool ustFrei)
{
    const std::optional<books::ChartTables> tables = books::chartTables(chartType);
    if (!tables)
        throw platform::db::DbError(
            QStringLiteral("Zum Kontenplan %1 gibt es keine Vorlage.").arg(books::toDatabase(chartType)));

    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement existing(connection, QStringLiteral("select first 1 1 from Konto"));
    existing.execute();
    if (existing.next()) {
        existing.close();
        transaction.commit();
        return 0;
    }
    platform::db::Statement copy(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
        "Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt_Satz) "
        "select Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
        "Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt from %1 "
        "where cast(:UStFrei as integer) = 0 or coalesce(MwSt_Konto, '') not in ('V', 'M') "
        "order by Spalten_Nr, Konto_Nr").arg(tables->chartTemplate));
    copy.setBool(QStringLiteral("UStFrei"), ustFrei).execute();
    const int copied = static_cast<int>(copy.rowsAffected());
    transaction.commit();
    return copied;
}

}  // namespace app
