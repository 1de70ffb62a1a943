/*
 * Keeps the trial-balance period dialog. OK reads the ledger sums of the chosen range, merges them
 * into the chart rows and shows them, telling the views whether the whole period was chosen.
 * ExitDlg clears only on success.
 */
#include "closing/TSaldenQuery.h"

#include "books/Context.h"
#include "closing/StatementViews.h"
#include "platform/ui/Prompts.h"

namespace closing {

TSaldenQuery::TSaldenQuery(books::Context& context, StatementViews& views)
    : context_(context), views_(views), ledger_(context.UniDBConnection1())
{
}

void TSaldenQuery::FormShow()
{
    Period.reset(context_);
    ExitDlg = true;
    Closed = false;
}

void TSaldenQuery::cxButton1Click()
{
    ExitDlg = true;
    const auto period = Period.period(context_, WholePeriodTitle);
    if (!period)
        return;
    const auto sums = ledger_.read(period->Von, period->Bis);
    // Unlike the balance and income dialogs, any sum at all is enough here.
    if (sums.empty()) {
        context_.prompts().message(NothingMessage);
        return;
    }
    FigureRows rows = views_.readChart();
    figures::applyTrialBalance(rows, sums);
    views_.showTrialBalance(std::move(rows), period->Title,
                            Period.Auswahl == PeriodChoice::Range::GesamterZeitraum);
    ExitDlg = false;
    Closed = true;
}

void TSaldenQuery::cxButton2Click()
{
    Closed = true;
}

}  // namespace closing
