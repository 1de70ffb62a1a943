#pragma once

#include "platform/core/Money.h"

#include <QString>

#include <vector>

namespace posting {

// What an item holds at one VAT rate on one real account, as a discount or a write-off spreads
// over it and a settlement takes its share of it: in base currency, at the value its rate was
// declared at.
struct HeldShare {
    int Konto_Nr = 0;
    QString Konto_Name;
    platform::Money MwSt_Prozent;  // 8.1
    platform::Money BasisBetrag;   // an invoice's share above 0, a credit note's below
    bool tax = false;              // the tax of its rate (an account a VAT code books its tax on)
    int Spalte = 0;                // the account's class as the journal books it
    int IstVKonto_Nr = 0;          // the interim account it waits parked on (cash basis); 0: none
    // The account declares turnover without tax on a figure of its own (230 exempt, 220 exports …),
    // not on a rate line.
    bool declaredWithoutTax = false;
    int Rundungen = 1;             // how many booked rows, each rounded to the cent on its own, it adds up
    platform::Money Betrag;        // what it stands for of the item's open amount, in the item's currency
};

// Whether any of it waits parked on an interim account.
bool HoldsParked(const std::vector<HeldShare>& held);

// `total` spread over what an item holds (`held`, each row at its rate of `rates`) rate by rate:
// first over the rates by what each holds, then each rate's part over its rows by what each
// holds, each rounded to cents with the largest taking what rounding leaves; so a rate's net and
// tax add up to the rate's part.
//
//     14.00 over 1'000.00 + 81.00 at 8.1 % and 500.00 + 13.00 at 2.6 %: 8.78 + 0.71 (9.49) and
//     4.40 + 0.11 (4.51)
std::vector<platform::Money> SplitByRate(platform::Money total, const std::vector<platform::Money>& held,
                                         const std::vector<platform::Money>& rates);

// The part of each amount an item holds that a settlement of `settled` of `open` (both in the
// item's currency) takes: all of each where `whole` or where the settlement takes all that is
// open; else the item's share of its whole, rounded once, spread over the amounts rate by rate
// (`SplitByRate`). So an item held whole keeps exactly its open share, and each rate gives its
// part of it.
//
//     {1'000.00, 81.00, 200.00} of an item 1'281.00 at 8.1 %, 8.1 % and none, 640.50 settled:
//     {500.00, 40.50, 100.00}
std::vector<platform::Money> TakenOf(const std::vector<platform::Money>& held, const std::vector<platform::Money>& rates,
                                     platform::Money settled, platform::Money open, bool whole);

// What falls on one VAT rate of a discount or a write-off: its net (the reduction of its
// turnover) and its tax on the rate's tax account, in base and in the partner's foreign currency.
struct RatedPart {
    int MwStKonto_Nr = 0;
    QString MwStKonto_Name;
    double MwSt_Prozent = 0.0;
    platform::Money net;
    platform::Money vat;
    platform::Money netForeign;
    platform::Money vatForeign;
    int Rundungen = 1;  // the roundings of the held tax rows it takes back
};
// What falls on a row without tax (a line without VAT): it is taken back from the account that
// holds it, so that turnover without tax falls where it was declared, never on a rate.
struct UntaxedPart {
    int Konto_Nr = 0;
    QString Konto_Name;
    int Spalte = 0;
    platform::Money amount;
    platform::Money foreign;
    platform::Money rate;   // 0 for a line without VAT; a rate whose tax rounded to nothing keeps its own
    bool parked = false;    // what it reduces waits parked on an interim account (cash basis)
    bool declaredWithoutTax = false;   // its account declares turnover without tax (`HeldShare`)
};
struct PartsByRate {
    std::vector<RatedPart> parts;
    std::vector<UntaxedPart> untaxed;
    // All parts at one rate of an item of one rate: their net and tax can stand in bookings of
    // their own, as the return finds the voucher's one rate; parts of several rates are a booking
    // each, net beside its tax, and so is the part of one rate of an item holding several.
    bool ofOneRate() const;
    bool itemOfSeveralRates = false;
    // What the reduction's base amount goes beyond the values the rates were declared at: the
    // item's revaluation, which goes back to the exchange-difference account.
    platform::Money revaluation;
};

// Where the untaxed parts of a reduction are booked: an item of lines without VAT alone reduces on
// the discount account (`discount`), as every discount without tax does, but what an account
// declaring turnover without tax on a figure of its own holds (230 exempt, also where the item
// holds nothing else any more, its taxed lines credited away); beside taxed rows each untaxed part
// comes back from its own account, so that the return never takes it for a reduction at the rate
// of the taxed rows of its voucher. So does the part of a rate whose tax rounded to nothing (a
// rest of a few cents): the return finds it by its account's rate line, where the discount account
// without tax would stand on none.
std::vector<UntaxedPart> UntaxedBookings(const PartsByRate& spread, const UntaxedPart& discount);

// The parts `taken` (one per row of `held`) grouped by rate: at each rate the net of its rows
// without tax and the tax of its tax rows; rows of no rate, and a rate's rows where it holds no
// tax, are untaxed parts of their own accounts. `amount` is the reduction's base amount (beyond the parts: the
// revaluation) and `foreign` its foreign amount, spread as the parts are.
//
//     held 2'000.00 (3400) + 162.00 (2200) at 8.1 %, 750.00 (3410) + 19.50 (2202) − 150.00 (3800)
//     − 3.90 (2202) at 2.6 %, all taken: 2'000.00 / 162.00 at 8.1 % and 600.00 / 15.60 at 2.6 %
PartsByRate SpreadByRate(const std::vector<HeldShare>& held, const std::vector<platform::Money>& taken,
                         platform::Money amount, platform::Money foreign);

}  // namespace posting
