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
//     numbers.propose(file);   // "41" (drawn)      numbers.saved("41");  numbers.propose(file);  // "42"
//     numbers.saved("50");     // typed: the generator goes to 50, the next draw is 51
class VoucherNumbers {
public:
    explicit VoucherNumbers(platform::db::Connection& connection);

    // The next free number for the bookkeeping `file`; database errors propagate as DbError.
    int propose(const QString& file);
    // A row now carries `belegNr`; database errors propagate as DbError.
    void saved(const QString& belegNr);

private:
    platform::db::Connection& connection_;
    platform::db::Statement QryPassBelegNr;
    std::optional<int> unused_;
    QString unusedFile_;
};

}  // namespace journal
