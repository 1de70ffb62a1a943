/*
 * Posts the merged payments of one partner. post() first asks about pending credit-transfer orders
 * for a creditor, then runs runOnce under a lock-conflict retry; each pass opens its own
 * transaction and hands every lead number to postLead. postLead locks and checks the lead, loads
 * its snapshot rows and builds a LeadPayment holding what that lead's bookings share. It books any
 * exchange difference, then calls postRow for each row (discount, VAT shares, payment), and
 * leaveLead either marks the lead paid or rewrites it as a remainder. All bookings go through the
 * side's PaymentBookingWriter, whose partner data is reset per lead, and lastBuchungNr_ keeps the
 * number of the last booking, which a committed pass returns.
 */
#include "partners/MergedPaymentPoster.h"

#include "partners/OpenItemWindow.h"
#include "partners/PartnerSide.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/StatusIcons.h"
#include "books/generators/Generators.h"
#include "books/partners/DiscountDate.h"
#include "books/partners/OpenItemState.h"
#include "partners/items/OpenItemTables.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"
#include "posting/PostingOutcome.h"
#include "posting/SettlementPlan.h"

namespace partners {

using books::AccountKind;
using platform::Money;
using platform::db::Statement;
using posting::PartnerBookingArgs;
using posting::SettlementAccount;
using posting::SettlementArgs;

// What the bookings of one lead share: the side's accounts, the bank, the payment currency and
// rate, and the exchange difference that scales its amounts.
struct MergedPaymentPoster::LeadPayment {
    LeadPayment(const MergedPaymentRequest& r, PaymentBookingWriter& w, const LockedOpenItem& l)
        : request(r)
        , writer(w)
        , lead(l)
    {
    }

    // These are references only: the struct lives inside one postLead call, where the request, the
    // side's writer and the locked lead all outlive it.
    const MergedPaymentRequest& request;
    PaymentBookingWriter& writer;
    const LockedOpenItem& lead;
    bool debtor = true;
    posting::SettlementAccounts accounts;
    SettlementAccount bank;
    QString text;             // "Debitor: 100001"
    QString currency;         // the payment currency; empty for none
    // postLead sets this from the rate lookup only for a foreign bank with a base-currency
    // partner; for a foreign partner it is handed to Berechne_Kursdifferenz; otherwise it stays
    // 0.0.
    double AktKurs = 0.0;
    bool foreignSide = false; // bank or partner kept in a foreign currency
    // True when the lead's RestBetrag is zero or below. It decides in leaveLead between marking
    // the lead paid and leaving a remainder, and it goes into every ItemShare of takeShares.
    bool paidInFull = true;
    double kursDiffProzent = 0.0; // the exchange difference of a partner kept in a foreign currency

