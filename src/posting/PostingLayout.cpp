/*
 * Lays out a posted booking as one journal row and its ledger rows. `PostingEntry` builds a
 * `LayoutBuilder` over the context, which reads the input, the engine state and the posting state
 * without changing them. The journal row comes first. Then, when a side is a debtor or creditor,
 * comes that partner's personal row. Then come either one row per side or, with a VAT code, the
 * rows of the net and VAT parts, possibly joined. Each ledger row gets its balance change from
 * `BalanceChange`, and `PartnerShare` gives the personal row the same amounts the collective
 * account receives.
 */
#include "posting/PostingLayout.h"

#include "posting/EngineState.h"
#include "posting/PostingInput.h"
#include "posting/PostingState.h"

#include "books/AccountCategory.h"
#include "books/BookkeepingState.h"
#include "books/collection/TKonto.h"
#include "platform/core/NoneMarker.h"

namespace posting {
namespace {

using platform::Money;

class LayoutBuilder {
public:
    // Dereferences both current accounts of the engine state, so `AktKontoObj_Soll` and
    // `AktKontoObj_Haben` must be set before a layout is built; the builder keeps references, so
    // the context must outlive it.
    explicit LayoutBuilder(const PostingContext& context)
        : c_(context)
        , in_(context.input)
        , p_(context.posting)
        , S_(*context.engine.AktKontoObj_Soll)
        , H_(*context.engine.AktKontoObj_Haben)
    {
    }

    JournalEntry build() const
    {
        JournalEntry entry;
        entry.journal = journalRow();
        // At most one personal row per booking: when both sides are partners, the debit side gets
        // it and the credit partner gets none.
        if (S_.isPartner())
            entry.ledger.push_back(personalRow(S_, true, H_));
        else if (H_.isPartner())
            entry.ledger.push_back(personalRow(H_, false, S_));
        // The VAT flag of the engine state, not the input's code, chooses between the part rows
        // and the two plain rows.
        for (LedgerRow& row : c_.engine.MwStBuchung ? vatRows() : plainRows())
            entry.ledger.push_back(std::move(row));
        return entry;
    }

private:
    QDate bookingDate() const { return BookingDate(c_.bookkeeping.In_BuchungsDatum, in_.BuchungsDatum, c_.today); }
    bool exchange() const { return p_.PersonKontoKursBuchung || p_.SachKontoKursBuchung; }
    std::optional<QString> opBeleg() const
    {
        return in_.OPBeleg_Nr;
    }

    // A partner's own account is shown on the general ledger by the collective account of its kind.
    std::pair<int, QString> ledgerAccount(bool debit, int nr, const QString& name) const
    {
        // Only the side's own account number is mapped: a part booking that names another account
        // on that side, such as a tax account, keeps its own number and name.
        const books::TKonto& side = debit ? S_ : H_;
        if (nr == side.Konto_Nr && side.isDebtor())
            return {c_.bookkeeping.DebitorKonto_Nr, c_.bookkeeping.DebitorKonto};
        if (nr == side.Konto_Nr && side.isCreditor())
            return {c_.bookkeeping.KreditorKonto_Nr, c_.bookkeeping.KreditorKonto};
        return {nr, name};
    }

