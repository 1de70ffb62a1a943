/*
 * Builds the partner entries of a settlement and of an exchange difference in memory, without
 * writing them. PartnerEntryBuilder keeps references to the arguments and the context and rounds
 * the base and foreign amounts to cents once, so the journal row and every ledger row carry the
 * same figures. Each entry is one journal row and three ledger rows in a fixed order: the personal
 * row, then the debit and the credit account rows, copied from a PlainEntry so they match a plain
 * booking of the same accounts.
 */
#include "posting/PartnerEntries.h"

#include "posting/BookingRowWriter.h"

namespace posting {
namespace {

using platform::Money;

// The class a partner's personal account counts under: that of its collective account.
int personalClass(books::AccountKind side)
{
    // Any side other than Debtor counts as class 2; the class is what BalanceChange gets to sign
    // the personal row's base balance change.
    return side == books::AccountKind::Debtor ? 1 : 2;
}

class PartnerEntryBuilder {
public:
    PartnerEntryBuilder(const PartnerBookingArgs& args, const PartnerBookingContext& context)
        : a_(args)
        , c_(context)
        , amount_(args.BasisBetrag.roundedToCents())
        , foreign_(args.FWZahlBetrag.roundedToCents())
    {
    }

    JournalEntry settlement() const
    {
        // A debtor's payment credits the collective account, a creditor's debits it.
        const bool personalDebit = c_.side == books::AccountKind::Creditor;
        // The money account takes the foreign amount only when the context allows a foreign ledger
        // account and the args mark it as the booking's foreign-currency account.
        const bool ledgerFx = c_.SachKontoKursBuchung && a_.FWBanc;
        JournalEntry entry;
        entry.journal = journal(personalDebit, c_.BookingText);
        // Either foreign case puts rate, currency and the foreign amount (in Betrag) on the
        // journal row; BasisBetrag stays in base currency.
        if (c_.PersonKontoKursBuchung || ledgerFx) {
            entry.journal.Kurs = a_.Kurs;
            entry.journal.FremdWaehrung = a_.FW;
            entry.journal.Betrag = foreign_;
        }
        if (c_.MarkKursbuchung && !foreign_.isZero()) {
            const bool creditor = c_.side == books::AccountKind::Creditor;
            // The partner's money side decides: the creditor's credit column, the debtor's debit
            // column. A debtor paying 500.00 foreign with Soll_Spalte 1 gets type "Kursbuchung"
            // and KursKonto 1; a zero foreign amount marks nothing.
            if ((creditor ? a_.Haben_Spalte : a_.Soll_Spalte) == 1) {
                entry.journal.BuchungsTyp = QStringLiteral("Kursbuchung");
                entry.journal.KursKonto = creditor ? 2 : 1;
            }
        }
        LedgerRow personal = personalRow(personalDebit, c_.BookingText);
        if (c_.PersonKontoKursBuchung) {
            (personalDebit ? personal.Soll : personal.Haben) = foreign_;
            personal.FremdWaehrung = a_.FW;
            if (!foreign_.isZero())
                personal.SH = -foreign_;
        }
        // The money side of the payment: the debtor's debit, the creditor's credit account.
        const bool moneyDebit = c_.side == books::AccountKind::Debtor;
        // Only the money side's row takes the foreign amount: the debit row for a debtor, the
        // credit row for a creditor.
        entry.ledger = {personal, chartRow(true, c_.BookingText, ledgerFx && moneyDebit),
                        chartRow(false, c_.BookingText, ledgerFx && !moneyDebit)};
        for (LedgerRow& row : entry.ledger) {
            row.Minderung_Prozent = a_.Minderung_Prozent;
            row.Rundungen = a_.Rundungen;
        }
        return entry;
    }

