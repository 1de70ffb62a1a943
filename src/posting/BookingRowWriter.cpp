#include "posting/BookingRowWriter.h"

#include "posting/JournalWriter.h"
#include "posting/TBooking.h"

#include "platform/db/TransactionGuard.h"

namespace posting {

using platform::Money;

JournalEntry PlainEntry(const PlainBooking& booking)
{
    JournalEntry entry;
    JournalRow& journal = entry.journal;
    journal.BelegDatum = booking.BelegDatum;
    journal.BuchungsDatum = booking.BuchungsDatum;
    journal.Text1 = booking.Text;
    journal.BasisBetrag = booking.BasisBetrag;
    journal.Soll = booking.Soll;
    journal.Haben = booking.Haben;
    journal.SollKonto_Nr = booking.SollKonto_Nr;
    journal.HabenKonto_Nr = booking.HabenKonto_Nr;
    journal.Soll_Spalte_Nr = booking.Soll_Spalte;
    journal.Haben_Spalte_Nr = booking.Haben_Spalte;
    journal.Beleg_Nr = booking.Beleg_Nr;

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
        (debit ? row.SollBasis : row.HabenBasis) = booking.BasisBetrag;
        const auto change = BalanceChange(debit, debit ? booking.Soll_Spalte : booking.Haben_Spalte, booking.BasisBetrag);
        row.changesBalance = change.has_value();
        row.SHBasis = change.value_or(Money());
        return row;
    };
    entry.ledger = {side(true), side(false)};
    return entry;
}

BookingRowWriter::BookingRowWriter(platform::db::Connection& connection, JournalWriter& journal)
    : connection_(connection)
    , journal_(journal)
{
}

int BookingRowWriter::write(const JournalEntry& entry)
{
    if (connection_.inTransaction())
        return journal_.write(entry);
    platform::db::TransactionGuard transaction(connection_);
    const int buchungNr = journal_.write(entry);
    transaction.commit();
    return buchungNr;
}

int BookingRowWriter::GenerateBuchung(const QDate& Beleg_Datum, int Soll_Spalte, int Haben_Spalte, const QString& Soll,
                                      const QString& Haben, int SollKonto_Nr, int HabenKonto_Nr, Money BasisBetrag,
                                      const QString& /*FW*/, Money /*Betrag*/, const QString& Text,
                                      const QString& Beleg_Nr, const QDate& Buchungs_Datum)
{
    return write(PlainEntry({Beleg_Datum, Buchungs_Datum, Soll_Spalte, Haben_Spalte, Soll, Haben, SollKonto_Nr,
                             HabenKonto_Nr, BasisBetrag, Text, Beleg_Nr}));
}

int BookingRowWriter::ThirdBookingGenerate(const TBooking& part, const QDate& belegDatum, const QDate& buchungsDatum,
                                           const QString& text, std::optional<int> OP_Nr)
{
    JournalEntry entry = PlainEntry({belegDatum, buchungsDatum, part.SollSpalte, part.HabenSpalte, part.Soll, part.Haben,
                                     part.Soll_Nr, part.Haben_Nr, part.Basis_Betrag, text, std::nullopt});
    entry.journal.OP_Nr = OP_Nr;
    entry.journal.BuchungsTyp = QStringLiteral("KursDiffBuchung");
    entry.journal.MwSt_Typ = QStringLiteral("TAB");
    return write(entry);
}

}  // namespace posting
