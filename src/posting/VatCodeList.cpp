/*
 * Fills a VAT-code picker from the data module's VAT rows for the bookkeeping's chart
 * (Kontenplan_ID). Each item is keyed by the code text and carries a TMwStDataDA, with items from
 * the caller appended after the codes. ReloadVatCodes clears and refills the picker and then
 * reselects the previous text. VatCodesFollower listens to the books-changed notice and calls its
 * reload only when the changed tables include the chart's VAT-code table.
 */
#include "posting/VatCodeList.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/DataRows.h"
#include "books/datamodule/TDataModule1.h"
#include "books/datamodule/VatCodeLabel.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

#include <iterator>

namespace posting {

void LoadVatCodes(books::Context& context, Picker<TMwStDataDA>& picker, std::vector<Picker<TMwStDataDA>::Item> extra)
{
    std::vector<Picker<TMwStDataDA>::Item> codes;
    for (const books::MwStRow& row : context.DataModule1().readMwSt(context.State().Kontenplan_ID))
        codes.push_back({row.Code, TMwStDataDA::fromRow(row), books::VatCodeLabel(row)});
    std::move(extra.begin(), extra.end(), std::back_inserter(codes));
    picker.addItems(std::move(codes));
}

void ReloadVatCodes(books::Context& context, Picker<TMwStDataDA>& picker, std::vector<Picker<TMwStDataDA>::Item> extra)
{
    // The chosen text is taken before the clear, which would otherwise lose it.
    const QString chosen = picker.Text();
    picker.clear();
    LoadVatCodes(context, picker, std::move(extra));
    // With nothing chosen before, the refilled picker is left without a selection.
    if (!chosen.isEmpty())
        picker.selectText(chosen);
}

VatCodesFollower::VatCodesFollower(books::Context& context, std::function<void()> reload) : context_(context)
{
    listener_ = context_.booksChanged().listen([this, reload = std::move(reload)](const books::BooksChange& change) {
        // A chart without known tables never triggers a reload.
        const std::optional<books::ChartTables> tables = books::chartTables(context_.State().Kontenplan_ID);
        if (!tables || !change.tables.contains(tables->vatCodes))
            return;
        try {
            // A database error during the reload ends as a message and does not leave the
            // listener.
            reload();
        } catch (const platform::db::DbError&) {
            context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        }
    });
}

VatCodesFollower::~VatCodesFollower()
{
    // The listener captures this, so it must be removed before the object goes away.
    context_.booksChanged().forget(listener_);
}

}  // namespace posting
