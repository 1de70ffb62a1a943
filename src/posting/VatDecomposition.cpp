/*
 * Splits one booking with a VAT code into two or three part bookings. Decomposer computes the net
 * and VAT amounts in its constructor: base amounts always, foreign amounts only for a foreign
 * booking. run then chooses the rule set: cash-discount codes, codes with self-assessed or
 * non-deductible tax, or otherwise the column classes and categories of the two accounts. A rule
 * fills FirstBooking with the net part and SecondBooking with the VAT part, and may add
 * ThirdBooking. A rule that finds no match or lacks a needed tax account makes run return a result
 * with only ExitBooking set.
 */
#include "posting/VatDecomposition.h"

#include "posting/VatAmounts.h"

#include "books/AccountCategory.h"
#include "books/collection/TKonto.h"

namespace posting {
namespace {

using platform::Money;

// Column classes the rules write for the tax accounts.
constexpr int kAktiven = books::toDatabase(books::ColumnClass::Assets);
constexpr int kPassiven = books::toDatabase(books::ColumnClass::Liabilities);
constexpr int kAufwand = books::toDatabase(books::ColumnClass::Expense);
constexpr int kErtrag = books::toDatabase(books::ColumnClass::Revenue);

// One side of a part booking.
struct Side {
    int nr = 0;
    QString name;
    int spalte = 0;
    bool kursKonto = false;
};

TBooking part(const Side& soll, const Side& haben, Money basis, Money foreign)
{
    return {soll.spalte, soll.nr, soll.name, haben.spalte, haben.nr, haben.name,
            basis, foreign, soll.kursKonto, haben.kursKonto};
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

class Decomposer {
public:
    // The tax sides get fixed column classes: input tax as assets, output tax as liabilities,
    // non-deductible tax as expense. None of them is a foreign-currency ledger account.
    explicit Decomposer(const DecompositionInput& input)
        : in_(input)
        , S_{input.Soll.Konto_Nr, input.Soll.Konto_Name, input.Soll.ledgerColumnNr(), input.Soll_SachKursKonto}
        , H_{input.Haben.Konto_Nr, input.Haben.Konto_Name, input.Haben.ledgerColumnNr(), input.Haben_SachKursKonto}
        , V_{input.Code.Vorsteuer_Konto_Nr, input.Code.Vorsteuer_Konto_Name, kAktiven, false}
        , U_{input.Code.Umsatzsteuer_Konto_Nr, input.Code.Umsatzsteuer_Konto_Name, kPassiven, false}
        , NA_{input.Code.NaS_Konto_Nr, input.Code.NaS_Konto_Name, kAufwand, false}
    {
        const Money rate = VatRate(input.Code.Prozent);
        const bool netBased = input.Code.Netto == 1;
        const VatSplit base = SplitBaseAmount(input.BasisBetrag, rate, netBased);
        result_.NettoBetrag = base.Netto;
        result_.MwStBetrag = base.MwSt;
        if (input.ForeignBooking) {
            const VatSplit foreign = SplitForeignAmount(input.FWBetrag, rate, netBased);
            result_.FWNettoBetrag = foreign.Netto;
            result_.FWMwStBetrag = foreign.MwSt;
        }
    }

    DecompositionResult run()
    {
        const bool prepared = in_.Code.Skonto == 1 ? discountCode() : otherCode();
        // A refusal discards the amounts and any parts already filled.
        if (!prepared)
            return refused();
        return result_;
    }

private:
    int colS() const { return in_.Soll.ledgerColumnNr(); }
    int colH() const { return in_.Haben.ledgerColumnNr(); }
    int catS() const { return in_.Soll.Kategorie; }
    bool debtor() const { return in_.DebitorBuchung; }
    bool creditor() const { return in_.KreditorBuchung; }
    // An expense credited or a revenue debited: the booking reverses a purchase or a sale.
    bool creditNote() const { return colH() == kAufwand || colS() == kErtrag; }

    // The net part and the VAT part.
    bool parts(const Side& netSoll, const Side& netHaben, const Side& vatSoll, const Side& vatHaben)
    {
        result_.FirstBooking = part(netSoll, netHaben, result_.NettoBetrag, result_.FWNettoBetrag);
        result_.SecondBooking = part(vatSoll, vatHaben, result_.MwStBetrag, result_.FWMwStBetrag);
        return true;
    }

    bool discountCode()
    {
        // A discount on a purchase (expense credited) moves its VAT from the debit account to
        // input tax. A discount on a sale (revenue debited) moves it from output tax to the credit
        // account.
        if (colH() == kAufwand)
            return V_.nr != 0 && parts(S_, H_, S_, V_);
        if (colS() == kErtrag)
            return U_.nr != 0 && parts(S_, H_, U_, H_);
        // A discount code on any other pair of accounts is refused.
        return false;
    }

    bool otherCode()
    {
        // Both tax accounts set means the tax is owed and reclaimed at once.
        const bool selfAssessed = V_.nr != 0 && U_.nr != 0;
        const bool nonDeductible = NA_.nr != 0 && in_.Code.NaS_Prozent != 0.0;
        if (selfAssessed || nonDeductible) {
            // A credit note takes back its share of the self-assessed tax: both tax accounts fall.
            const bool takenBack = selfAssessed && creditNote();
            if (selfAssessed)
                takenBack ? parts(S_, H_, U_, V_) : parts(S_, H_, V_, U_);
            if (nonDeductible) {
                // A non-deductible share needs the input-tax account, even when the parts above
                // are already filled.
                if (V_.nr == 0)
                    return false;
                // Without self-assessment, the VAT part debits input tax against the credit
                // account.
                if (!selfAssessed)
                    parts(S_, H_, V_, H_);
                result_.ThreeAddBookings = true;
                // VAT 7.70 with NaS_Prozent 50 gives a share of 3.85.
                const Money share = result_.MwStBetrag.scaled(in_.Code.NaS_Prozent, 100.0);
                // The third part moves the share from input tax to the non-deductible account in
                // base currency only; a credit note moves it back.
                result_.ThirdBooking = takenBack ? part(V_, NA_, share, Money()) : part(NA_, V_, share, Money());
            }
            return true;
        }
        return byAccountClasses();
    }

    bool byAccountClasses()
    {
        namespace category = books::category;
        const bool expenseOrAsset =
            colS() == kAufwand || isOneOf(catS(), {category::kMobileAssets, category::kRealEstate, category::kInventory});
        // The first matching rule wins, so the order of the tests decides.
        if (colS() == kAufwand && U_.nr != 0)
            return parts(S_, H_, U_, H_);                                          // N1, N2
        // A debtor booking against revenue or liabilities moves the VAT from the debit account
        // into output tax.
        if (debtor() && isOneOf(colH(), {kErtrag, kPassiven}))
            return U_.nr != 0 && parts(S_, H_, S_, U_);                            // N3
        // The category tested is the debit account's own category.
        if (catS() == books::category::kCash && colH() == kAktiven)
            return V_.nr != 0 && parts(S_, H_, V_, H_);                            // N4
        // Debit expense and credit assets with only input tax set: the tests before this one fail,
        // so the VAT part debits input tax against the credit account.
        if (expenseOrAsset)
            return V_.nr != 0 && parts(S_, H_, V_, H_);                            // N5 to N7
        if (colS() == kAktiven && isOneOf(colH(), {kErtrag, kPassiven, kAktiven}))
            return U_.nr != 0 && parts(S_, H_, S_, U_);                            // N8
        if (colH() == kErtrag)
            return U_.nr != 0 && parts(S_, H_, S_, U_);                            // N9 to N11
        // No rule matches, and the booking is refused.
        return false;                                                              // N12
    }

    DecompositionResult refused()
    {
        // A fresh result, so amounts computed before the refusal are not returned.
        DecompositionResult result;
        result.ExitBooking = true;
        return result;
    }

    const DecompositionInput& in_;
    Side S_, H_, V_, U_, NA_;
    DecompositionResult result_;
};

}  // namespace

DecompositionResult cbMwStBookingsGenerate(const DecompositionInput& input)
{
    return Decomposer(input).run();
}

}  // namespace posting
