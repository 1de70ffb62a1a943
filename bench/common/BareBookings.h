#pragma once

#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace benchsupport {

// One ledger row of a booking: `amount` on one side of `konto`, against `gegen`.
struct BareLine {
    int konto = 0;
    int gegen = 0;
    platform::Money amount;
    bool debit = true;
};

// A booking as the posting engine stores it: its journal row and its ledger rows.
struct BareBooking {
    // Which side a VAT split falls on: output tax splits the credit (revenue) side, input tax the
    // debit (expense) side.
    enum class Tax { Output, Input };

    QDate date;
    QString beleg;
    int soll = 0;
    int haben = 0;
    platform::Money amount;
    QString code = QStringLiteral("e");
    platform::Money netto;
    platform::Money mwst;
    std::vector<BareLine> lines;

    // `amount` from `soll` to `haben`, without VAT: two ledger rows.
    static BareBooking plain(const QDate& date, const QString& beleg, int soll, int haben, platform::Money amount);
    // A gross `amount` with 7.7 % VAT under `code`, the taxed side split into its net row and a tax
    // row on `taxKonto`: three ledger rows.
    //
    //     withVat(d, "1", 1020, 3200, 107.70, "V77", 2200, Tax::Output)
    //     -> 1020 debit 107.70, 3200 credit 100.00, 2200 credit 7.70
    static BareBooking withVat(const QDate& date, const QString& beleg, int soll, int haben, platform::Money amount,
                               const QString& code, int taxKonto, Tax tax);
};

// Writes bookings by bare prepared statements, one transaction each: the booking number drawn from
// its generator, the journal row, the ledger rows and the balance increments, as the engine does
// but without any of its checks. The accounts must be in the chart; their names and classes are
// read once.
class BareBookings {
public:
    explicit BareBookings(platform::db::Connection& connection);

    void write(const BareBooking& booking);

private:
    struct Account {
        QString name;
        int spalte = 0;
    };
    const Account& account(int kontoNr);
    void writeLine(std::int64_t nr, const BareBooking& booking, const BareLine& line);

    platform::db::Connection& connection_;
    platform::db::Statement draw_;
    platform::db::Statement journal_;
    platform::db::Statement ledger_;
    platform::db::Statement saldo_;
    platform::db::Statement chart_;
    std::map<int, Account> accounts_;
};

}  // namespace benchsupport
