#include "posting/SettlementPlan.h"

#include "books/Messages.h"
#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/partners/DiscountDate.h"
#include "books/partners/OpenItemState.h"
#include "platform/core/Proportion.h"

#include <algorithm>

namespace posting {
namespace {

using platform::Money;

const Money kOneCent = Money::fromCents(1);
const QString kKursgewinn = QStringLiteral("Kursgewinn");
const QString kKursverlust = QStringLiteral("Kursverlust");

// `percent` of an amount, in cents.
Money percentOf(Money amount, double percent)
{
    return amount.scaled(percent, 100.0).roundedToCents();
}

class Planner {
public:
    explicit Planner(const SettlementInput& input)
        : in_(input)
        , item_(input.item)
        , debtor_(input.side == books::AccountKind::Debtor)
    {
    }

    SettlementPlan plan()
    {
        if (books::stateOfLetter(item_.Status_Sign.value_or(QString())) == books::OpenItemState::B)
            return refuse(kBereitsBezahltText);
        const Money open = item_.OffenerBetrag;
        // A credit (an item below zero) earns no discount: it would move the item by an amount
        // no booking takes off the partner's account.
        const bool inTime = !in_.asBooked && open > Money()
                            && books::inDiscountTime(item_.SkontoDatum, item_.BelegDatum, in_.BelegDatum);
        // Kept at four decimals until stored, so that "less than a cent short" sees the real gap.
        const Money skonto = inTime ? open.scaled(in_.SkontoProzent, 100.0) : Money();
        Money zahl = open - skonto;
        // A payment pays what it books; a booking on to the general path moves the partner's own
        // account by its share, and the item follows by exactly that.
        const Money paidBase = in_.BankZahlung ? in_.BasisBetrag : in_.PartnerBasisBetrag;
        const Money paid = in_.foreignPartner ? (in_.BankZahlung ? in_.FWBetrag : in_.PartnerFWBetrag) : paidBase;
        const Money shortfall = zahl - paid;
        const bool outBooking = in_.writeOffRest
                                || (debtor_ && !in_.asBooked && in_.AusbuchenProzent > 0.0 && shortfall > Money()
                                    && shortfall <= zahl.scaled(in_.AusbuchenProzent, 100.0));

        Money openBase = item_.OffenerBasisBetrag;
        if (!in_.Kursdifferenz.isZero()) {
            exchangeDifference(in_.Kursdifferenz);
            openBase += in_.Kursdifferenz;
        }
        const Money skontoBase = inTime ? openBase.scaled(in_.SkontoProzent, 100.0) : Money();

        if (!in_.BankZahlung)
            return reduction(open, openBase, paid, paidBase, outBooking);
        if (in_.discountLine && open > Money() && paid > Money() && paid <= open)
            return discountLine(open, openBase, paid);
        if (in_.parkedPart && open > Money() && paid > Money() && paid <= open)
            return parkedPart(open, openBase, paid);
        // Less than a cent short counts as paid in full.
        if ((zahl - paid).abs() < kOneCent)
            zahl = paid;
        if (zahl > paid)
            return partial(open, openBase, paid, outBooking);
        if (zahl == paid) {
            plan_.kind = SettlementKind::Full;
            settleInFull(open - paid, openBase);
        } else {
            plan_.kind = SettlementKind::Over;
            const Money discount = skonto.roundedToCents();
            const Money discountBase = skontoBase.roundedToCents();
            books::OpenItemRow credit = item_;
            credit.OffenerBetrag = open - discount - paid;
            credit.OffenerBasisBetrag = openBase - discountBase - in_.BasisBetrag;
            clearSettledAmounts(credit);
            credit.MahnDatum = in_.today.addDays(1000);
            credit.Status_Sign = books::letterOf(books::OpenItemState::U);
            credit.SkontoDatum = noFurtherDiscount();
            plan_.changedItem = credit;
            plan_.renewIcons = true;
            discountAndPayment(discount, discountBase);
        }
        return std::move(plan_);
    }

private:
    SettlementPlan refuse(const QString& message)
    {
        SettlementPlan refused;
        refused.refusal = message;
        return refused;
    }

    std::optional<QDate> noFurtherDiscount() const
    {
        return books::noDiscountDate(item_.BelegDatum);
    }

    static void clearSettledAmounts(books::OpenItemRow& row)
    {
        row.SkontoBetrag = Money();
        row.ZahlBetrag = Money();
        row.RestBetrag = Money();
    }

