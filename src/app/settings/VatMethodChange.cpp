#include "app/settings/VatMethodChange.h"

#include "app/create/KPInKonto.h"
#include "books/BookkeepingState.h"
#include "closing/VatMethodFigures.h"
#include "platform/core/DateText.h"

namespace app {

void changeVatMethod(platform::db::Connection& connection, const books::BookkeepingState& state, bool ustFrei)
{
    if (!ustFrei)
        addTemplateVatAccounts(connection, state.Kontenplan_ID);
    closing::VatMethodFigures(connection).mapChart(ustFrei ? closing::VatMethod::Saldo : closing::VatMethod::Effektiv,
                                                   state.Kontenplan_ID,
                                                   platform::DateText::parse(state.Periode_Beginn).value_or(QDate()));
}

}  // namespace app