    // A booking of the payment writer with the lead's text, rate and currency.
    PartnerBookingArgs withLead(PartnerBookingArgs a) const
    {
        a.Text = text;
        a.Kurs = AktKurs;
        a.FW = currency;
        // With both bank and partner in base currency the foreign payment amount is cleared, so
        // only base amounts are booked.
        if (!foreignSide)
            a.FWZahlBetrag = Money();
        return a;
    }
};

// Each side prepares its statements once, with openItemSql filling the bracketed table names for
// that side. Snapshot rows carry their lead's number in SelectedPoint_Nr, which is why the lead
// number is bound as SP_Nr. The remainder update clears every payment, selection and bank field,
// so the remainder is no longer selected.
MergedPaymentPoster::SideStatements::SideStatements(platform::db::Connection& connection, AccountKind side)
    : pendingOrders(connection, partners::openItemSql(
          "select count(*) from <orders> where DTA = 1 and DTA_erstellt = 0 and OP_Nr in "
          "(select OP_Nr from <snapshots> where SelectedPoint_Nr = :SP_Nr)", side))
    // `QryDeleteZahlBuchungenDebi` / `QryDeleteZahlBuchungenKredi`
    , removeOrders(connection, partners::openItemSql(
          "delete from <orders> where OP_Nr in (select OP_Nr from <snapshots> where SelectedPoint_Nr = :SP_Nr)", side))
    , remainder(connection, partners::openItemSql(
          "update <items> set OP_Nr = :New_Nr, Status = :Status, Status_Sign = :Status_Sign, "
          "OffenerBetrag = :OffenerBetrag, OffenerBasisBetrag = :OffenerBasisBetrag, ZahlBetrag = 0, SkontoBetrag = 0, "
          "ZahlBasisBetrag = 0, SkontoBasisBetrag = 0, RestBetrag = 0, RestBasisBetrag = 0, SkontoDatum = :SkontoDatum, "
          "MwSt_Konto_Nr = :MwSt_Konto_Nr, Mahnstufe = :Mahnstufe, MahnDatum = :MahnDatum, Selected = 0, "
          "SelectedPoint_Nr = 0, SP_Del = 0, BankKonto_Nr = 0, BankKonto = '', FW = '', FW_Booking = 0 "
          "where OP_Nr = :OP_Nr", side))
    , markPaid(connection, partners::openItemSql("update <items> set SP_Del = :SP_Del where OP_Nr = :OP_Nr", side))
    // `QryDelDSPs` / `QryDelKSPs`, for this run's leads only
    , deletePaid(connection, partners::openItemSql("delete from <items> where SP_Del = :SP_Del and OP_Nr = :OP_Nr", side))
{
}

// journal_ is shared by the row writer, the settlements and both side writers, so every booking of
// a pass is collected in one place and takeWritten empties it.
MergedPaymentPoster::MergedPaymentPoster(books::Context& context, books::StatusIcons& icons)
    : context_(context)
    , icons_(icons)
    , journal_(context.UniDBConnection1(), context.DataModule1())
    , rowWriter_(context.UniDBConnection1(), journal_, context.booksChanged(), context.prompts())
    , settlements_(context, journal_, rowWriter_)
    , rates_(context.UniDBConnection1())
    , snapshots_(context.UniDBConnection1())
    , locks_(context.UniDBConnection1())
    , partnerIcons_(context.DataModule1(), icons)
    , debtorWriter_(debtorSide(), context, journal_)
    , creditorWriter_(creditorSide(), context, journal_)
    , debtor_(context.UniDBConnection1(), AccountKind::Debtor)
    , creditor_(context.UniDBConnection1(), AccountKind::Creditor)
    , belegNumbers_(context.UniDBConnection1())
{
}

PaymentBookingWriter& MergedPaymentPoster::writerOf(AccountKind side)
{
    partners::openItemTablesOf(side);
    // Any side other than Debtor gets the creditor writer.
    return side == AccountKind::Debtor ? debtorWriter_ : creditorWriter_;
}

MergedPaymentPoster::SideStatements& MergedPaymentPoster::statementsOf(AccountKind side)
{
    partners::openItemTablesOf(side);
    return side == AccountKind::Debtor ? debtor_ : creditor_;
}

posting::PostingOutcome MergedPaymentPoster::post(const MergedPaymentRequest& request)
{
    std::optional<QString> refusal;
    int buchungNr = 0;
    // Cleared on every call, so drawnBelegNr() reports only a number drawn by this call.
    drawnBelegNr_.clear();
    // A number drawn for the payment stays its own when the run goes again after a lock conflict.
    MergedPaymentRequest payment = request;
    try {
        // Asked once, before any retry and only for creditors; declining refuses without opening a
        // transaction.
        if (request.side == AccountKind::Creditor && hasPendingOrders(request)
            && !context_.prompts().question(kKeinCreditTransferText))
            return posting::PostingOutcome{posting::PostingResult::Refused, {}, {}, 0};
        // runOnce may run several times. Each pass fills payment.belegNr only while it is empty,
        // so a retry reuses the number that was already drawn.
        buchungNr = platform::db::retryOnLockConflict([&] { return runOnce(payment, refusal); });
    } catch (const platform::db::DbError& error) {
        // Drops whatever bookings a failed pass had collected, so none of them is reported.
        journal_.takeWritten();
        return {posting::PostingResult::DatabaseError, books::messages::kDbErrorRollback,
                platform::db::describeDbError(error), 0};
    }
    // A refusal comes from the last pass, whose transaction guard was left uncommitted.
    if (refusal) {
        journal_.takeWritten();
        return posting::PostingOutcome::refused(*refusal);
    }
    // Set only after success; runOnce clears it at the start of every pass.
    context_.State().SelectionChanged = true;
    posting::ReportCommitted(context_.booksChanged(), journal_.takeWritten(), context_.prompts());
    return {posting::PostingResult::PaymentPosted, {}, {}, buchungNr};
}

bool MergedPaymentPoster::hasPendingOrders(const MergedPaymentRequest& request)
{
    Statement& pending = statementsOf(request.side).pendingOrders;
    for (const int opNr : request.leadOpNrs) {
        pending.setInt(QStringLiteral("SP_Nr"), opNr).execute();
        const platform::db::ClosingRows closing(pending);
        // Stops at the first lead whose count of open orders is above zero; an empty lead list
        // yields false.
        if (pending.next() && pending.getInt(0) > 0)
            return true;
    }
    return false;
}

int MergedPaymentPoster::runOnce(MergedPaymentRequest& request, std::optional<QString>& refusal)
{
    // Every pass starts with an empty journal, no refusal and no booking number, so a retried pass
    // reports nothing from the pass that hit the lock conflict.
    journal_.takeWritten();
    refusal.reset();
    lastBuchungNr_ = 0;
    context_.State().SelectionChanged = false;
    platform::db::TransactionGuard transaction(context_.UniDBConnection1());
    // An empty list counts as a changed selection. It is checked after the guard is opened, so
    // returning leaves the transaction uncommitted.
    if (request.leadOpNrs.empty()) {
        refusal = kGeaendertText;
        return 0;
    }
    for (const int opNr : request.leadOpNrs) {
        // The first refusal stops the run, and the bookings of earlier leads go with the
        // uncommitted transaction.
        refusal = postLead(request, opNr);
        if (refusal)
            return 0;
    }
    SideStatements& statements = statementsOf(request.side);
    // Leads that leaveLead marked paid are deleted only after every lead has posted. The delete
    // matches both SP_Del and OP_Nr, so a remainder, which was given SP_Del 0 and a new number, is
    // left in place.
    for (const int opNr : request.leadOpNrs)
        statements.deletePaid.setInt(QStringLiteral("SP_Del"), books::kSpDelPaidInFull)
            .setInt(QStringLiteral("OP_Nr"), opNr)
            .execute();
    partnerIcons_.refresh(request.side, request.partnerNr);
    const partners::OpenItemTables& tables = partners::openItemTablesOf(request.side);
    journal_.noteTables({QString::fromLatin1(tables.items), QString::fromLatin1(tables.snapshots),
                         QString::fromLatin1(tables.orders),
                         request.side == AccountKind::Debtor ? QStringLiteral("Debitoren") : QStringLiteral("Kreditoren")});
    if (!request.drawBelegNr)
        belegNumbers_.typed(context_.State().BH_FileName, request.belegNr);
    transaction.commit();
    // This is 0 when the pass wrote no booking.
    return lastBuchungNr_;
}

std::optional<QString> MergedPaymentPoster::postLead(MergedPaymentRequest& request, int opNr)
{
    const AccountKind side = request.side;
    const std::optional<LockedOpenItem> lead = locks_.lock(side, opNr);
    // The lead must still lock, belong to the request's partner, be in state B and carry the lead
    // marker; anything else means the window's data changed.
    if (!lead || lead->item.Partner_Nr != request.partnerNr
        || books::stateOfLetter(lead->letter()) != books::OpenItemState::B
        || lead->Selected != static_cast<int>(books::SelectedMarker::LeadOfMergedPayment))
        return kGeaendertText;
    const std::vector<OpenItemSnapshot> rows = snapshots_.snapshotsOf(side, opNr);
    // A lead without snapshot rows is refused in the same way.
    if (rows.empty())
        return kGeaendertText;

    const books::BookkeepingState& state = context_.State();
    // Drawn with the first booking that carries it, after the first lead's checks.
    if (request.drawBelegNr && request.belegNr.isEmpty()) {
        request.belegNr = belegNumbers_.draw(state.BH_FileName);
        drawnBelegNr_ = request.belegNr;
    }
    const QString base = state.AktBasisWaehrung;
    // An empty partner currency means base currency, so partnerCurrency != base marks a partner
    // kept in a foreign currency.
    const QString partnerCurrency = request.partnerCurrency.isEmpty() ? base : request.partnerCurrency;
    const bool debtor = side == AccountKind::Debtor;
    PaymentBookingWriter& writer = writerOf(side);
    writer.partner = {request.partnerNr, request.partnerName, lead->FW_Booking == 1, partnerCurrency != base,
                      request.belegNr, request.belegDatum};
    // Reset per lead so an earlier lead's percentage cannot carry over; it is read back after
    // Berechne_Kursdifferenz below.
    writer.KursDiff_Prozent = 0.0;

    LeadPayment payment(request, writer, *lead);
    payment.debtor = debtor;
    payment.accounts = posting::SettlementAccounts::of(state, debtor ? books::AccountKind::Debtor
                                                                     : books::AccountKind::Creditor);
    payment.bank = {lead->BankKonto_Nr, lead->BankKonto, 1};
    payment.text = (debtor ? QStringLiteral("Debitor: ") : QStringLiteral("Kreditor: ")) + QString::number(request.partnerNr);
    const PaymentPartner& flags = writer.partner;
    // With a foreign bank this is the lead's own currency, with a foreign partner the partner's
    // currency, and otherwise none.
    payment.currency = flags.FW_SKonto_Booking ? lead->FW : flags.FW_PKonto_Booking ? partnerCurrency : QString();
    payment.foreignSide = flags.FW_SKonto_Booking || flags.FW_PKonto_Booking;
    payment.paidInFull = lead->item.RestBetrag <= Money();

    Money difference;
    std::optional<double> kursDiff;
    // Without KPandFW no exchange difference is booked and no rate is looked up.
    if (state.KPandFW) {
        // Without a rate the foreign amount of the bank could not be worked out.
        if (flags.FW_SKonto_Booking && (payment.currency.isEmpty() || !rates_.find(base, payment.currency)))
            return books::messages::kRateMissing;
        if (flags.FW_PKonto_Booking) {
            // Only a positive open amount is revalued. difference otherwise stays zero, and
            // kursDiff stays empty whenever the difference is zero.
            if (lead->item.OffenerBetrag > Money()) {
                difference = writer.Berechne_Kursdifferenz(lead->item.OffenerBetrag, lead->item.OffenerBasisBetrag,
                                                            partnerCurrency, payment.AktKurs);
                if (!difference.isZero()) {
                    kursDiff = writer.KursDiff_Prozent;
                    payment.kursDiffProzent = *kursDiff;
                    bookExchangeDifference(payment, difference);
                }
            }
        } else if (!payment.currency.isEmpty()) {
            // Here the currency is non-empty only for a foreign bank, whose rate was already found
            // by the check above.
            if (const auto rate = rates_.find(base, payment.currency))
                payment.AktKurs = rate->Kurs();
        }
    }

    Money settledTotal;
    const OpenItemSnapshot* keptFrom = nullptr;
    // A nonzero Verrechnen skips every row booking: settledTotal stays zero and keptFrom stays
    // null, so leaveLead keeps the lead's own VAT account and dunning data.
    if (lead->Verrechnen == 0) {
        std::vector<SettledRow> amounts;
        for (const OpenItemSnapshot& row : rows)
            amounts.push_back({row.item.SkontoBasisBetrag, row.item.ZahlBasisBetrag});
        // The loops below index settled by row position, in the order of rows.
        const std::vector<SettledRow> settled =
            settleRows(amounts, kursDiff, payment.paidInFull, lead->item.OffenerBasisBetrag, difference);
        // A discount falls on each rate by what the item holds before the payment takes its share.
        std::vector<std::vector<posting::HeldShare>> held;
        // Held shares are read before takeShares changes them, and only for rows that get a
        // discount.
        for (std::size_t i = 0; i < rows.size(); ++i)
            held.push_back(settled[i].S > Money() ? settlements_.sharesOf(side, rows[i].item.OP_Nr)
                                                  : std::vector<posting::HeldShare>());
        posting::Release release = takeShares(payment, rows, settled);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Only the last row's payment booking may carry the release.
            postRow(payment, rows[i], settled[i], held[i], i + 1 == rows.size() ? &release : nullptr);
            // Sums discount plus payment in base currency for the remainder's value.
            settledTotal += settled[i].S + settled[i].Z;
        }
        // No payment booking to carry it (all of it discount, or of two rates).
        if (!release.empty())
            settlements_.book(voucherOf(payment), release);
        keptFrom = &rows.back();
    }
    // The lead's orders and snapshots go before the lead itself is updated or marked.
    statementsOf(side).removeOrders.setInt(QStringLiteral("SP_Nr"), opNr).execute();
    snapshots_.deleteSnapshots(side, opNr);
    // The remainder's base value is the open base plus the exchange difference minus everything
    // settled, e.g. 1'000.00 + 12.00 - 600.00 = 412.00.
    const int remainderNr = leaveLead(payment, lead->item.OffenerBasisBetrag + difference - settledTotal, keptFrom);
    // What the items paid in part still hold stays with their remainder.
    if (remainderNr != 0) {
        std::vector<int> merged;
        for (const OpenItemSnapshot& row : rows)
            merged.push_back(row.item.OP_Nr);
        // Moves whatever the merged rows still hold onto the remainder's new number.
        settlements_.carry(side, merged, remainderNr);
    }
    return std::nullopt;
}

