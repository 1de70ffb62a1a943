/*
 * Refuses a booking whose VAT code's rate differs from the rate line that either account's figure
 * has on the voucher date, and proposes an account that fits. FigureRateRefusal checks the debit
 * account, then the credit account, and stops at the first mismatch. fittingAccount searches the
 * chart's four class lists for a replacement. The replacement must be in the same column, be of
 * the same acquisition-or-not kind and sit on a line of the code's rate.
 */
#include "posting/VatFigureRate.h"

#include "posting/TMwStDataDA.h"
#include "posting/VatAmounts.h"

#include "books/VatRateLines.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"

namespace posting {
namespace {

using platform::Money;

// Acquisition tax (382, 383) is a line of its own: a turnover account never fits it, nor the other way round.
bool acquisitionLine(const QString& figure)
{
    // Integer division drops the last digit: " 382" trims to 382, and 382 / 10 = 38. A figure that
    // does not parse gives 0, so it never counts as an acquisition line.
    return figure.trimmed().toInt() / 10 == 38;
}

const books::TKonto* fittingAccount(const books::TKonto& refused, const QString& code, Money rate, const QDate& date,
                                    const books::TContoCollection& chart)
{
    const books::TKonto* best = nullptr;
    for (const books::KontoList* list : {&chart.Aktiven_KList, &chart.Passiven_KList, &chart.Aufwand_KList,
                                         &chart.Ertrag_KList}) {
        for (const auto& konto : *list) {
            // Skips accounts numbered 0, accounts of another column, accounts of the other
            // acquisition kind and accounts whose figure is no line of this rate. An empty
            // optional never equals the rate.
            if (konto->Konto_Nr == 0 || konto->Spalte != refused.Spalte
                || acquisitionLine(konto->Kennzahl) != acquisitionLine(refused.Kennzahl)
                || books::vatLineRate(konto->Kennzahl, date) != rate)
                continue;
            const auto preferred = [&code](const books::TKonto& k) { return k.MwSt_Code == code; };
            // The account that proposes the code itself wins over one that does not. Between two
            // equal candidates the lower account number is kept.
            if (!best || (preferred(*konto) && !preferred(*best))
                || (preferred(*konto) == preferred(*best) && konto->Konto_Nr < best->Konto_Nr))
                best = konto.get();
        }
    }
    return best;
}

}  // namespace

std::optional<BookingRefusal> FigureRateRefusal(const PostingInput& input, const books::TContoCollection* chart)
{
    // Without a code, or without either account, there is nothing to compare.
    if (!input.MwSt || !input.Soll || !input.Haben)
        return std::nullopt;
    const Money rate = VatRate(input.MwSt->Prozent);
    for (const books::TKonto* konto : {input.Soll, input.Haben}) {
        const std::optional<Money> lineRate = books::vatLineRate(konto->Kennzahl, input.BelegDatum);
        // A figure that is no rate line yields no rate and is passed over.
        if (!lineRate || *lineRate == rate)
            continue;
        QString message = kCodeZifferText.arg(input.MwSt->Code, rate.toShortestString(), konto->Kennzahl.trimmed(),
                                              lineRate->toShortestString(), books::KontoLabel(konto->Konto_Nr, konto->Konto_Name));
        // Without a chart, or when no account fits, the message names only the refused figure.
        if (const books::TKonto* fitting = chart ? fittingAccount(*konto, input.MwSt->Code, rate, input.BelegDatum, *chart) : nullptr)
            message += QLatin1Char('\n') + kKontoPasstText.arg(rate.toShortestString(),
                                                               books::KontoLabel(fitting->Konto_Nr, fitting->Konto_Name));
        // Only the first mismatching account is reported, the debit side before the credit side.
        return BookingRefusal{message, BookingField::VatCode};
    }
    return std::nullopt;
}

}  // namespace posting
