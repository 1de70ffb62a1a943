/*
 * Balances each month of a chosen year by writing one rounding row onto the collective debtor
 * account. mRundungClick asks for the year, then runs compensate through retryOnLockConflict.
 * compensate opens a transaction, locks that account's Konto row, takes the month sums of classes
 * 1 to 5 from unbalancedMonths, and inserts the row that RoundingRowOf derives for each month
 * whose debits and credits differ. When rows were written, the change to the account and to
 * KontoPosition is reported to booksChanged.
 */
#include "closing/RoundingCompensation.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace closing {

using platform::Money;
using platform::db::Statement;

QString NotAnIntegerText(const QString& text)
{
    // The text is quoted as the user typed it, surrounding spaces included.
    return QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Integerwert.");
}

std::optional<RoundingRow> RoundingRowOf(const QDate& firstOfMonth, Money summeSoll, Money summeHaben)
{
    // Money compares exactly here, so any difference, even 0.01, yields a row.
    if (summeSoll == summeHaben)
        return std::nullopt;
    RoundingRow row;
    row.BelegDatum = firstOfMonth;
    // Debits 100.00 and credits 100.03 take the else branch: SollBasis 0.03 and SHBasis +0.03,
    // while the empty side stays at zero.
    if (summeSoll > summeHaben) {
        row.HabenBasis = summeSoll - summeHaben;
        row.SHBasis = -row.HabenBasis;
    } else {
        row.SollBasis = summeHaben - summeSoll;
        row.SHBasis = row.SollBasis;
    }
    return row;
}

RoundingCompensation::RoundingCompensation(books::Context& context)
    : context_(context)
{
}

std::optional<int> RoundingCompensation::mRundungClick()
{
    platform::Prompts& prompts = context_.prompts();
    // A nullopt from the prompt is a cancel; it returns without any message.
    const auto entered = prompts.input(kJahrCaption, kJahrPrompt, QString());
    if (!entered)
        return std::nullopt;
    bool isNumber = false;
    const int year = entered->trimmed().toInt(&isNumber);
    // Years the calendar of the dates holds.
    if (!isNumber || year < 1 || year > 9999) {
        prompts.message(NotAnIntegerText(*entered), platform::MessageKind::Error);
        return std::nullopt;
    }
    int written = 0;
    try {
        // A DbError that leaves the retry wrapper is shown with its text, and compensate has then
        // committed nothing.
        written = platform::db::retryOnLockConflict([&] { return compensate(year); });
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return std::nullopt;
    }
    // Nothing is reported when every month was already balanced. A failing report shows only the
    // generic database message, and the rows still count as written.
    if (written > 0) {
        try {
            context_.booksChanged().report({{context_.State().DebitorKonto_Nr}, {QStringLiteral("KontoPosition")}, {}});
        } catch (const platform::db::DbError&) {
            prompts.message(books::messages::kDbError, platform::MessageKind::Error);
        }
    }
    // The success message also appears when zero rows were written.
    prompts.message(kAusgleichErfolgreichText);
    return written;
}

std::vector<RoundingRow> RoundingCompensation::unbalancedMonths(int year)
{
    // One pass over the year's ledger rows, summed by account and month first, so that the class of
    // an account is looked up once per account and month rather than once per row; each row counts
    // once when its account is of the classes 1 to 5.
    Statement sums(context_.UniDBConnection1(), QStringLiteral(
        "select x.Monat, sum(x.SummeSoll) as SummeSoll, sum(x.SummeHaben) as SummeHaben from "
        "(select p.Konto_Nr, extract(month from p.BelegDatum) as Monat, sum(p.SollBasis) as SummeSoll, "
        "sum(p.HabenBasis) as SummeHaben from KontoPosition p where p.BelegDatum between :Von and :Bis "
        "group by p.Konto_Nr, extract(month from p.BelegDatum)) x "
        "where exists (select 1 from Konto k where k.Konto_Nr = x.Konto_Nr and k.Spalten_Nr <= 5) "
        "group by x.Monat order by x.Monat"));
    // The query covers the whole calendar year. The month number it returns rebuilds the first of
    // that month below.
    sums.setDate(QStringLiteral("Von"), QDate(year, 1, 1)).setDate(QStringLiteral("Bis"), QDate(year, 12, 31)).execute();
    const platform::db::ClosingRows closing(sums);
    std::vector<RoundingRow> rows;
    while (sums.next()) {
        const QDate firstOfMonth(year, static_cast<int>(sums.getInt(0)), 1);
        if (std::optional<RoundingRow> row = RoundingRowOf(firstOfMonth, sums.getMoney(1), sums.getMoney(2)))
            rows.push_back(*row);
    }
    return rows;
}

int RoundingCompensation::compensate(int year)
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    const int kontoNr = context_.State().DebitorKonto_Nr;
    platform::db::TransactionGuard transaction(connection);
    // The lock makes a second run wait for this one and then find the months balanced.
    Statement lock(connection, QStringLiteral("select Konto_Nr from Konto where Konto_Nr = :Konto_Nr with lock"));
    lock.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    // The result is read to its end so that the selected row is fetched; the loop body has nothing
    // to do.
    while (lock.next()) {
    }
    // The month sums are read after the lock, inside the same transaction as the inserts.
    const std::vector<RoundingRow> rows = unbalancedMonths(year);
    Statement insert(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, Text1, SollBasis, HabenBasis, SHBasis) "
        "values (0, :Konto_Nr, :BelegDatum, :Text1, :SollBasis, :HabenBasis, :SHBasis)"));
    // One prepared insert serves every month, and each parameter is set anew for each row;
    // Buchung_Nr is the constant 0 in the SQL.
    for (const RoundingRow& row : rows) {
        insert.setInt(QStringLiteral("Konto_Nr"), kontoNr)
            .setDate(QStringLiteral("BelegDatum"), row.BelegDatum)
            .setString(QStringLiteral("Text1"), kRundungsausgleichText)
            .setMoney(QStringLiteral("SollBasis"), row.SollBasis)
            .setMoney(QStringLiteral("HabenBasis"), row.HabenBasis)
            .setMoney(QStringLiteral("SHBasis"), row.SHBasis)
            .execute();
    }
    // The commit comes only after the last insert, so an exception in any month stops the guard
    // from committing the earlier ones.
    transaction.commit();
    return static_cast<int>(rows.size());
}

}  // namespace closing