void MergedPaymentPoster::bookExchangeDifference(const LeadPayment& payment, Money difference)
{
    const PartnerBookingArgs a = posting::ExchangeDifferenceArgs(payment.request.side, payment.accounts, difference);
    payment.writer.itemBeleg = payment.lead.item.Beleg;
    payment.writer.itemOpNr = payment.lead.item.OP_Nr;
    // The exchange difference carries the lead's own voucher and number rather than a row's.
    lastBuchungNr_ = payment.writer.GenerateKursDiffBuchung(a);
}

void MergedPaymentPoster::postRow(const LeadPayment& payment, const OpenItemSnapshot& snapshot, const SettledRow& settled,
                                  const std::vector<posting::HeldShare>& held, posting::Release* release)
{
    const books::OpenItemRow& row = snapshot.item;
    const bool foreignPartner = payment.writer.partner.FW_PKonto_Booking;
    const Money S = settled.S;
    const Money Z = settled.Z;
    // A foreign discount amount exists only for a partner kept in a foreign currency.
    const Money SF = foreignPartner ? row.SkontoBetrag.roundedToCents() : Money();
    // The foreign amount: what a partner in foreign currency pays in it; through a foreign-currency
    // bank for a partner in base currency, the payment converted at today's rate.
    const Money ZF = payment.writer.partner.FW_SKonto_Booking && !foreignPartner ? Z.times(payment.AktKurs).roundedToCents()
                                                                                : row.ZahlBetrag.roundedToCents();
    payment.writer.itemBeleg = row.Beleg;
    payment.writer.itemOpNr = row.OP_Nr;

    // For a debtor the bank is debited against the collective account, as in the class example
    // (1020 to 1100); for a creditor the sides are swapped.
    const PartnerBookingArgs pay = payment.debtor ? SettlementArgs(payment.bank, payment.accounts.collective, Z, ZF, true)
                                                  : SettlementArgs(payment.accounts.collective, payment.bank, Z, ZF, true);
    PaymentBookingWriter& writer = payment.writer;
    // writePayment attaches the release rows to the payment booking only while a release is given
    // and not yet empty.
    const auto writePayment = [&] {
        std::function<void(posting::JournalEntry&)> carry;
        if (release && !release->empty())
            carry = [&](posting::JournalEntry& entry) { settlements_.addRows(entry, voucherOf(payment), *release); };
        lastBuchungNr_ = writer.GenerateOPBuchung(payment.withLead(pay), carry);
    };
    // The discount falls on each rate by what the item holds there.
    const std::optional<posting::PartsByRate> spread =
        S > Money() ? posting::SpreadOverHeld(payment.request.side, row, held, S, S, SF, false) : std::nullopt;
    if (spread) {
        bookDiscountByRate(payment, *spread);
        writePayment();
    } else if (row.MwSt_Konto_Nr == 0) {
        if (S > Money()) {
            lastBuchungNr_ = writer.GenerateOPBuchung(payment.withLead(
                payment.debtor ? SettlementArgs(payment.accounts.discount, payment.accounts.collective, S, SF) : SettlementArgs(payment.accounts.collective, payment.accounts.discount, S, SF)));
            writePayment();
        } else if (Z > Money() || ZF > Money()) {
            // A euro cent worth nothing in base currency is paid all the same: the partner's
            // foreign balance follows its items.
            writePayment();
        }
    } else {
        // Splits the discount into net and VAT shares, e.g. 21.54 at 7.7 % gives net 20.00 and VAT
        // 1.54, as in the class example.
        if (S > Money()) {
            const DiscountShares shares = splitDiscount(S, SF, row.MwSt_Prozent, row.VSt_Konto_Nr != 0,
                                                        payment.request.skontoProzent, row.OffenerBasisBetrag,
                                                        foreignPartner);
            PartnerBookingArgs net = payment.withLead(
                payment.debtor ? SettlementArgs(payment.accounts.discount, payment.accounts.collective, shares.net, shares.netForeign)
                               : SettlementArgs(payment.accounts.collective, payment.accounts.discount, shares.net, shares.netForeign));
            // The net share also records the item's VAT rate.
            net.Minderung_Prozent = posting::ParkedRate(row.MwSt_Prozent);
            lastBuchungNr_ = writer.GenerateOPBuchung(net);
            bookDiscountVat(payment, snapshot, shares);
        }
        // The payment is written even when there is no discount.
        writePayment();
    }
}

