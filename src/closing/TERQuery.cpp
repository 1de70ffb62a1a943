/*
 * Keeps the income-statement and BWA period dialog as plain fields. FormShow resets the controls
 * and, in BWA mode only, loads the layout choices. The output and whole-period handlers keep the
 * enabled flags consistent with each other. OK checks for a layout and then runs compute. compute
 * sums the chosen month and the cumulation from the start of the booking period, and publishes the
 * rows, OnlyKum and ReportMonth to the views and the dispatch.
 */
#include "closing/TERQuery.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "closing/StatementViews.h"
#include "platform/ui/Prompts.h"

namespace closing {

TERQuery::TERQuery(books::Context& context, StatementViews& views)
    : context_(context)
    , views_(views)
    , ledger_(context.UniDBConnection1())
    , GuVBWATemplate(context.UniDBConnection1(), QStringLiteral(
          "Select ID, Bezeichnung from GUV_BWA_TEMPLATE where Type = 2 order by ID"))
{
}

void TERQuery::FormShow()
{
    cxRadioGroup1 = 0;
    Year.reset(context_);
    ExitDlg = true;
    Closed = false;
    cStandard = true;
    cStandardEnabled = true;
    cbGuVBWADatasEnabled = false;
    beDesignDateiEnabled = false;
    beDesignDatei.clear();
    cKontenEnabled = true;
    StandardReport = true;
    cbGuVBWADatas.clear();
    cbGuVBWADatasIndex = -1;
    Aufbau_ID = 0;
    cGesamtPeriode = false;
    MonthEnabled = true;
    // The layout list was cleared above, so showing the dialog again does not duplicate its
    // entries.
    if (!BWA)
        return;
    GuVBWATemplate.execute();
    while (GuVBWATemplate.next())
        cbGuVBWADatas.push_back(TAufbau{static_cast<int>(GuVBWATemplate.getInt(0)), GuVBWATemplate.getString(1)});
}

void TERQuery::cStandardPropertiesEditValueChanged()
{
    cbGuVBWADatasEnabled = !cStandard;
    beDesignDateiEnabled = !cStandard;
    StandardReport = cStandard;
    if (cStandard) {
        cKontenEnabled = true;
        return;
    }
    // Non-standard output forces cKonten on and locks it.
    DesignDatei.clear();
    cKonten = true;
    cKontenEnabled = false;
}

void TERQuery::cbGuVBWADatasPropertiesEditValueChanged()
{
    // An index of -1 (nothing chosen) or one out of range yields Aufbau_ID 0, which OK refuses for
    // a BWA with non-standard output.
    const bool valid = cbGuVBWADatasIndex >= 0 && cbGuVBWADatasIndex < static_cast<int>(cbGuVBWADatas.size());
    Aufbau_ID = valid ? cbGuVBWADatas[static_cast<std::size_t>(cbGuVBWADatasIndex)].ID : 0;
}

void TERQuery::beDesignDateiPropertiesButtonClick()
{
    beDesignDatei = chooseDesignFile(context_, beDesignDatei);
    DesignDatei = beDesignDatei;
}

void TERQuery::cGesamtPeriodeClick()
{
    // The whole period forces standard output. Then the year, month, output and accounts controls
    // are enabled only when a single month is wanted.
    cStandard = true;
    cStandardPropertiesEditValueChanged();
    const bool single = !cGesamtPeriode;
    cStandardEnabled = cKontenEnabled = Year.cbJahrEnabled = MonthEnabled = single;
}

void TERQuery::cxButton1Click()
{
    ExitDlg = true;
    if (BWA && !StandardReport && Aufbau_ID == 0) {
        context_.prompts().message(NoLayoutMessage);
        return;
    }
    if (!compute())
        return;
    ExitDlg = false;
    Closed = true;
}

bool TERQuery::compute()
{
    const auto booking = bookingPeriod(context_, WholePeriodTitle);
    if (!booking)
        return false;
    // For example, a booking period from 01.07.2025 to 30.06.2026 spans two years. It then gets
    // cumulative values only, and month 0 is passed instead of the chosen month.
    const bool spansTwoYears = booking->Von.year() != booking->Bis.year();
    const bool onlyKum = spansTwoYears || cGesamtPeriode;
    StatementPeriod period = *booking;
    int month = 0;
    if (!cGesamtPeriode) {
        const auto year = Year.year(context_);
        if (!year)
            return false;
        // Radio index 0 is January, so index 2 gives month 3.
        month = cxRadioGroup1 + 1;
        period = PeriodBuilder::month(*year, month, MonthSpelling::Ascii);
    }
    const auto sums = ledger_.read(period.Von, period.Bis);
    FigureRows rows = views_.readChart();
    if (!figures::anyFor(sums, rows, &FigureRow::isIncomeAccount)) {
        context_.prompts().message(NothingMessage);
        return false;
    }
    // The cumulation always runs from the start of the booking period to the end of the chosen
    // period.
    const auto cumulated = ledger_.read(booking->Von, period.Bis);
    figures::applyIncomePeriod(rows, sums, cumulated, onlyKum ? 0 : month);

    // These fields change only after a successful computation, so a refused OK leaves the previous
    // values.
    OnlyKum = onlyKum;
    ReportMonth = !cGesamtPeriode;
    views_.showIncomePeriod(std::move(rows), period.Title, cKonten);
    views_.State.AktERFilterTitle = period.Title;
    return true;
}

void TERQuery::cxButton2Click()
{
    Closed = true;
}

}  // namespace closing