    void deleteItem()
    {
        plan_.deleteItem = true;
        plan_.renewIcons = true;
    }

    SettlementPlan reduction(Money open, Money openBase, Money paid, Money paidBase, bool outBooking)
    {
        plan_.kind = SettlementKind::Reduction;
        if (open == paid) {
            deleteItem();
            // A foreign item's base value and the booking's may differ by what the exchange rule
            // leaves unbooked.
            closeByExchangeDifference(openBase - paidBase);
        } else if (outBooking) {
            deleteItem();
            plan_.writtenOff = true;
            discountBookings(open - paid, openBase - paidBase);
        } else {
            books::OpenItemRow reduced = item_;
            reduced.OffenerBetrag = open - paid;
            reduced.OffenerBasisBetrag = openBase - paidBase;
            reduced.SkontoDatum = noFurtherDiscount();
            plan_.changedItem = reduced;
        }
        return std::move(plan_);
    }

    // A discount line: the booking's amount is discount, spread over what the item holds as every
    // discount is; the item goes when it takes all that is open, else it keeps the rest.
    SettlementPlan discountLine(Money open, Money openBase, Money paid)
    {
        reduceBy(open, openBase, paid);
        discountBookings(paid, in_.BasisBetrag);
        return std::move(plan_);
    }

    // A part of a reduction read back that stood parked: booked as it was, on its real account at
    // the rate the item holds there, and parked again.
    SettlementPlan parkedPart(Money open, Money openBase, Money paid)
    {
        reduceBy(open, openBase, paid);
        const SettlementAccount& account = *in_.parkedPart;
        const bool net = account.Nr == in_.accounts.discount.Nr;
        const Money rate = rateOfPart(net, account.Nr);
        PartnerBookingArgs a = againstCollective(account, in_.BasisBetrag, in_.PersonKontoKursBuchung ? paid : Money(), false);
        a.Minderung_Prozent = rate;
        plan_.bookings.push_back({PlannedWriter::Settlement, std::move(a), {}, false, {}, net ? 0 : account.Nr, rate.toDouble()});
        return std::move(plan_);
    }

    // The item reduced by `paid` that no money paid: gone where it takes all that is open.
    void reduceBy(Money open, Money openBase, Money paid)
    {
        plan_.discountOnly = true;
        if (paid == open) {
            plan_.kind = SettlementKind::Full;
            deleteItem();
            closeByExchangeDifference(openBase - in_.BasisBetrag);
        } else {
            plan_.kind = SettlementKind::Partial;
            books::OpenItemRow reduced = item_;
            reduced.OffenerBetrag = open - paid;
            reduced.OffenerBasisBetrag = openBase - in_.BasisBetrag;
            reduced.SkontoDatum = noFurtherDiscount();
            plan_.changedItem = reduced;
        }
    }

    SettlementPlan partial(Money open, Money openBase, Money paid, bool outBooking)
    {
        if (outBooking) {
            // Written off: the item goes, and what the payment leaves of it is discount granted.
            plan_.kind = SettlementKind::Full;
            plan_.writtenOff = true;
            settleInFull(open - paid, openBase);
            return std::move(plan_);
        }
        // The rest of a foreign item is valued at today's rate; without one it cannot be.
        if (in_.foreignPartner && in_.ActKurs == 0.0)
            return refuse(books::messages::kRateMissing);
        plan_.kind = SettlementKind::Partial;
        books::OpenItemRow rest = item_;
        rest.OffenerBetrag = open - paid;
        // What the personal account keeps of the item: its base value at today's rate less the payment's.
        rest.OffenerBasisBetrag = openBase - in_.BasisBetrag;
        rest.Status_Sign = books::letterOf(books::OpenItemState::R);
        rest.SkontoDatum = noFurtherDiscount();
        if (!debtor_)
            clearSettledAmounts(rest);
        plan_.changedItem = rest;
        payment();
        return std::move(plan_);
    }

    // The item goes: what the payment leaves of it is discount; a payment worth more than the item
    // in base currency (a foreign item within the exchange rule's cent), or a foreign item paid to
    // the cent in its currency whose base value the payment's differs from by the rounding of the
    // rate, closes it by an exchange difference: no discount is granted there.
    void settleInFull(Money discount, Money openBase)
    {
        deleteItem();
        const Money residue = openBase - in_.BasisBetrag;
        const bool exchange = residue < Money() || discount.isZero();
        if (exchange)
            closeByExchangeDifference(residue);
        discountAndPayment(discount, exchange ? Money() : residue);
    }