void MergedPaymentPoster::bookDiscountByRate(const LeadPayment& payment, const posting::PartsByRate& spread)
{
    // The discount account and the tax account each against the collective account, on the side
    // that reduces the partner's item.
    const posting::AgainstCollective reducing = [&payment](const SettlementAccount& account, Money base, Money foreign) {
        return payment.withLead(payment.debtor ? SettlementArgs(account, payment.accounts.collective, base, foreign)
                                               : SettlementArgs(payment.accounts.collective, account, base, foreign));
    };
    // Every planned booking is written in turn, and lastBuchungNr_ keeps the last one.
    for (const posting::PlannedBooking& booking :
         posting::ReductionBookings(payment.request.side, spread, payment.accounts.discount, reducing))
        lastBuchungNr_ = payment.writer.GenerateOPBuchung(booking);
}

void MergedPaymentPoster::bookDiscountVat(const LeadPayment& payment, const OpenItemSnapshot& snapshot,
                                          const DiscountShares& shares)
{
    const books::OpenItemRow& row = snapshot.item;
    // The VAT account's column differs by side: 2 for a debtor, 1 for a creditor.
    const SettlementAccount vatAccount{row.MwSt_Konto_Nr, row.MwStKonto_Name, payment.debtor ? 2 : 1};
    // Each records the item's rate, which it reduces.
    const Money rate = posting::ParkedRate(row.MwSt_Prozent);
    // With a VSt account the share is booked through plainBooking between the two tax accounts,
    // outside the partner writer.
    if (row.VSt_Konto_Nr != 0) {
        // Both tax accounts: the share moves between them, the partner is not touched.
        PartnerBookingArgs a = SettlementArgs({row.MwSt_Konto_Nr, row.MwStKonto_Name, 2}, {row.VSt_Konto_Nr, row.VStKonto_Name, 1},
                                    shares.vat, Money());
        a.Minderung_Prozent = rate;
        plainBooking(payment, a);
    } else {
        PartnerBookingArgs a = payment.withLead(
            payment.debtor ? SettlementArgs(vatAccount, payment.accounts.collective, shares.vat, shares.vatForeign)
                           : SettlementArgs(payment.accounts.collective, vatAccount, shares.vat, shares.vatForeign));
        a.Minderung_Prozent = rate;
        lastBuchungNr_ = payment.writer.GenerateOPBuchung(a);
    }
    // Creditors only: the NaS share is the VAT share scaled by NaS_Prozent, e.g. 1.54 at 50 %
    // gives 0.77.
    if (!payment.debtor && row.NaS_Konto_Nr != 0) {
        // The non-deductible part goes back from its cost account to the input tax, in base currency.
        const QString nasName = snapshot.NaS_Konto_Name.isEmpty() ? row.NaS_Konto_Name : snapshot.NaS_Konto_Name;
        PartnerBookingArgs a = SettlementArgs({row.MwSt_Konto_Nr, row.MwStKonto_Name, 1}, {row.NaS_Konto_Nr, nasName, 3},
                                    shares.vat.scaled(row.NaS_Prozent, 100.0).roundedToCents(), Money());
        a.Text = payment.text;
        a.Minderung_Prozent = rate;
        plainBooking(payment, a);
    }
}

