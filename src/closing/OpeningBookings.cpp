/*
 * Posts a new period's opening balances. post reads every account, zeroes the balances of columns
 * 1, 2 and 6, and hands each account with a column class to postBalance, all in one transaction
 * while change reports are held. postBalance picks the opening account and side from the column
 * class. It posts one booking through a Poster that is created on first use and kept for later
 * bookings.
 */
#include "closing/OpeningBookings.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/AccountStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "posting/Poster.h"

namespace closing {
namespace {

using books::ColumnClass;
using platform::Money;

QString refusedMessage(int kontoNr, const QString& name, const QString& cause)
{
    return QStringLiteral("Die Eröffnungsbuchung des Kontos %1 %2 wurde abgelehnt: %3").arg(kontoNr).arg(name, cause);
}

}  // namespace

// The message is kept both as the runtime_error text and as a QString for message().
ClosingFailure::ClosingFailure(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

OpeningBookings::OpeningBookings(books::Context& newBooks)
    : books_(newBooks)
{
}

OpeningBookings::~OpeningBookings() = default;

posting::Poster& OpeningBookings::poster()
{
    // The poster is stored only after start succeeds, so a failed start is tried again on the next
    // call.
    if (!poster_) {
        auto poster = std::make_unique<posting::Poster>(books_);
        if (!poster->start())
            throw ClosingFailure(books::messages::kDbError);
        poster_ = std::move(poster);
    }
    return *poster_;
}

void OpeningBookings::post(const std::function<void()>& step)
{
    platform::db::Connection& connection = books_.UniDBConnection1();
    const std::vector<books::KontoRow> rows = books_.DataModule1().Accounts().readKonto();
    // The new file is discarded when any booking fails, so the bookings commit all at once: with
    // forced writes one commit instead of one per account.
    books::HeldChanges held(books_.booksChanged());
    platform::db::TransactionGuard transaction(connection);
    // The rows were read before this zeroing, so each still carries the old balance that
    // postBalance books.
    connection.execute(QStringLiteral("update Konto set Saldo = 0, FW_Saldo = 0 where Spalten_Nr in (1, 2, 6)"));
    for (const books::KontoRow& row : rows) {
        // Accounts without a column class are skipped.
        if (!row.Spalte)
            continue;
        postBalance({row.Konto_Nr, row.Name, *row.Spalte, row.Saldo, row.FW_Saldo, row.Fremdwaehrung});
        if (step)
            step();
    }
    // Change reports are released only after the commit. A throw skips both.
    transaction.commit();
    held.release();
}

void OpeningBookings::postBalance(const OpeningBalance& balance)
{
    const books::BookkeepingState& state = books_.State();
    const books::TContoCollection& collection = *books_.ContoCollection();
    if (balance.Saldo.isZero() && balance.FW_Saldo.isZero())
        return;
    int opening = BalanceOpening;
    bool accountInDebit = true;
    switch (balance.Spalte) {
    case ColumnClass::Assets:
        if (balance.Konto_Nr == state.DebitorKonto_Nr)
            return;
        break;
    case ColumnClass::Liabilities:
        if (balance.Konto_Nr == state.KreditorKonto_Nr)
            return;
        accountInDebit = false;
        break;
    case ColumnClass::Personal: {
        const books::TKonto* partner = collection.FindKonto(balance.Konto_Nr);
        if (!partner || !partner->isPartner())
            throw ClosingFailure(QStringLiteral("Das Personenkonto %1 %2 hat keinen Debitor oder Kreditor!")
                                     .arg(balance.Konto_Nr)
                                     .arg(balance.Name));
        opening = partner->isDebtor() ? DebtorOpening : CreditorOpening;
        accountInDebit = partner->isDebtor();
        break;
    }
    default:
        return;
    }
    // A balance below zero opens on the other side.
    const bool negative = balance.Saldo.isNegative() || (balance.Saldo.isZero() && balance.FW_Saldo.isNegative());
    if (negative)
        accountInDebit = !accountInDebit;
    posting::Booking booking;
    booking.BelegDatum = platform::DateText::parse(state.Datum_Eroeff).value_or(QDate());
    booking.BuchungsDatum = books_.clock().today();
    booking.Text = Text;
    booking.Soll = accountInDebit ? balance.Konto_Nr : opening;
    booking.Haben = accountInDebit ? opening : balance.Konto_Nr;
    booking.BasisBetrag = negative ? -balance.Saldo : balance.Saldo;
    const QString& currency = balance.Fremdwaehrung;
    // FWBetrag is set only for a currency that is not empty, not "e" and not the current base
    // currency. It is negated together with the base amount.
    if (!currency.isEmpty() && currency != QStringLiteral("e") && currency != state.AktBasisWaehrung)
        booking.FWBetrag = negative ? -balance.FW_Saldo : balance.FW_Saldo;
    booking.KeepBothAmounts = true;
    booking.MwSt_Code = QString();
    const posting::PostingOutcome outcome = poster().post(booking);
    if (!outcome.committed())
        throw ClosingFailure(refusedMessage(balance.Konto_Nr, balance.Name, outcome.message));
}

}  // namespace closing
