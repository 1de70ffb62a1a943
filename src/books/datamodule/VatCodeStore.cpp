#include "books/datamodule/VatCodeStore.h"

#include "platform/db/ColumnMap.h"
#include "platform/db/Statement.h"

namespace books {
namespace {

using platform::db::ColumnMap;
using platform::db::Statement;

const ColumnMap<MwStRow>& mwStColumns()
{
    static const ColumnMap<MwStRow> map = [] {
        ColumnMap<MwStRow> m;
        m.add("Code", &MwStRow::Code)
            .add("Beschreibung", &MwStRow::Beschreibung)
            .add("MwSt_Prozent", &MwStRow::MwSt_Prozent)
            .add("Vorsteuer_Konto_Nr", &MwStRow::Vorsteuer_Konto_Nr)
            .add("Vorsteuer_Konto_Name", &MwStRow::Vorsteuer_Konto_Name)
            .add("USt_Konto_Nr", &MwStRow::USt_Konto_Nr)
            .add("USt_Konto_Name", &MwStRow::USt_Konto_Name)
            .add("NaS_Prozent", &MwStRow::NaS_Prozent)
            .add("NaS_Konto_Nr", &MwStRow::NaS_Konto_Nr)
            .add("NaS_Konto_Name", &MwStRow::NaS_Konto_Name)
            .add("Netto", &MwStRow::Netto)
            .add("Skonto", &MwStRow::Skonto)
            .add("Ab", &MwStRow::Ab)
            .add("MwSt_Prozent_Neu", &MwStRow::MwSt_Prozent_Neu)
            .add("Beschreibung_Neu", &MwStRow::Beschreibung_Neu)
            .add("Vorsteuer_Konto_Nr_Neu", &MwStRow::Vorsteuer_Konto_Nr_Neu)
            .add("Vorsteuer_Konto_Neu_Name", &MwStRow::Vorsteuer_Konto_Neu_Name)
            .add("USt_Konto_Nr_Neu", &MwStRow::USt_Konto_Nr_Neu)
            .add("USt_Konto_Neu_Name", &MwStRow::USt_Konto_Neu_Name);
        return m;
    }();
    return map;
}

}  // namespace

std::vector<MwStRow> VatCodeStore::readMwSt(ChartType chartType)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return {};
    Statement select(connection_, QStringLiteral("select %1 from %2").arg(mwStColumns().selectList(), tables->vatCodes));
    return mwStColumns().readAll(select);
}

bool VatCodeStore::updateMwSt(ChartType chartType, const MwStRow& row)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return false;
    Statement update(connection_, mwStColumns().updateSql(tables->vatCodes, QStringLiteral("where Code = :Code")));
    mwStColumns().bind(update, row);
    update.execute();
    return update.rowsAffected() == 1;
}

}  // namespace books
