#pragma once

#include "books/ColumnClass.h"
#include "platform/core/Money.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace books {
class Context;
}

namespace posting {
class Poster;
}

namespace closing {

// A closing step that cannot be done; `message()` says why in German, naming the account.
class ClosingFailure : public std::runtime_error {
public:
    explicit ClosingFailure(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// One account's balance (or change of balance) to open with.
struct OpeningBalance {
    int Konto_Nr = 0;
    QString Name;
    books::ColumnClass Spalte = books::ColumnClass::Assets;
    platform::Money Saldo;
    platform::Money FW_Saldo;
    QString Fremdwaehrung;  // "e": none
};

// The opening bookings of a new period, posted through a poster in the new period's
// own file (`newBooks`: its connection, state with `Datum_Eroeff` and `BH_NewPeriod`, collection).
//
// Every balance account (class 1, 2) and personal account (class 6) with a balance opens with one
// booking "Eröffnung" dated `Datum_Eroeff`, no VAT: assets against 9000 (debit the account),
// liabilities against 9000 (credit the account), debtors against 9008, creditors against 9009; the
// collective debtor and creditor accounts take what their partners' bookings add. A negative
// balance opens on the other side; an account kept in a foreign currency opens with its base and
// foreign balance as they stood. The carried balances are zeroed first, so the postings' increments
// bring them back. A refused booking, or a personal account without its partner, throws
// ClosingFailure naming the account. `post` zeroes and books in one transaction: all or nothing.
class OpeningBookings {
public:
    static inline const QString Text = QStringLiteral("Eröffnung");
    static constexpr int BalanceOpening = 9000;
    static constexpr int DebtorOpening = 9008;
    static constexpr int CreditorOpening = 9009;

    explicit OpeningBookings(books::Context& newBooks);
    ~OpeningBookings();

    // Zeroes the carried balances and opens each again; `step` runs after each booking.
    void post(const std::function<void()>& step = {});
    // Books one balance against its opening account; an empty balance and the collective
    // accounts are passed over. Throws ClosingFailure when the poster refuses it.
    void postBalance(const OpeningBalance& balance);

private:
    // Started on the first booking; throws ClosingFailure after a database error.
    posting::Poster& poster();

    books::Context& books_;
    std::unique_ptr<posting::Poster> poster_;
};

}  // namespace closing