    JournalEntry exchangeDifference() const
    {
        // The collective account stands against the gain or loss account (a difference booked, or
        // one taken back): debited where that account is credited; the personal account follows.
        const bool personalDebit = a_.Haben_Spalte == 3 || a_.Haben_Spalte == 4;
        JournalEntry entry;
        entry.journal = journal(personalDebit, a_.Text);
        entry.journal.Kurs = a_.Kurs;
        if (!a_.FW.isEmpty())
            entry.journal.FremdWaehrung = a_.FW;
        // Unlike the settlement, the personal row carries no text and no KostenStelle_ID, and no
        // row gets a foreign amount, only the currency where one is given.
        LedgerRow personal = personalRow(personalDebit, std::nullopt);
        personal.KostenStelle_ID.reset();
        entry.ledger = {personal, chartRow(true, a_.Text, false), chartRow(false, a_.Text, false)};
        for (LedgerRow& row : entry.ledger) {
            if (!a_.FW.isEmpty())
                row.FremdWaehrung = a_.FW;
        }
        return entry;
    }

private:
    JournalRow journal(bool personalDebit, const std::optional<QString>& text) const
    {
        JournalRow row;
        row.BelegDatum = c_.BelegDatum;
        row.BuchungsDatum = c_.BuchungsDatum;
        row.Text1 = text;
        row.Beleg_Nr = c_.Beleg_Nr;
        row.OPBeleg_Nr = c_.OPBeleg_Nr;
        row.OP_Nr = c_.OP_Nr;
        row.BasisBetrag = amount_;
        // The personal account replaces the args' account on its own side only; the column numbers
        // stay those of the args.
        row.Soll = personalDebit ? c_.PartnerName : a_.Soll;
        row.SollKonto_Nr = personalDebit ? c_.Partner_Nr : a_.SollKonto_Nr;
        row.Haben = personalDebit ? a_.Haben : c_.PartnerName;
        row.HabenKonto_Nr = personalDebit ? a_.HabenKonto_Nr : c_.Partner_Nr;
        row.Soll_Spalte_Nr = a_.Soll_Spalte;
        row.Haben_Spalte_Nr = a_.Haben_Spalte;
        return row;
    }

    LedgerRow dated() const
    {
        LedgerRow row;
        row.BelegDatum = c_.BelegDatum;
        row.BuchungsDatum = c_.BuchungsDatum;
        row.Beleg_Nr = c_.Beleg_Nr;
        return row;
    }

    // The personal row stands on the side of the collective account and moves with it.
    LedgerRow personalRow(bool debit, const std::optional<QString>& text) const
    {
        LedgerRow row = dated();
        row.Konto_Nr = c_.Partner_Nr;
        row.Text1 = text;
        row.KostenStelle_ID = c_.KostenStelle_ID;
        row.personal = true;
        // The counter-account is the other side's.
        row.Gegenkonto_Nr = debit ? a_.HabenKonto_Nr : a_.SollKonto_Nr;
        row.GegenKonto_Name = debit ? a_.Haben : a_.Soll;
        (debit ? row.SollBasis : row.HabenBasis) = amount_;
        // SHBasis is signed by the collective account's class, not by the column of the args'
        // account on that side.
        row.SHBasis = *BalanceChange(debit, personalClass(c_.side), amount_);
        return row;
    }

    // The row of the debit or the credit account, as a plain booking has it, with the foreign
    // amount where the account takes it.
    LedgerRow chartRow(bool debit, const std::optional<QString>& text, bool withForeign) const
    {
        const JournalEntry plain = PlainEntry({c_.BelegDatum, c_.BuchungsDatum, a_.Soll_Spalte, a_.Haben_Spalte, a_.Soll,
                                               a_.Haben, a_.SollKonto_Nr, a_.HabenKonto_Nr, amount_, {}, Money(),
                                               text.value_or(QString()), c_.Beleg_Nr});
        // Relies on PlainEntry putting the debit row first and the credit row second; the given
        // text then replaces the plain row's.
        LedgerRow row = plain.ledger[debit ? 0 : 1];
        row.Text1 = text;
        if (withForeign) {
            const int spalte = debit ? a_.Soll_Spalte : a_.Haben_Spalte;
            (debit ? row.Soll : row.Haben) = foreign_;
            row.FremdWaehrung = a_.FW;
            if (!foreign_.isZero())
                row.SH = BalanceChange(debit, spalte, foreign_);
        }
        return row;
    }

    // References only: the builder lives as a temporary inside OpenItemEntry or
    // ExchangeDifferenceEntry and must not outlive what was passed there.
    const PartnerBookingArgs& a_;
    const PartnerBookingContext& c_;
    Money amount_;
    Money foreign_;
};

}  // namespace

JournalEntry OpenItemEntry(const PartnerBookingArgs& args, const PartnerBookingContext& context)
{
    return PartnerEntryBuilder(args, context).settlement();
}

JournalEntry ExchangeDifferenceEntry(const PartnerBookingArgs& args, const PartnerBookingContext& context)
{
    return PartnerEntryBuilder(args, context).exchangeDifference();
}

}  // namespace posting