    // Books what the personal account would keep of a deleted item (`residue`, its base value less
    // what the booking took) as an exchange difference.
    void closeByExchangeDifference(Money residue)
    {
        if (!residue.isZero())
            exchangeDifference(-residue);
    }

    void discountAndPayment(Money discount, Money discountBase)
    {
        discountBookings(discount, discountBase);
        payment();
    }

    PartnerBookingArgs args(const SettlementAccount& debit, const SettlementAccount& credit, Money base,
                            Money foreign, bool fwBanc) const
    {
        PartnerBookingArgs a = SettlementArgs(debit, credit, base, foreign, fwBanc);
        a.Text = in_.partnerText;
        a.FW = in_.exchangeBooking ? in_.Waehrung : QString();
        a.Kurs = in_.ActKurs;
        return a;
    }

    void add(PlannedWriter writer, PartnerBookingArgs a, QDate belegDatum = {}, bool payment = false)
    {
        if (a.BasisBetrag.isZero() && (a.FWZahlBetrag.isZero() || !in_.PersonKontoKursBuchung))
            return;
        plan_.bookings.push_back({writer, std::move(a), belegDatum, payment, {}, item_.MwSt_Konto_Nr, item_.MwSt_Prozent});
    }

    // A discount's VAT share is booked even where it rounds to 0.00 (a discount of a few cents):
    // in the payment's voucher it gives the discount's net part the rate line of its invoice on
    // the VAT return, as the open-item windows' payments do.
    void addVatShare(PlannedWriter writer, PartnerBookingArgs a, QDate belegDatum = {})
    {
        plan_.bookings.push_back({writer, std::move(a), belegDatum, false, {}, item_.MwSt_Konto_Nr, item_.MwSt_Prozent});
    }

    // A reduction's booking records the rate it reduces (0 for none: an item merged before the
    // slots kept their rates).
    static PartnerBookingArgs reducing(PartnerBookingArgs a, Money rate)
    {
        a.Minderung_Prozent = rate;
        return a;
    }

    // The collective account on the partner's side: a debtor's credit, a creditor's debit.
    PartnerBookingArgs againstCollective(const SettlementAccount& other, Money base, Money foreign, bool fwBanc) const
    {
        return debtor_ ? args(other, in_.accounts.collective, base, foreign, fwBanc)
                       : args(in_.accounts.collective, other, base, foreign, fwBanc);
    }

    void exchangeDifference(Money difference)
    {
        add(PlannedWriter::ExchangeDifference, ExchangeDifferenceArgs(in_.side, in_.accounts, difference));
    }

    SettlementAccount itemVatAccount(int spalte) const { return {item_.MwSt_Konto_Nr, item_.MwStKonto_Name, spalte}; }

    void discountBookings(Money discount, Money discountBase)
    {
        // A foreign item's rest may be worth nothing in base currency and still be owed in its own
        // currency: it goes all the same, so that the partner's foreign balance follows its items.
        const bool foreignOnly = discountBase.isZero() && in_.PersonKontoKursBuchung && discount > Money();
        if (discountBase < Money() || (discountBase.isZero() && !foreignOnly))
            return;
        plan_.SkontoBetrag = discount;
        plan_.SkontoBasisBetrag = discountBase;
        const SettlementAccount& skonti = in_.accounts.discount;
        if (in_.reducedRate && discount > Money()) {
            if (discountAtRate(*in_.reducedRate, discount, discountBase))
                return;
        } else if (discount > Money()) {
            if (const std::optional<PartsByRate> spread =
                    SpreadOverHeld(in_.side, item_, in_.held, discount, discountBase,
                                   in_.PersonKontoKursBuchung ? discount : Money(), plan_.writtenOff || in_.writeOffRest)) {
                discountByRate(*spread);
                return;
            }
        }
        const double rate = item_.MwSt_Prozent;
        if (rate == 0.0) {
            add(PlannedWriter::Settlement, againstCollective(skonti, discountBase, discount, false));
        } else {
            const bool bothTaxAccounts = item_.VSt_Konto_Nr != 0 && item_.MwSt_Konto_Nr != 0;
            Money netto = discountBase;
            Money prozent = percentOf(percentOf(item_.OffenerBasisBetrag + in_.Kursdifferenz, rate), in_.SkontoProzent);
            Money nettoFW = discount;
            Money prozentFW;
            if (!bothTaxAccounts) {
                // Net and VAT add up to the discount in cents.
                netto = discountBase.scaled(100.0, 100.0 + rate).roundedToCents();
                prozent = discountBase - netto;
                nettoFW = in_.PersonKontoKursBuchung ? discount.scaled(100.0, 100.0 + rate).roundedToCents() : Money();
                prozentFW = in_.PersonKontoKursBuchung ? discount - nettoFW : Money();
            }
            // Each of them records the item's rate, which it reduces.
            const Money reduced = ParkedRate(rate);
            if (!debtor_ || in_.bookDebtorNetDiscount)
                add(PlannedWriter::Settlement, reducing(againstCollective(skonti, netto, nettoFW, false), reduced));
            if (bothTaxAccounts) {
                addVatShare(PlannedWriter::Plain,
                            reducing(args({item_.MwSt_Konto_Nr, item_.MwStKonto_Name, 2},
                                          {item_.VSt_Konto_Nr, item_.VStKonto_Name, 1}, prozent, Money(), false),
                                     reduced),
                            in_.BelegDatum);
            } else {
                addVatShare(PlannedWriter::Settlement,
                            reducing(againstCollective(itemVatAccount(debtor_ ? 2 : 1), prozent, prozentFW, false), reduced));
            }
            if (!debtor_ && item_.NaS_Konto_Nr != 0) {
                // The non-deductible share of the VAT part goes back from its cost account.
                add(PlannedWriter::Plain,
                    reducing(args(itemVatAccount(1), {item_.NaS_Konto_Nr, item_.NaS_Konto_Name, 3},
                                  percentOf(prozent, item_.NaS_Prozent), Money(), false),
                             reduced),
                    in_.BelegDatum);
            }
        }
    }