    JournalRow journalRow() const
    {
        const bool vat = c_.engine.MwStBuchung;
        const TBooking& first = p_.FirstBooking;
        JournalRow row;
        row.BelegDatum = in_.BelegDatum;
        row.BuchungsDatum = bookingDate();
        row.Text1 = in_.Text;
        row.Beleg_Nr = in_.Beleg_Nr;
        row.OPBeleg_Nr = opBeleg();
        row.SollInfo = S_.Kategorie;
        row.HabenInfo = H_.Kategorie;
        if (in_.Split)
            row.Split = 1;
        row.BuchungsTyp = p_.SachKontoKursBuchung ? QStringLiteral("Kursbuchung") : QStringLiteral(" ");
        if (vat) {
            // With a code naming both tax accounts the basis is the net; otherwise it is the whole
            // amount, the gross.
            row.BasisBetrag = p_.VStandUSt ? p_.FirstBasis : p_.InsertBetrag;
            // With a VAT code the accounts and columns shown are those of the net part, not the
            // input's two sides.
            row.Soll = first.Soll;
            row.SollKonto_Nr = first.Soll_Nr;
            row.Soll_Spalte_Nr = first.SollSpalte;
            row.Haben = first.Haben;
            row.HabenKonto_Nr = first.Haben_Nr;
            row.Haben_Spalte_Nr = first.HabenSpalte;
            row.Netto = p_.FirstBasis;
            row.MwSt = p_.SecondBasis;
            row.MwSt_Code = p_.MwSt_Code;
            if (p_.ThreeAddBookings)
                row.MwSt_Typ = QStringLiteral("TAB");
        } else {
            row.BasisBetrag = p_.InsertBetrag;
            row.Soll = S_.Konto_Name;
            row.SollKonto_Nr = S_.Konto_Nr;
            row.Soll_Spalte_Nr = S_.ledgerColumnNr();
            row.Haben = H_.Konto_Name;
            row.HabenKonto_Nr = H_.Konto_Nr;
            row.Haben_Spalte_Nr = H_.ledgerColumnNr();
        }
        // The item the booking created, extended or settled; 0 for none.
        if (S_.isPartner() || H_.isPartner())
            row.OP_Nr = p_.OP_Nr;
        if (exchange()) {
            // The foreign amount follows the same choice as the basis: the net part's with both
            // tax accounts, else the whole.
            row.Betrag = vat && p_.VStandUSt ? p_.FirstFW : p_.InsertFWBetrag;
            row.FremdWaehrung = c_.engine.FWaehrung;
            row.Kurs = c_.engine.Kurs;
        }
        if (p_.SachKontoKursBuchung) {
            // 1 marks the debit side as the exchange account and 2 the credit side; when both are,
            // the debit side wins, and when neither is, the field keeps its default.
            const bool sollKurs = vat ? first.Soll_KursKonto : c_.engine.Soll_SachKursKonto;
            const bool habenKurs = vat ? first.Haben_KursKonto : c_.engine.Haben_SachKursKonto;
            if (sollKurs)
                row.KursKonto = 1;
            else if (habenKurs)
                row.KursKonto = 2;
        }
        return row;
    }

    // The row of the partner's own account: a debtor's debit and a creditor's credit count plus.
    // It carries exactly the partner's share of the collective account, so that the two agree on
    // every side and with every code.
    LedgerRow personalRow(const books::TKonto& partner, bool debit, const books::TKonto& counter) const
    {
        // Taking the amounts from `PartnerShare` keeps this row equal to what the part rows post
        // to the collective account for the same partner.
        const auto [amount, foreign] = PartnerShare(c_.engine, p_, debit, partner.Konto_Nr);
        const int spalte = partner.ledgerColumnNr();
        LedgerRow row;
        row.Konto_Nr = partner.Konto_Nr;
        row.Konto_Name = partner.Konto_Name;
        row.Gegenkonto_Nr = counter.Konto_Nr;
        row.GegenKonto_Name = counter.Konto_Name;
        row.BelegDatum = in_.BelegDatum;
        row.BuchungsDatum = bookingDate();
        row.Text1 = in_.Text;
        row.Beleg_Nr = in_.Beleg_Nr;
        row.KostenStelle_ID = opBeleg();
        row.personal = true;
        (debit ? row.SollBasis : row.HabenBasis) = amount;
        row.SHBasis = *BalanceChange(debit, spalte, amount);
        // The foreign amount and its balance change are set only for a partner kept in a foreign
        // currency.
        if (p_.PersonKontoKursBuchung) {
            (debit ? row.Soll : row.Haben) = foreign;
            row.SH = BalanceChange(debit, spalte, foreign);
            row.FremdWaehrung = c_.engine.FWaehrung;
        }
        return row;
    }

