#pragma once

#include "platform/core/Money.h"

#include <QString>

#include <array>
#include <optional>

namespace closing {

// One target of the profit distribution: an account and its share; `Konto_Nr` 0 holds no target.
struct TGewinnverteilungKonto_Data {
    int Konto_Nr = 0;
    platform::Money Betrag;
};

// The three targets of a distribution, as the closing and the prior-year import take them.
using TKontoNrArray = std::array<TGewinnverteilungKonto_Data, 3>;

// The rules of spreading a year's profit (or loss) over up to three equity accounts: signs and
// sums checked row by row as each amount is left, and again as a whole when the result is taken.
// `RoundDiff` (unrounded minus rounded total) goes to the first row on top of its share, so the
// targets together receive exactly the unrounded profit.
//
// A profit of 1'234.5670 is shown as 1'234.57 with `RoundDiff` -0.0030: leaving 1'000.00 in row 1
// opens row 2, leaving 234.57 there completes it, and the result gives 999.9970 to row 1's
// account and 234.57 to row 2's.
class ProfitDistribution {
public:
    static inline const QString MustBePositive = QStringLiteral("Betrag muss grösser als Null sein!");
    static inline const QString MustBeNegative = QStringLiteral("Betrag muss kleiner als Null sein!");
    static inline const QString AmountExceeds = QStringLiteral("Betrag übersteigt Totalsumme!");
    static inline const QString AmountsExceed = QStringLiteral("Beträge übersteigen Totalsumme!");
    static inline const QString ProfitMismatch = QStringLiteral("Gesamtbetrag stimmt nicht mit Gewinn überein!");
    static inline const QString LossMismatch = QStringLiteral("Gesamtbetrag stimmt nicht mit Verlust überein!");
    static inline const std::array<QString, 3> ChooseAccount{QStringLiteral("Bitte erstes Konto auswählen!"),
                                                             QStringLiteral("Bitte zweites Konto auswählen!"),
                                                             QStringLiteral("Bitte drittes Konto auswählen!")};

    ProfitDistribution() = default;
    ProfitDistribution(platform::Money total, platform::Money roundDiff);

    platform::Money total() const { return total_; }
    platform::Money roundDiff() const { return roundDiff_; }
    bool profit() const { return total_ > platform::Money(); }
    bool loss() const { return total_.isNegative(); }

    // What leaving the amount of one row (0 to 2) means.
    struct Check {
        std::optional<QString> refusal;  // the amount just left is cleared
        std::optional<QString> warning;  // shown; the row stays
        bool complete = false;           // the amounts make up the total: OK may close
        bool nextRow = false;            // the next row opens
    };
    Check leave(int row, const std::array<platform::Money, 3>& amounts, bool accountChosen) const;

    // The final check: every non-zero amount has an account and the amounts make up the total.
    std::optional<QString> refusalOf(const TKontoNrArray& rows) const;
    // The shares per account, `RoundDiff` added to the first row; two rows on one account add up.
    TKontoNrArray result(const TKontoNrArray& rows) const;

private:
    std::optional<QString> signRefusal(platform::Money amount) const;
    QString mismatch() const { return loss() ? LossMismatch : ProfitMismatch; }

    platform::Money total_;
    platform::Money roundDiff_;
};

}  // namespace closing