void MergedPaymentPoster::plainBooking(const LeadPayment& payment, const PartnerBookingArgs& a)
{
    // Dated with the payment's voucher date and today's date, with the payment's voucher number
    // and no foreign amount.
    const posting::PlainBooking booking{payment.request.belegDatum, context_.clock().today(), a.Soll_Spalte,
                                        a.Haben_Spalte, a.Soll, a.Haben, a.SollKonto_Nr, a.HabenKonto_Nr,
                                        a.BasisBetrag, {}, Money(), a.Text, payment.request.belegNr, {}, {},
                                        a.Minderung_Prozent};
    lastBuchungNr_ = rowWriter_.GenerateBuchung(booking);
}

// Each row's item gives up what the payment settles of it; under the cash basis the VAT of what a
// debtor's row receives falls due now, the rest when it is paid. An item of a partner kept in a
// foreign currency gives it up by its foreign amounts: what it holds was declared at its own rates,
// its base amounts are valued at today's.
posting::Release MergedPaymentPoster::takeShares(const LeadPayment& payment, const std::vector<OpenItemSnapshot>& rows,
                                                 const std::vector<SettledRow>& settled)
{
    const bool foreign = payment.writer.partner.FW_PKonto_Booking;
    std::vector<posting::ItemShare> shares;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const books::OpenItemRow& item = rows[i].item;
        // A foreign partner gives up the row's foreign discount plus payment against its open
        // foreign amount; otherwise the settled base amounts count against the open base amount.
        shares.push_back(foreign ? posting::ItemShare{item.OP_Nr, item.SkontoBetrag + item.ZahlBetrag, item.OffenerBetrag,
                                                      payment.paidInFull}
                                 : posting::ItemShare{item.OP_Nr, settled[i].S + settled[i].Z, item.OffenerBasisBetrag,
                                                      payment.paidInFull});
    }
    return settlements_.take(payment.request.side, shares);
}

