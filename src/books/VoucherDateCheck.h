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

}  // namespace books
