#pragma once

#include "posting/BookingCheck.h"

#include <QString>

#include <optional>

namespace books {
class TContoCollection;
}

namespace posting {

inline const QString kCodeZifferText =
    QStringLiteral("Der MWST-Code %1 (%2 %) passt nicht zur Ziffer %3 (%4 %) des Kontos %5.");
inline const QString kKontoPasstText = QStringLiteral("Für %1 % passt das Konto %2.");

// The effective return counts an account's turnover on the rate line of its VAT figure (303:
// 8.1 %) and the booking's tax on the figure of the code's tax account: a code of another rate
// leaves both lines with a tax that is not their turnover × rate, and the return refuses itself.
// Such a code is refused, naming the account's figure and, where the chart has one, an account of
// the same class whose figure is a line of the code's rate (one that proposes the code itself
// first, else the lowest number). The rates are those of the voucher date. Figures that are no rate
// line (deductions, tax figures) and bookings without a code are never refused here.
//
//     1020 Bank / 3200 Handelserlöse (303), U26
//         "Der MWST-Code U26 (2.6 %) passt nicht zur Ziffer 303 (8.1 %) des Kontos 3200 Handelserlöse.
//          Für 2.6 % passt das Konto 3210 Handelserlöse reduzierter Satz."
std::optional<BookingRefusal> FigureRateRefusal(const PostingInput& input, const books::TContoCollection* chart);

}  // namespace posting
