/*
 * Keeps the balance-sheet period dialog as plain fields that the widget drives through its
 * handlers. FormShow resets every control. The radio handlers choose the range and whether a
 * design file may be picked. OK reads the ledger sums of the chosen period, merges them into the
 * chart rows and hands them to the views. ExitDlg stays true unless OK succeeds, and Closed tells
 * the window to close.
 */
#include "closing/TBilanzQuery.h"

#include "books/Context.h"
#include "closing/StatementViews.h"
#include "platform/ui/Prompts.h"

namespace closing {

TBilanzQuery::TBilanzQuery(books::Context& context, StatementViews& views)
    : context_(context), views_(views), ledger_(context.UniDBConnection1())
{
}

void TBilanzQuery::FormShow()
{
    rgStandard = Ausgabe::Standard;
    rgStandardEnabled = true;
    StandardReport = true;
    beDesignDateiEnabled = false;
    beDesignDatei.clear();
    // Starts true, so closing the window any way other than a successful OK counts as a cancel.
    ExitDlg = true;
    Closed = false;
    Period.reset(context_);
}

void TBilanzQuery::rgStandardPropertiesEditValueChanged()
{
    StandardReport = rgStandard == Ausgabe::Standard;
    beDesignDateiEnabled = !StandardReport;
    beDesignDatei.clear();
    if (!StandardReport)
        DesignDatei.clear();
}

void TBilanzQuery::beDesignDateiPropertiesButtonClick()
{
    beDesignDatei = chooseDesignFile(context_, beDesignDatei);
    DesignDatei = beDesignDatei;
}

void TBilanzQuery::cxRadioButton1Click()
{
    // The whole period forces standard output and then locks the output choice, so no design file
    // can be used.
    Period.choose(PeriodChoice::Range::GesamterZeitraum);
    rgStandard = Ausgabe::Standard;
    rgStandardPropertiesEditValueChanged();
    rgStandardEnabled = false;
}

// Monthly and quarterly ranges unlock the output choice again and reset it to standard.
void TBilanzQuery::unlockOutput(PeriodChoice::Range range)
{
    Period.choose(range);
    rgStandardEnabled = true;
    rgStandard = Ausgabe::Standard;
    rgStandardPropertiesEditValueChanged();
}

void TBilanzQuery::cxRadioButton2Click()
{
    unlockOutput(PeriodChoice::Range::FilterMonate);
}

void TBilanzQuery::cxRadioButton3Click()
{
    unlockOutput(PeriodChoice::Range::FilterQuartale);
}

void TBilanzQuery::cxButton1Click()
{
    // Set first so that every early return leaves the dialog reporting a cancel.
    ExitDlg = true;
    const auto period = Period.period(context_, WholePeriodTitle);
    if (!period)
        return;
    const auto sums = ledger_.read(period->Von, period->Bis);
    FigureRows rows = views_.readChart();
    // Without any balance-sheet account in the sums, the dialog shows the message and stays open,
    // because Closed remains false.
    if (!figures::anyFor(sums, rows, &FigureRow::isBalanceAccount)) {
        context_.prompts().message(NothingMessage);
        return;
    }
    figures::applyBalancePeriod(rows, sums);
    views_.showBalancePeriod(std::move(rows), period->Title, period->Bis, cSaldos);
    ExitDlg = false;
    Closed = true;
}

void TBilanzQuery::cxButton2Click()
{
    Closed = true;
}

}  // namespace closing
