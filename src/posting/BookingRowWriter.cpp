/*
 * Builds journal entries for plain two-account bookings and writes them through JournalWriter,
 * either in the caller's open transaction or in a transaction of its own that is retried on lock
 * conflicts and reported to listeners after commit. Both GenerateBuchung and ThirdBookingGenerate
 * end in write.
 */
#include "posting/BookingRowWriter.h"

#include "posting/JournalWriter.h"
#include "posting/TBooking.h"

#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace posting {

using platform::Money;

JournalEntry PlainEntry(const PlainBooking& booking)
{
    JournalEntry entry;
    JournalRow& journal = entry.journal;
    journal.BelegDatum = booking.BelegDatum;
    journal.BuchungsDatum = booking.BuchungsDatum;
    journal.Text1 = booking.Text;
    const Money amount = booking.BasisBetrag;
    journal.BasisBetrag = amount;
    journal.Soll = booking.Soll;
    journal.Haben = booking.Haben;
    journal.SollKonto_Nr = booking.SollKonto_Nr;
    journal.HabenKonto_Nr = booking.HabenKonto_Nr;
    journal.Soll_Spalte_Nr = booking.Soll_Spalte;
    journal.Haben_Spalte_Nr = booking.Haben_Spalte;
    journal.Beleg_Nr = booking.Beleg_Nr;
    journal.SollInfo = booking.SollInfo;
    journal.BuchungsTyp = booking.BuchungsTyp;
    // Currency and foreign amount stay unset when empty or zero, so a base-only booking carries no
    // foreign columns.
    if (!booking.FW.isEmpty())
        journal.FremdWaehrung = booking.FW;
    if (!booking.Betrag.isZero())
        journal.Betrag = booking.Betrag;

    // Builds one side's ledger row: the other side's number and name become the counter-account,
    // and the amount goes into SollBasis or HabenBasis by side.
    const auto side = [&](bool debit) {
        LedgerRow row;
        row.Konto_Nr = debit ? booking.SollKonto_Nr : booking.HabenKonto_Nr;
        row.Konto_Name = debit ? booking.Soll : booking.Haben;
        row.Gegenkonto_Nr = debit ? booking.HabenKonto_Nr : booking.SollKonto_Nr;
        row.GegenKonto_Name = debit ? booking.Haben : booking.Soll;
        row.BelegDatum = booking.BelegDatum;
        row.BuchungsDatum = booking.BuchungsDatum;
        row.Text1 = booking.Text;
        row.Beleg_Nr = booking.Beleg_Nr;
        (debit ? row.SollBasis : row.HabenBasis) = amount;
        // With no value from BalanceChange the row is marked as not changing a balance and SHBasis
        // stays zero.
        const auto change = BalanceChange(debit, debit ? booking.Soll_Spalte : booking.Haben_Spalte, amount);
        row.changesBalance = change.has_value();
        row.SHBasis = change.value_or(Money());
        row.Minderung_Prozent = booking.Minderung_Prozent;
        return row;
    };
    entry.ledger = {side(true), side(false)};
    return entry;
}

void ReportCommitted(books::BooksChanged& notice,
                     const books::BooksChange& change, platform::Prompts& prompts)
{
    if (change.empty())
        return;
    try {
        notice.report(change);
    } catch (const platform::db::DbError&) {
        prompts.message(books::messages::kDbError, platform::MessageKind::Error);
    }
}

BookingRowWriter::BookingRowWriter(platform::db::Connection& connection, JournalWriter& journal,
                                   books::BooksChanged& notice, platform::Prompts& prompts)
    : connection_(connection)
    , journal_(journal)
    , notice_(notice)
    , prompts_(prompts)
{
}

int BookingRowWriter::write(const JournalEntry& entry)
{
    // Inside the caller's transaction the write joins it; commit and reporting are left to the
    // caller.
    if (connection_.inTransaction())
        return journal_.write(entry);
    const int buchungNr = platform::db::retryOnLockConflict([&] {
        // Discards what an earlier, rolled-back attempt collected, so only this attempt's writes
        // are reported.
        journal_.takeWritten();
        platform::db::TransactionGuard transaction(connection_);
        const int nr = journal_.write(entry);
        transaction.commit();
        return nr;
    });
    // Reached only once the retried transaction has committed; a thrown error skips the report.
    ReportCommitted(notice_, journal_.takeWritten(), prompts_);
    return buchungNr;
}

int BookingRowWriter::GenerateBuchung(const PlainBooking& booking)
{
    return write(PlainEntry(booking));
}

int BookingRowWriter::ThirdBookingGenerate(const TBooking& part, const QDate& belegDatum, const QDate& buchungsDatum,
                                           const QString& text, std::optional<int> OP_Nr)
{
    // Positional in PlainBooking's order: empty currency, zero foreign amount, no voucher number;
    // SollInfo, BuchungsTyp and Minderung_Prozent keep their defaults.
    JournalEntry entry = PlainEntry({belegDatum, buchungsDatum, part.SollSpalte, part.HabenSpalte, part.Soll, part.Haben,
                                     part.Soll_Nr, part.Haben_Nr, part.Basis_Betrag, {}, Money(), text, std::nullopt});
    entry.journal.OP_Nr = OP_Nr;
    entry.journal.BuchungsTyp = QStringLiteral("KursDiffBuchung");
    entry.journal.MwSt_Typ = QStringLiteral("TAB");
    return write(entry);
}

}  // namespace posting