posting::SettlementVoucher MergedPaymentPoster::voucherOf(const LeadPayment& payment) const
{
    // Today's date is the booking date, with the payment's voucher number and date and the lead's
    // text.
    return {payment.request.belegNr, payment.request.belegDatum, context_.clock().today(), payment.text};
}

int MergedPaymentPoster::leaveLead(const LeadPayment& payment, Money openBase, const OpenItemSnapshot* keptFrom)
{
    const AccountKind side = payment.request.side;
    SideStatements& statements = statementsOf(side);
    const LockedOpenItem& lead = payment.lead;
    // Paid in full, the lead is only marked here; runOnce deletes it after all leads have posted.
    if (payment.paidInFull) {
        statements.markPaid.setInt(QStringLiteral("SP_Del"), books::kSpDelPaidInFull)
            .setInt(QStringLiteral("OP_Nr"), lead.item.OP_Nr)
            .execute();
        return 0;
    }
    int mwStKonto = lead.item.MwSt_Konto_Nr;
    int mahnstufe = lead.Mahnstufe;
    std::optional<QDate> mahnDatum = lead.item.MahnDatum;
    // The last snapshot row's VAT account and dunning level replace the lead's; its dunning date
    // does so only when it has one.
    if (keptFrom) {
        mwStKonto = keptFrom->item.MwSt_Konto_Nr;
        mahnstufe = keptFrom->Mahnstufe;
        if (keptFrom->item.MahnDatum)
            mahnDatum = keptFrom->item.MahnDatum;
    }
    // The side's generator supplies a fresh number, and the update moves the lead to it; postLead
    // then carries the held shares to that number.
    const int newNr = books::GetNextID(context_.UniDBConnection1(),
                                       side == AccountKind::Debtor ? books::Generator::DopNr : books::Generator::KopNr);
    Statement& update = statements.remainder;
    update.setInt(QStringLiteral("New_Nr"), newNr)
        .setBlob(QStringLiteral("Status"), icons_.icon(books::iconFileOf(books::OpenItemState::R)))
        .setString(QStringLiteral("Status_Sign"), books::letterOf(books::OpenItemState::R))
        .setMoney(QStringLiteral("OffenerBetrag"), lead.item.RestBetrag)
        .setMoney(QStringLiteral("OffenerBasisBetrag"), openBase.roundedToCents())
        .setInt(QStringLiteral("MwSt_Konto_Nr"), mwStKonto)
        .setInt(QStringLiteral("Mahnstufe"), mahnstufe)
        .setInt(QStringLiteral("OP_Nr"), lead.item.OP_Nr);
    // No discount on what is left, also for a payment dated before today.
    if (const std::optional<QDate> noDiscount = books::noDiscountDate(lead.item.BelegDatum))
        update.setDate(QStringLiteral("SkontoDatum"), *noDiscount);
    else
        update.setNull(QStringLiteral("SkontoDatum"));
    if (mahnDatum)
        update.setDate(QStringLiteral("MahnDatum"), *mahnDatum);
    else
        update.setNull(QStringLiteral("MahnDatum"));
    update.execute();
    // A nonzero return tells postLead that a remainder exists.
    return newNr;
}

}  // namespace partners
