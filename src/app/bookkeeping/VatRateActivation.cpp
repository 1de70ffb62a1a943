/*
 * Switches VAT codes whose pending rate is due. Each row of the chart type that has a nonzero
 * pending rate and a start date no later than today takes its pending values through takePending
 * and is written back. A single message reports that any were switched.
 */
#include "app/bookkeeping/VatRateActivation.h"

#include "books/datamodule/TDataModule1.h"
#include "platform/core/DateText.h"
#include "platform/core/NoneMarker.h"
#include "platform/ui/Prompts.h"

namespace app {

namespace {

bool pendingText(const QString& text)
{
    // The NoneMarker text counts as empty, just like blank text.
    return !text.trimmed().isEmpty() && !platform::NoneMarker::isNone(text);
}

// The pending rate becomes current. A pending account or description left empty keeps the
// current one: a rate change saved without new accounts keeps the code's tax accounts.
void takePending(books::MwStRow& row)
{
    const QString none = platform::NoneMarker::kText;
    row.MwSt_Prozent = row.MwSt_Prozent_Neu;
    // The pending rate and date are cleared, so the row is skipped at the next opening.
    row.MwSt_Prozent_Neu = 0.0;
    row.Ab.reset();
    if (row.Vorsteuer_Konto_Nr_Neu != 0) {
        row.Vorsteuer_Konto_Nr = row.Vorsteuer_Konto_Nr_Neu;
        row.Vorsteuer_Konto_Name = row.Vorsteuer_Konto_Neu_Name;
    }
    row.Vorsteuer_Konto_Nr_Neu = 0;
    row.Vorsteuer_Konto_Neu_Name = none;
    if (row.USt_Konto_Nr_Neu != 0) {
        row.USt_Konto_Nr = row.USt_Konto_Nr_Neu;
        row.USt_Konto_Name = row.USt_Konto_Neu_Name;
    }
    row.USt_Konto_Nr_Neu = 0;
    row.USt_Konto_Neu_Name = none;
    if (pendingText(row.Beschreibung_Neu))
        row.Beschreibung = row.Beschreibung_Neu;
    row.Beschreibung_Neu = none;
}

}  // namespace

int activateNewVatRates(books::TDataModule1& dataModule, platform::Prompts& prompts, books::ChartType chartType,
                        const QDate& today)
{
    int switched = 0;
    for (books::MwStRow row : dataModule.readMwSt(chartType)) {
        // A pending rate of zero means nothing is pending.
        if (row.MwSt_Prozent_Neu == 0.0)
            continue;
        const QString abText = row.Ab.value_or(QString());
        const auto ab = platform::DateText::parse(abText);
        // A missing or unparseable date shows one message for that code and leaves the row
        // unchanged, so the message comes again at every opening.
        if (!ab) {
            prompts.message(QStringLiteral("'%1' ist kein gültiges Datum (MwSt-Code %2).").arg(abText, row.Code),
                            platform::MessageKind::Error);
            continue;
        }
        // On the start day itself, today equals ab and the rate switches.
        if (today < *ab)
            continue;
        takePending(row);
        dataModule.updateMwSt(chartType, row);
        ++switched;
    }
    if (switched > 0)
        prompts.message(QStringLiteral("Neue Mehrwertsteuersätze wurden aktiviert!"));
    return switched;
}

}  // namespace app