    // A discount at one rate falls on what the item holds there alone, booked as every discount of
    // the item is (net and tax one booking where it holds several rates); what it takes off each
    // row is held below 0 where the item stays. False where the item holds nothing at that rate.
    bool discountAtRate(Money rate, Money discount, Money discountBase)
    {
        std::vector<HeldShare> atRate;
        for (const HeldShare& row : in_.held) {
            if (row.MwSt_Prozent == rate)
                atRate.push_back(row);
        }
        std::optional<PartsByRate> spread = SpreadOverHeld(in_.side, item_, atRate, discount, discountBase,
                                                           in_.PersonKontoKursBuchung ? discount : Money(), false);
        if (!spread)
            return false;
        // The line came with its rate's code because the item held several rates when it was
        // booked: one booking of net and tax, as it was then, whatever the item holds now.
        spread->itemOfSeveralRates = true;
        discountByRate(*spread);
        if (plan_.deleteItem)
            return true;
        std::vector<Money> amounts, atRates;
        for (const HeldShare& row : atRate) {
            amounts.push_back(row.BasisBetrag);
            atRates.push_back(row.MwSt_Prozent);
        }
        const std::vector<Money> taken = SplitByRate(discountBase, amounts, atRates);
        for (std::size_t i = 0; i < atRate.size(); ++i)
            plan_.takenAtRate.push_back({atRate[i].Konto_Nr, 0, -taken[i], atRate[i].MwSt_Prozent});
        return true;
    }

    // At each rate the net (discount account) and the VAT (the rate's tax account) off the
    // partner's account, in one booking where the item holds several rates; what rows without tax
    // hold comes back from their own accounts; a write-off's revaluation goes back to the
    // exchange-difference account it came from.
    void discountByRate(const PartsByRate& spread)
    {
        const AgainstCollective against = [this](const SettlementAccount& account, Money base, Money foreign) {
            return againstCollective(account, base, foreign, false);
        };
        for (PlannedBooking& booking : ReductionBookings(in_.side, spread, in_.accounts.discount, against))
            plan_.bookings.push_back(std::move(booking));
        if (!spread.revaluation.isZero())
            revaluationBack(spread.revaluation);
    }

    // What the item's base value went beyond the values its rates were declared at (a revaluation
    // or a payment valued at a later rate) goes back to the account the difference was booked to:
    // a gain's back off the gain account, a loss's back onto the loss account.
    void revaluationBack(Money revaluation)
    {
        const SettlementAccounts& acc = in_.accounts;
        const bool gainBooked = debtor_ ? revaluation > Money() : revaluation < Money();
        PartnerBookingArgs a = gainBooked ? args(acc.gain, acc.collective, revaluation.abs(), Money(), false)
                                          : args(acc.collective, acc.loss, revaluation.abs(), Money(), false);
        a.Text = gainBooked ? kKursgewinn : kKursverlust;
        a.FW.clear();
        a.Kurs = 0.0;
        add(PlannedWriter::ExchangeDifference, std::move(a));
    }

