/*
 * Writes bookings through bare prepared statements in the shape the posting engine stores them,
 * without its checks. plain and withVat build the ledger lines of a BareBooking. write draws the
 * booking number from GEN_BUCHUNG_NR and inserts the journal row, then writeLine inserts each
 * ledger row and raises the account's Saldo, all in one transaction per booking. Account names and
 * classes come from a cache that account fills from the chart on first use, and every booking
 * written through the same instance shares it.
 */
#include "common/BareBookings.h"

#include "posting/JournalRows.h"
#include "posting/VatAmounts.h"

#include "platform/db/TransactionGuard.h"

#include <stdexcept>

namespace benchsupport {

using platform::Money;

BareBooking BareBooking::plain(const QDate& date, const QString& beleg, int soll, int haben, Money amount)
{
    BareBooking booking;
    booking.date = date;
    booking.beleg = beleg;
    booking.soll = soll;
    booking.haben = haben;
    booking.amount = amount;
    // Two mirrored lines: a debit on soll against haben and a credit on haben against soll, each
    // of the full amount.
    booking.lines = {{soll, haben, amount, true}, {haben, soll, amount, false}};
    return booking;
}

BareBooking BareBooking::withVat(const QDate& date, const QString& beleg, int soll, int haben, Money amount,
                                 const QString& code, int taxKonto, Tax tax)
{
    // The rate is always 7.7 %, whatever code is given.
    const posting::VatSplit split = posting::SplitBaseAmount(amount, posting::VatRate(7.7), false);
    // Starts from plain for date, document and accounts, then replaces its two lines.
    BareBooking booking = plain(date, beleg, soll, haben, amount);
    booking.code = code;
    booking.netto = split.Netto;
    booking.mwst = split.MwSt;
    // Output tax keeps the gross debit and splits the credit into net on haben and tax on
    // taxKonto. Input tax splits the debit the same way and keeps the gross credit.
    if (tax == Tax::Output)
        booking.lines = {{soll, haben, amount, true}, {haben, soll, split.Netto, false}, {taxKonto, soll, split.MwSt, false}};
    else
        booking.lines = {{soll, haben, split.Netto, true}, {taxKonto, haben, split.MwSt, true}, {haben, soll, amount, false}};
    return booking;
}

// Every statement is prepared once here and rebound per booking; draw_ raises the generator by one
// each time it runs.
BareBookings::BareBookings(platform::db::Connection& connection)
    : connection_(connection)
    , draw_(connection, QStringLiteral("select gen_id(GEN_BUCHUNG_NR, 1) from rdb$database"))
    , journal_(connection, QStringLiteral(
          "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, BasisBetrag, Soll, Haben, SollKonto_Nr, "
          "HabenKonto_Nr, Soll_Spalte_Nr, Haben_Spalte_Nr, Text1, Beleg_Nr, SollInfo, HabenInfo, BuchungsTyp, "
          "Netto, MwSt, MwSt_Code) values (:Nr, :Datum, :Datum, :Betrag, :Soll, :Haben, :SollNr, "
          ":HabenNr, :SollSpalte, :HabenSpalte, 'Testbuchung', :Beleg, 0, 0, ' ', :Netto, :MwSt, :Code)"))
    , ledger_(connection, QStringLiteral(
          "insert into KontoPosition (Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, BelegDatum, "
          "BuchungsDatum, SHBasis, Text1, Beleg_Nr, SollBasis, HabenBasis, MwStID) values (:Nr, :Konto, :Name, "
          ":Gegen, :GegenName, :Datum, :Datum, :SH, 'Testbuchung', :Beleg, :S, :H, :Code)"))
    , saldo_(connection, QStringLiteral(
          "Update Konto Set Saldo = Saldo + :Differenz, FinalContoChanged = 1 where Konto_Nr = :Konto_Nr"))
    , chart_(connection, QStringLiteral("select Name, Spalten_Nr from Konto where Konto_Nr = :Konto_Nr"))
{
}

const BareBookings::Account& BareBookings::account(int kontoNr)
{
    const auto found = accounts_.find(kontoNr);
    if (found != accounts_.end())
        return found->second;
    chart_.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    // An account missing from the chart throws, naming its number.
    if (!chart_.next())
        throw std::runtime_error("bare booking on an account outside the chart: " + std::to_string(kontoNr));
    Account read{chart_.getString(0), static_cast<int>(chart_.getInt(1))};
    // Closed so chart_ can run again for the next unknown account.
    chart_.close();
    // std::map nodes never move on insertion, so references returned earlier stay valid while
    // later lookups add accounts.
    return accounts_.emplace(kontoNr, read).first->second;
}

void BareBookings::write(const BareBooking& booking)
{
    // Both accounts are looked up before the transaction opens. A tax account reached only through
    // a line is first looked up inside it, in writeLine.
    const Account& soll = account(booking.soll);
    const Account& haben = account(booking.haben);
    platform::db::TransactionGuard transaction(connection_);
    draw_.execute();
    draw_.next();
    const std::int64_t nr = draw_.getInt(0);
    // One number per booking, shared by the journal row and all its ledger rows.
    draw_.close();
    journal_.setInt(QStringLiteral("Nr"), nr).setDate(QStringLiteral("Datum"), booking.date)
        .setMoney(QStringLiteral("Betrag"), booking.amount)
        .setString(QStringLiteral("Soll"), soll.name).setString(QStringLiteral("Haben"), haben.name)
        .setInt(QStringLiteral("SollNr"), booking.soll).setInt(QStringLiteral("HabenNr"), booking.haben)
        .setInt(QStringLiteral("SollSpalte"), soll.spalte).setInt(QStringLiteral("HabenSpalte"), haben.spalte)
        .setString(QStringLiteral("Beleg"), booking.beleg).setMoney(QStringLiteral("Netto"), booking.netto)
        .setMoney(QStringLiteral("MwSt"), booking.mwst).setString(QStringLiteral("Code"), booking.code)
        .execute();
    for (const BareLine& line : booking.lines)
        writeLine(nr, booking, line);
    transaction.commit();
}

void BareBookings::writeLine(std::int64_t nr, const BareBooking& booking, const BareLine& line)
{
    const Account& konto = account(line.konto);
    const Account& gegen = account(line.gegen);
    // BalanceChange yields the signed change for the line's side and the account's class, or
    // nothing. With nothing, the ledger row carries a zero SHBasis and Saldo stays as it is.
    const std::optional<Money> change = posting::BalanceChange(line.debit, konto.spalte, line.amount);
    ledger_.setInt(QStringLiteral("Nr"), nr).setInt(QStringLiteral("Konto"), line.konto)
        .setString(QStringLiteral("Name"), konto.name).setInt(QStringLiteral("Gegen"), line.gegen)
        .setString(QStringLiteral("GegenName"), gegen.name).setDate(QStringLiteral("Datum"), booking.date)
        .setMoney(QStringLiteral("SH"), change.value_or(Money())).setString(QStringLiteral("Beleg"), booking.beleg)
        .setMoney(QStringLiteral("S"), line.debit ? line.amount : Money())
        .setMoney(QStringLiteral("H"), line.debit ? Money() : line.amount)
        .setString(QStringLiteral("Code"), booking.code)
        .execute();
    if (change)
        saldo_.setMoney(QStringLiteral("Differenz"), *change).setInt(QStringLiteral("Konto_Nr"), line.konto).execute();
}

}  // namespace benchsupport