    LedgerRow sideRow(bool debit, int nr, const QString& name, int spalte, Money amount, std::optional<Money> foreign,
                      int counterNr, const QString& counterName, bool withText) const
    {
        LedgerRow row;
        std::tie(row.Konto_Nr, row.Konto_Name) = ledgerAccount(debit, nr, name);
        row.Gegenkonto_Nr = counterNr;
        row.GegenKonto_Name = counterName;
        row.BelegDatum = in_.BelegDatum;
        row.BuchungsDatum = bookingDate();
        if (withText)
            row.Text1 = in_.Text;
        row.Beleg_Nr = in_.Beleg_Nr;
        // With a VAT code the row carries the code through `orNone`; without one, the none
        // marker's text.
        row.MwStID = c_.engine.MwStBuchung ? platform::NoneMarker::orNone(in_.MwSt_Code) : platform::NoneMarker::kText;
        (debit ? row.SollBasis : row.HabenBasis) = amount;
        const auto change = BalanceChange(debit, spalte, amount);
        // `changesBalance` records whether this column moves a balance at all; when it does not,
        // `SHBasis` is zero, and `joinable` keeps such rows apart from ones that do.
        row.changesBalance = change.has_value();
        row.SHBasis = change.value_or(Money());
        // Foreign amounts appear only where `foreignIf` found an exchange account on this side of
        // a foreign-currency ledger posting.
        if (foreign) {
            (debit ? row.Soll : row.Haben) = *foreign;
            row.SH = BalanceChange(debit, spalte, *foreign).value_or(Money());
            row.FremdWaehrung = c_.engine.FWaehrung;
        }
        return row;
    }

    std::optional<Money> foreignIf(bool kursKonto, Money amount) const
    {
        // Empty unless a foreign-currency ledger account takes part and this side is its exchange
        // account.
        return p_.SachKontoKursBuchung && kursKonto ? std::optional<Money>(amount) : std::nullopt;
    }

    std::vector<LedgerRow> plainRows() const
    {
        const EngineState& e = c_.engine;
        // Each side's row names the other side as its counter-account and carries the whole base
        // amount.
        return {sideRow(true, S_.Konto_Nr, S_.Konto_Name, S_.ledgerColumnNr(), p_.InsertBetrag,
                        foreignIf(e.Soll_SachKursKonto, p_.InsertFWBetrag), H_.Konto_Nr, H_.Konto_Name, true),
                sideRow(false, H_.Konto_Nr, H_.Konto_Name, H_.ledgerColumnNr(), p_.InsertBetrag,
                        foreignIf(e.Haben_SachKursKonto, p_.InsertFWBetrag), S_.Konto_Nr, S_.Konto_Name, true)};
    }

    LedgerRow partRow(const TBooking& part, bool debit, Money basis, Money foreign, bool withText) const
    {
        // A debit row takes the part's debit account, column and exchange flag and names the
        // part's credit account as counter; a credit row does the reverse.
        return debit ? sideRow(true, part.Soll_Nr, part.Soll, part.SollSpalte, basis,
                               foreignIf(part.Soll_KursKonto, foreign), part.Haben_Nr, part.Haben, withText)
                     : sideRow(false, part.Haben_Nr, part.Haben, part.HabenSpalte, basis,
                               foreignIf(part.Haben_KursKonto, foreign), part.Soll_Nr, part.Soll, withText);
    }

    // Revenue credited, or an expense or a fixed asset debited, without a self-assessed code: the
    // account that carries the gross gets one row for it.
    bool grossLayout() const
    {
        // A fixed-asset account counts only on the debit side.
        const bool fixedAsset = books::category::isFixedAsset(S_.Kategorie);
        const bool revenueOrExpense =
            H_.ledgerClass() == books::ColumnClass::Revenue || S_.ledgerClass() == books::ColumnClass::Expense;
        return (revenueOrExpense || fixedAsset) && !p_.VStandUSt;
    }