    void payment()
    {
        const Money foreign = in_.exchangeBooking ? in_.FWBetrag : Money();
        PartnerBookingArgs a = againstCollective(in_.counter, in_.BasisBetrag, foreign, true);
        a.Minderung_Prozent = in_.asBooked ? rateOfPart(in_.counter.Nr == in_.accounts.discount.Nr, in_.counter.Nr) : Money();
        add(PlannedWriter::Settlement, std::move(a), {}, true);
    }

    // A discount read back as lines of its own, each settling as booked (its net on the discount
    // account, its tax on the tax account), reduces the rate the item holds there: the one rate
    // of what it holds with tax for the net, the rate of what it holds on that tax account for the
    // tax; 0 where that is not one rate (the return then goes by the voucher's tax).
    Money rateOfPart(bool net, int konto) const
    {
        std::optional<Money> rate;
        for (const HeldShare& row : in_.held) {
            if (row.BasisBetrag.isZero() || row.MwSt_Prozent.isZero() || (!net && row.Konto_Nr != konto))
                continue;
            if (rate && *rate != row.MwSt_Prozent)
                return Money();
            rate = row.MwSt_Prozent;
        }
        return rate.value_or(Money());
    }

    const SettlementInput& in_;
    const books::OpenItemRow& item_;
    const bool debtor_;
    SettlementPlan plan_;
};

}  // namespace

std::optional<PartsByRate> SpreadOverHeld(books::AccountKind side, const books::OpenItemRow& item,
                                          const std::vector<HeldShare>& held, Money amount, Money base, Money foreign,
                                          bool writtenOff)
{
    // An item of a code naming both tax accounts holds its net alone; once it holds the tax of
    // another code (an item an offset carried into it), what it holds decides.
    const bool holdsTax = std::any_of(held.begin(), held.end(), [](const HeldShare& row) { return row.tax; });
    const bool taxApart = (item.VSt_Konto_Nr != 0 && item.MwSt_Konto_Nr != 0 && !holdsTax)
                          || (side == books::AccountKind::Creditor && item.NaS_Konto_Nr != 0);
    if (held.empty() || taxApart)
        return std::nullopt;
    std::vector<Money> amounts, rates;
    for (const HeldShare& row : held) {
        amounts.push_back(row.BasisBetrag);
        rates.push_back(row.MwSt_Prozent);
    }
    const std::vector<Money> taken =
        writtenOff ? TakenOf(amounts, rates, amount, item.OffenerBetrag, false) : SplitByRate(base, amounts, rates);
    return SpreadByRate(held, taken, base, foreign);
}

std::vector<PlannedBooking> ReductionBookings(books::AccountKind side, const PartsByRate& spread,
                                              const SettlementAccount& discount, const AgainstCollective& against)
{
    const bool debtor = side == books::AccountKind::Debtor;
    std::vector<PlannedBooking> bookings;
    const auto reducing = [&against](const SettlementAccount& account, Money base, Money foreign, Money rate) {
        PartnerBookingArgs args = against(account, base, foreign);
        args.Minderung_Prozent = rate;
        return args;
    };
    for (const RatedPart& part : spread.parts) {
        // A euro cent worth CHF 0.00 is still owed in euros: it goes all the same.
        if (part.net.isZero() && part.vat.isZero() && part.netForeign.isZero() && part.vatForeign.isZero())
            continue;
        const Money rate = ParkedRate(part.MwSt_Prozent);
        PartnerBookingArgs net = reducing(discount, part.net, part.netForeign, rate);
        PartnerBookingArgs vat =
            reducing({part.MwStKonto_Nr, part.MwStKonto_Name, debtor ? 2 : 1}, part.vat, part.vatForeign, rate);
        // The tax taken back adds up what the rows it was held for each rounded on their own.
        vat.Rundungen = part.Rundungen;
        if (!spread.ofOneRate()) {
            bookings.push_back({PlannedWriter::Settlement, std::move(net), {}, false, std::move(vat), part.MwStKonto_Nr,
                                part.MwSt_Prozent});
            continue;
        }
        if (!part.net.isZero() || !part.netForeign.isZero())
            bookings.push_back({PlannedWriter::Settlement, std::move(net), {}, false, {}, part.MwStKonto_Nr, part.MwSt_Prozent});
        bookings.push_back({PlannedWriter::Settlement, std::move(vat), {}, false, {}, part.MwStKonto_Nr, part.MwSt_Prozent});
    }
    for (const UntaxedPart& part : UntaxedBookings(spread, {discount.Nr, discount.Name, discount.Spalte}))
        bookings.push_back({PlannedWriter::Settlement,
                            reducing({part.Konto_Nr, part.Konto_Name, part.Spalte}, part.amount, part.foreign, part.rate),
                            {}, false, {}, 0, part.rate.toDouble(), part.parked ? part.Konto_Nr : 0});
    return bookings;
}

std::function<void(JournalEntry&)> ReductionParking(const PlannedBooking& reduction, const CashBasisAccounts& interim,
                                                    int discountNr, std::vector<HeldAmount>& parked)
{
    if (reduction.untaxedOn && *reduction.untaxedOn == 0)
        return {};
    return ParkingEdit(interim, reduction.MwStKonto_Nr, reduction.untaxedOn.value_or(discountNr),
                       ParkedRate(reduction.MwSt_Prozent), parked);
}

PartnerBookingArgs ExchangeDifferenceArgs(books::AccountKind side, const SettlementAccounts& accounts, Money difference)
{
    const bool gain = (side == books::AccountKind::Debtor) == (difference > Money());
    const Money amount = difference.abs();
    // Either way the collective account stands against the gain or the loss account.
    PartnerBookingArgs a = gain ? SettlementArgs(accounts.collective, accounts.gain, amount, Money())
                                : SettlementArgs(accounts.loss, accounts.collective, amount, Money());
    a.Text = gain ? kKursgewinn : kKursverlust;
    return a;
}

SettlementPlan PlanSettlement(const SettlementInput& input)
{
    return Planner(input).plan();
}

bool IsCreditNote(books::AccountKind side, int counterSpalte)
{
    return counterSpalte == (side == books::AccountKind::Debtor ? 4 : 3);
}

bool BooksDebtorNetDiscount(const books::BookkeepingState& state)
{
    const int chart = books::toDatabase(state.Kontenplan_ID);
    return chart >= 1 && chart <= 3;
}

SettlementInput WriteOffInput(const books::BookkeepingState& state, books::AccountKind side, const books::OpenItemRow& item,
                              const QString& partnerText, const QString& partnerCurrency, const QDate& belegDatum,
                              const QDate& today, std::vector<HeldShare> held)
{
    SettlementInput in;
    in.side = side;
    in.item = item;
    in.partnerText = partnerText;
    in.foreignPartner = !partnerCurrency.isEmpty() && partnerCurrency != state.AktBasisWaehrung;
    in.accounts = SettlementAccounts::of(state, side);
    in.exchangeBooking = in.foreignPartner;
    in.Waehrung = in.foreignPartner ? partnerCurrency : QString();
    in.PersonKontoKursBuchung = in.foreignPartner;
    in.bookDebtorNetDiscount = BooksDebtorNetDiscount(state);
    in.BelegDatum = belegDatum;
    in.today = today;
    in.writeOffRest = true;
    in.held = std::move(held);
    return in;
}

SettlementAccounts SettlementAccounts::of(const books::BookkeepingState& s, books::AccountKind side)
{
    const SettlementAccount gain{s.KursgewinnKonto_Nr, s.KursgewinnKonto, 4};
    const SettlementAccount loss{s.KursverlustKonto_Nr, s.KursverlustKonto, 3};
    if (side == books::AccountKind::Debtor)
        return {{s.DebitorKonto_Nr, s.DebitorKonto, 1}, {s.GewaehrteSkonti_Nr, s.GewaehrteSkonti, 4}, gain, loss};
    return {{s.KreditorKonto_Nr, s.KreditorKonto, 2}, {s.ErhalteneSkonti_Nr, s.ErhalteneSkonti, 3}, gain, loss};
}

PartnerBookingArgs SettlementArgs(const SettlementAccount& debit, const SettlementAccount& credit, Money base,
                                  Money foreign, bool fwBanc)
{
    PartnerBookingArgs a;
    a.Soll_Spalte = debit.Spalte;
    a.Haben_Spalte = credit.Spalte;
    a.Soll = debit.Name;
    a.Haben = credit.Name;
    a.SollKonto_Nr = debit.Nr;
    a.HabenKonto_Nr = credit.Nr;
    a.BasisBetrag = base;
    a.FWZahlBetrag = foreign;
    a.FWBanc = fwBanc;
    return a;
}

}  // namespace posting
