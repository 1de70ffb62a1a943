#pragma once

#include <QString>

#include <optional>

namespace books {

// The state of an open item as its one letter in `Status_Sign` stores it. `None` is an item
// without a letter (imported; NULL or empty), which takes no part in settlement.
enum class OpenItemState { A, R, U, B, M, F, G, None };

// "A" ... "G"; empty for None.
QString letterOf(OpenItemState state);
// The state of a stored letter; an unknown letter reads as None.
OpenItemState stateOfLetter(const QString& letter);
// The icon file an item of the state carries: "A.ico" for A, R and U, "SP.ico" for B, ...
QString iconFileOf(OpenItemState state);
// Whether an item in the state may be gathered into a payment or offset (A, R, U, F, M, G).
bool isPayable(OpenItemState state);

// `Selected` of an item: its part in a merged payment.
enum class SelectedMarker : int {
    NotMerged = 0,
    MemberBeingMerged = 1,
    LeadBeingMerged = 2,
    LeadOfMergedPayment = 3,
};

// `SP_Del` of a lead item paid in full, deleted at the end of the posting.
inline constexpr int kSpDelPaidInFull = 1;
// `Verrechnen` of an item whose open amount was reduced by offsetting.
inline constexpr int kVerrechnenOffset = 5;

// The partner icons' files.
inline const QString kIconMergedPayment = QStringLiteral("SP.ico");
inline const QString kIconDunningDue = QStringLiteral("M.ico");
inline const QString kIconNothingPending = QStringLiteral("E.ico");

}  // namespace books
