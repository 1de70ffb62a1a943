/*
 * Binds each import window to its kind descriptor and a matching line handler, passing the account
 * side, the account mode or the cost booking capture on to the handler. The account windows also
 * show the account categories, queried at each showing.
 */
#include "exchange/CsvImportForms.h"

#include "exchange/CostImportLines.h"
#include "exchange/OpenItemImportLines.h"
#include "exchange/PartnerImportLines.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace exchange {

TCSVPartnerImport::TCSVPartnerImport(books::Context& context, books::AccountKind side)
    : CsvImportForm(context, partnerImportKind(side), std::make_unique<PartnerImportLines>(context, side))
{
}

TCSVOPImport::TCSVOPImport(books::Context& context, books::AccountKind side)
    : CsvImportForm(context, openItemImportKind(side), std::make_unique<OpenItemImportLines>(context, side))
{
}

TCSVKostenstellenImport::TCSVKostenstellenImport(books::Context& context)
    : CsvImportForm(context, costCentreImportKind(), std::make_unique<CostCentreImportLines>(context))
{
}

TCSVKostenBuchungenImport::TCSVKostenBuchungenImport(books::Context& context,
                                                     journal::TKostenBuchungsErfassung& capture)
    : CsvImportForm(context, costBookingImportKind(), std::make_unique<CostBookingImportLines>(context, capture))
{
}

TCSVKontoImportForm::TCSVKontoImportForm(books::Context& context, AccountImportMode mode)
    : CsvImportForm(context, accountImportKind(mode), std::make_unique<AccountImportLines>(context, mode))
    , mode_(mode)
{
}

void TCSVKontoImportForm::FormShow()
{
    CsvImportForm::FormShow();
    // Reset at every showing, so only a "Schliessen" in this showing closes the chooser.
    ClosesChooser = false;
    cxGrid1.clear();
    const int chart = books::toDatabase(context().State().Kontenplan_ID);
    // The re-creation builds a tree chart only.
    cxGrid1Visible = mode_ == AccountImportMode::Integration || chart == 10 || chart == 11 || chart == 15;
    // The integration mode shows the categories for every chart, the re-creation only for charts
    // 10, 11 and 15; a hidden grid stays empty and no query runs.
    if (!cxGrid1Visible)
        return;
    try {
        cxGrid1 = accounts::AccountLookups(context().UniDBConnection1()).Kategorie();
    } catch (const platform::db::DbError& error) {
        context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

}  // namespace exchange
