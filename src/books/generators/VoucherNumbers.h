#pragma once

#include "books/generators/Generators.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace books {

// The voucher numbers of GEN_BELEG_NR, drawn and reserved the same way by every writer of
// bookings: the posting engine, the batch window, the open-item windows' payments, the
// depreciation and the imports. A number is drawn only for a booking that will carry it: a
// proposal stays the proposal until a booking carries it (taking a window up again leaves no gap),
// and a number typed by hand that the generator would hand out later moves the generator past it,
// so no writer draws it again. A voucher already used may be typed again (an invoice extended, the
// lines of a split voucher): only the generator is kept ahead of it.
//
//     numbers.propose(file);        // 5001 (drawn, reserved)
//     numbers.saved(file, "5003");  // typed: the generator goes to 5003
//     numbers.propose(file);        // 5001 again: still unused
//     numbers.saved(file, "5001");  numbers.propose(file);   // 5004
//
// The statements run in the caller's transaction when it holds one, else each in its own; a
// generator is never rolled back, so a booking rolled back after `saved` leaves at most a gap.
class VoucherNumbers {
public:
    explicit VoucherNumbers(platform::db::Connection& connection);

    // The number for the next booking of the bookkeeping `file` that names none; database errors
    // propagate as DbError.
    int propose(const QString& file);
    // A booking of the bookkeeping `file` carries `belegNr` now; database errors propagate as DbError.
    void saved(const QString& file, const QString& belegNr);

private:
    void forgetOtherThan(const QString& file);

    platform::db::Connection& connection_;
    GeneratorDraw GenBelegNr;
    QString file_;
    std::optional<int> unused_;
    // The highest value the generator is known to have reached in that bookkeeping.
    std::int64_t reached_ = 0;
};

}  // namespace books
