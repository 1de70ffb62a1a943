#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace closing {

inline const QString kRundungsausgleichText = QStringLiteral("Rundungsausgleich");
inline const QString kAusgleichErfolgreichText = QStringLiteral("Ausgleich erfolgreich!");
inline const QString kJahrCaption = QStringLiteral("Jahr");
inline const QString kJahrPrompt = QStringLiteral("Jahr (4 Zeichen)");
// "'x' ist kein gültiger Integerwert." for a year that is no number.
QString NotAnIntegerText(const QString& text);

// The ledger row that balances one month: on the credit side when its debits exceed its credits,
// on the debit side when its credits do, none when they agree. `SHBasis` carries the sign.
//
// Debits 10000.05, credits 10000.00: HabenBasis 0.05, SHBasis -0.05.
struct RoundingRow {
    QDate BelegDatum;
    platform::Money SollBasis;
    platform::Money HabenBasis;
    platform::Money SHBasis;
};
std::optional<RoundingRow> RoundingRowOf(const QDate& firstOfMonth, platform::Money summeSoll, platform::Money summeHaben);

// "Rundungsdifferenzen ausgleichen": for each month of a year whose ledger rows of the accounts of
// classes 1 to 5 do not balance, one ledger row on the collective debtor account, dated the first
// of the month, "Rundungsausgleich", journal number 0, without name, counter-account or balance
// change. The whole year is one transaction; the collective debtor account is locked first, so two
// runs at once write each month's row once.
class RoundingCompensation {
public:
    explicit RoundingCompensation(books::Context& context);

    // Asks for the year and compensates it; the number of rows written, nullopt when cancelled,
    // refused or failed (its message shown, nothing written).
    std::optional<int> mRundungClick();
    // Compensates one year; throws a database error, writing nothing then.
    int compensate(int year);
    // The rows that would balance the months of `year`, by month; reads only.
    std::vector<RoundingRow> unbalancedMonths(int year);

private:
    books::Context& context_;
};

}  // namespace closing
