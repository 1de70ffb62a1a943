#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace books {

struct BookkeepingState;

inline const QString kAusserhalbPeriodeText = QStringLiteral("Belegdatum ist nicht innerhalb Buchungsperiode!");
inline const QString kInSperreText = QStringLiteral("Datum liegt innerhalb Buchungssperre!");

// Why a voucher date may not be entered: outside the booking period, or on or before the lock
// date (`DatumSperre`, "e" for none). With the period 01.01.2026–31.12.2026 and the lock date
// 31.03.2026, 31.03.2026 is refused and 01.04.2026 and 31.12.2026 are accepted.
std::optional<QString> VoucherDateRefusal(const QDate& belegDatum, const BookkeepingState& state);

// The date a window proposes in the open bookkeeping: today while it lies in the booking period,
// else the period's first day (today before it) or its last day (today after it). With the period
// 01.01.2027–31.12.2027, 14.12.2026 proposes 01.01.2027 and 05.01.2028 proposes 31.12.2027.
QDate ProposedDate(const QDate& today, const BookkeepingState& state);

}  // namespace books
