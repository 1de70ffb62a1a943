#pragma once

#include "platform/db/Statement.h"

#include <QString>

#include <optional>

namespace journal {

// The voucher numbers the batch window proposes under automatic numbering. A number drawn from
// GEN_BELEG_NR stays the proposal until a row carries it, so taking the window up again or a
// change of another row leaves no gap and never proposes a number twice. A number typed by hand
// that the generator would draw later moves the generator past it, so it is never drawn again:
//
//     numbers.propose(file);        // 41 (drawn)     numbers.saved(file, "41");  numbers.propose(file);  // 42
//     numbers.saved(file, "50");    // typed: the generator goes to 50, the next draw is 51
class VoucherNumbers {
public:
    explicit VoucherNumbers(platform::db::Connection& connection);

    // The next free number for the bookkeeping `file`; database errors propagate as DbError.
    int propose(const QString& file);
    // A row of the bookkeeping `file` now carries `belegNr`; database errors propagate as DbError.
    void saved(const QString& file, const QString& belegNr);

private:
    void forgetOtherThan(const QString& file);

    platform::db::Connection& connection_;
    platform::db::Statement QryPassBelegNr;
    QString file_;
    std::optional<int> unused_;
    // The highest value the generator is known to have reached in that bookkeeping.
    int reached_ = 0;
};

}  // namespace journal
