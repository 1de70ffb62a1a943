#pragma once

#include "posting/TMwStDataDA.h"
#include "posting/VatDecomposition.h"

#include <QString>

#include <optional>
#include <vector>

namespace posting {

// The refusal of a VAT code that no rule splits for the booking's accounts names the code of the
// chart that does, where there is one: the first in table order for the same tax (the same rate,
// entered the same way, net or gross, on one of the same tax accounts). Codes that split whatever
// the accounts (acquisition tax, a non-deductible share) are never proposed. A credit note that
// debits revenue and credits the debtor with U81 (output tax only) fits no rule; SK81 (8.1 %,
// gross, the discount code on 1170 and 2200) takes the net off the revenue and the tax off 2200:
//
//     FittingVatCode(creditNoteWithU81, chartCodes)    // "SK81"
//     VatCombinationRefusal("SK81")
//         // "In dieser Kombination mit der Mehrwertsteuer kann nicht gebucht werden!
//         //  Für diese Konten passt der Code SK81."
std::optional<QString> FittingVatCode(const DecompositionInput& refused, const std::vector<TMwStDataDA>& codes);
QString VatCombinationRefusal(const std::optional<QString>& fittingCode);

inline const QString kMwStCodePasstText = QStringLiteral("Für diese Konten passt der Code %1.");

}  // namespace posting