    static bool joinable(const LedgerRow& a, const LedgerRow& b)
    {
        // Both rows must also agree on whether they change a balance, so that the joined `SHBasis`
        // stays the sum of real balance changes.
        return a.Konto_Nr == b.Konto_Nr && a.changesBalance == b.changesBalance;
    }

    static void join(LedgerRow& into, const LedgerRow& from)
    {
        // An amount absent on both rows stays absent; present on either, the sum treats the
        // missing one as zero.
        const auto add = [](std::optional<Money>& to, const std::optional<Money>& amount) {
            if (amount)
                to = to.value_or(Money()) + *amount;
        };
        add(into.SollBasis, from.SollBasis);
        add(into.HabenBasis, from.HabenBasis);
        into.SHBasis += from.SHBasis;
        add(into.Soll, from.Soll);
        add(into.Haben, from.Haben);
        add(into.SH, from.SH);
        // The first currency found is kept; the two rows are not checked to share one.
        if (!into.FremdWaehrung)
            into.FremdWaehrung = from.FremdWaehrung;
    }

    std::vector<LedgerRow> vatRows() const
    {
        // Only the net part's rows carry the booking text.
        LedgerRow firstDebit = partRow(p_.FirstBooking, true, p_.FirstBasis, p_.FirstFW, true);
        LedgerRow firstCredit = partRow(p_.FirstBooking, false, p_.FirstBasis, p_.FirstFW, true);
        LedgerRow secondDebit = partRow(p_.SecondBooking, true, p_.SecondBasis, p_.SecondFW, false);
        LedgerRow secondCredit = partRow(p_.SecondBooking, false, p_.SecondBasis, p_.SecondFW, false);
        // Debits are tried first. If the net and VAT debits name account 1000 with 100 and 8 and
        // share the balance flag, they become one debit row of 108, followed by the two credit
        // rows. Only when that fails are the credits tried. Without the gross layout, or with
        // nothing to join, all four rows stay in part order.
        if (grossLayout()) {
            if (joinable(firstDebit, secondDebit)) {
                join(firstDebit, secondDebit);
                return {firstDebit, firstCredit, secondCredit};
            }
            if (joinable(firstCredit, secondCredit)) {
                join(firstCredit, secondCredit);
                return {firstDebit, secondDebit, firstCredit};
            }
        }
        return {firstDebit, firstCredit, secondDebit, secondCredit};
    }

    const PostingContext& c_;
    const PostingInput& in_;
    const PostingState& p_;
    const books::TKonto& S_;
    const books::TKonto& H_;
};

}  // namespace

// An entered date counts only while the flag is set and the date is valid; a null date falls back
// to today even with the flag set.
QDate BookingDate(bool inBuchungsDatum, const QDate& entered, const QDate& today)
{
    return inBuchungsDatum && entered.isValid() ? entered : today;
}

JournalEntry PostingEntry(const PostingContext& context)
{
    return LayoutBuilder(context).build();
}

std::pair<Money, Money> PartnerShare(const EngineState& engine, const PostingState& posting, bool debit, int partnerNr)
{
    // Without a VAT code the partner takes the whole base and foreign amount of the booking.
    if (!engine.MwStBuchung)
        return {posting.InsertBetrag, posting.InsertFWBetrag};
    Money base;
    Money foreign;
    // Sums each part whose account on the given side is the partner. With net 100 and VAT 8 both
    // naming the debtor on the debit side, the share is 108; with the VAT part going between tax
    // accounts, it is 100. The third booking is never counted.
    const auto add = [&](const TBooking& part, Money partBase, Money partForeign) {
        if ((debit ? part.Soll_Nr : part.Haben_Nr) == partnerNr) {
            base += partBase;
            foreign += partForeign;
        }
    };
    add(posting.FirstBooking, posting.FirstBasis, posting.FirstFW);
    add(posting.SecondBooking, posting.SecondBasis, posting.SecondFW);
    return {base, foreign};
}

}  // namespace posting
