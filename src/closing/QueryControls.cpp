/*
 * Holds the state and checks behind the period dialogs. YearBox keeps the year list and the
 * entered text, and PeriodChoice combines it with the month/quarter radio groups. period() turns
 * the choice into a StatementPeriod through PeriodBuilder, or into the booking period of the open
 * books. Each failing step shows its message through the context's prompts before returning
 * nullopt, so callers only need to stop.
 */
#include "closing/QueryControls.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/VoucherDateCheck.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Prompts.h"

#include <QDir>

namespace closing {

QString notAnIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

void YearBox::reset(books::Context& context)
{
    const QDate today = context.clock().today();
    // The offered years depend on today and the end of the booking period, so reset must run again
    // after the open bookkeeping changes.
    cbJahrItems = PeriodBuilder::yearChoices(today, context.State().Periode_Ende);
    cbJahr = QString::number(books::ProposedDate(today, context.State()).year());
    cbJahrEnabled = true;
}

std::optional<int> YearBox::year(books::Context& context) const
{
    if (cbJahr.trimmed().isEmpty()) {
        context.prompts().message(YearMissingMessage);
        return std::nullopt;
    }
    const auto value = PeriodBuilder::year(cbJahr);
    // The value itself is returned either way; only the error message depends on it.
    if (!value)
        context.prompts().message(notAnIntegerMessage(cbJahr), platform::MessageKind::Error);
    return value;
}

void PeriodChoice::reset(books::Context& context)
{
    choose(Range::FilterMonate);
    cxRadioGroup1 = 0;
    cxRadioGroup2 = 0;
    Year.reset(context);
}

void PeriodChoice::choose(Range range)
{
    Auswahl = range;
    // Exactly one of the month and quarter groups is enabled, and the year box is disabled only
    // for the whole period.
    MonthsEnabled = range == Range::FilterMonate;
    QuartersEnabled = range == Range::FilterQuartale;
    Year.cbJahrEnabled = range != Range::GesamterZeitraum;
}

std::optional<StatementPeriod> PeriodChoice::period(books::Context& context, const QString& wholeTitle) const
{
    // The whole period ignores the year box, so an empty year does not block it.
    if (Auswahl == Range::GesamterZeitraum)
        return bookingPeriod(context, wholeTitle);
    const auto year = Year.year(context);
    if (!year)
        return std::nullopt;
    if (Auswahl == Range::FilterMonate)
        return PeriodBuilder::month(*year, cxRadioGroup1 + 1, MonthSpelling::Umlaut);
    return PeriodBuilder::quarter(*year, cxRadioGroup2 + 1);
}

std::optional<StatementPeriod> bookingPeriod(books::Context& context, const QString& title)
{
    const books::BookkeepingState& state = context.State();
    auto period = PeriodBuilder::bookingPeriod(state.Periode_Beginn, state.Periode_Ende, title);
    // An unreadable or invalid period string gives an error message naming both bounds, and the
    // caller only gets nullopt.
    if (!period)
        context.prompts().message(QStringLiteral("Die Buchungsperiode %1 bis %2 ist kein gültiger Zeitraum.")
                                      .arg(state.Periode_Beginn, state.Periode_Ende),
                                  platform::MessageKind::Error);
    return period;
}

QString chooseDesignFile(books::Context& context, const QString& current)
{
    const QString folder = context.programFolder().filePath(QStringLiteral("Individual Reports"));
    const auto chosen = context.prompts().openFile(QStringLiteral("Report Datei öffnen"), folder,
                                                   QStringLiteral("Report (*.fr3)"));
    // A cancelled dialog keeps the previous file, so the caller can assign the result without
    // checking it.
    return chosen ? *chosen : current;
}

}  // namespace closing
