// A seeded random run of the first half of a year and of the next, through the windows a
// bookkeeper uses: invoices, credit notes and payments posted through the engine; split vouchers of
// the batch window, whose lines each invoice the debtor with a code of their own (or without VAT,
// beside a line with VAT), posted by "Stapel buchen" beside a payment pending in the batch, now and
// then after an item of the debtor was posted under their voucher while the lines waited, which the
// split takes in; payments merged and posted in the open-item windows, in full and in part, and of
// two or three items together less their discounts, items offset there ("Verrechnen") and deleted
// ("OP löschen"), their rest written off or settled outside the items; euro items paid in the batch
// window with the base amount typed over its conversion; payments typed in the batch window less a
// discount, on a line of the discount account naming the item beside the money in one voucher. The
// year starts with items an older version of the program left, which held nothing per rate, the
// books opened again and so upgraded.
// Partners in francs and in euros at a moving rate, discount and write-off terms, accrual and
// cash-basis VAT. Sales at two rates (7.7 % on 3200, 2.5 % on 3210), so that a split voucher's item
// holds both, and without VAT (3430); purchases at 7.7 % and 2.5 % (input tax on 1170 and 1171),
// as acquisition tax or without VAT; debtors' credit notes at one of the rates credit its revenue
// or the reduction account 3800, whole or in part, naming their invoice or making a credit item of
// their own. The days go by from January to June, each voucher dated up to a week back within its
// quarter; at each quarter's end its return is filed. Between the two years the year is closed:
// the open items go into the new period's file with what they hold, and the run goes on there.
//
// The run keeps a plain model of its own of what each item holds at each rate (`HeldRatesModel`),
// fed from what each step did, and after every step compares it with what the program's items
// hold, per item, rate and whether parked, to the cent. The model works out its own figures from
// exact fractions: each settlement's share, the spread of a discount or write-off over the rates,
// and the discount itself (2 % of a franc item's open amount), which must be what was booked.
// After every step the interim accounts hold exactly what the open items have parked, no parked
// row belongs to an item that is gone, and the effective VAT return of the step's quarter passes
// the form's checks and declares at each rate what the model's items declared in the quarter so
// far, on either basis; every few steps each partner's open items (base and foreign) add up to its
// account and the rest of the book invariants hold. At each quarter's end its return is filed by
// the effective method and, with the books switched to it and back, by the saldo method, each
// passing the form's checks and declaring what the model's items declared
// (`quarterDisagreements`). It runs five seeds; a failure names the seed and the steps since the
// last sound check. A run by hand takes another seed from BREVALO_ITEMS_RUN_SEED (with the filter
// "FixedSeed/*") and prints every step with BREVALO_ITEMS_RUN_TRACE=1.

#include "HeldRatesModel.h"
#include "MergedPaymentFixture.h"

#include "support/BatchBookkeepingOn.h"
#include "support/TempDatabase.h"
#include "support/YearBookkeeping.h"

#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "app/TForm1.h"
#include "closing/StatementPeriod.h"
#include "closing/VatMethodFigures.h"
#include "closing/VatStatement.h"
#include "journal/split/SplitEntry.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/OpenItemOperations.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using partnertests::MergedPaymentBook;
using platform::Money;
using testsupport::m;

constexpr int kStepsPerYear = 220;
constexpr int kCheckEvery = 5;
constexpr unsigned kSeed = 20250415;
constexpr unsigned kSecondSeed = 7;
constexpr unsigned kThirdSeed = 42;
// Seeds that found a fault: an offset of an invoice's rest and a credit of its amount at another
// rate with money, on both bases; a euro creditor's discount of a cent worth CHF 0.00.
constexpr unsigned kOffsetSeed = 59;
constexpr unsigned kEuroCentSeed = 394;

// Whether the run takes a path: "together" (several items paid together), "discount line" (the
// batch window's), "older" (the items of an older version). It takes every path, unless a run by
// hand names those to leave out in BREVALO_ITEMS_RUN_WITHOUT ("together,older").
bool takes(const char* path)
{
    return !qEnvironmentVariable("BREVALO_ITEMS_RUN_WITHOUT").split(QLatin1Char(',')).contains(QLatin1String(path));
}

// One run: its basis and its seed.
struct RunOf {
    bool cashBasis = false;
    unsigned seed = kSeed;
};

// The run's seed: its own, or another for a run by hand (BREVALO_ITEMS_RUN_SEED=…).
unsigned runSeed(const RunOf& run)
{
    bool number = false;
    const unsigned seed = qEnvironmentVariable("BREVALO_ITEMS_RUN_SEED").toUInt(&number);
    return number ? seed : run.seed;
}
// Every partner's discount: 2 % within 10 days.
constexpr const char* kSkontoProzent = "2";

const int kPartners[] = {100001, 100002, 200001, 200003};

using partnertests::HeldRatesModel;
using partnertests::HeldRow;
using partnertests::HeldRows;
using Key = HeldRatesModel::Key;

// The VAT codes the run books, as the model reads a booked line: the rate, and the account the
// tax stands on for the item (0 where it moves between the two tax accounts and is not the
// item's: the acquisition tax). A line without a code holds at no rate.
struct CodeRate {
    const char* code;
    const char* rate;
    int taxAccount;
};
const CodeRate kCodeRates[] = {{"V77", "7.7", 2200}, {"V77N", "7.7", 2200}, {"G77", "7.7", 2200},
                               {"V25", "2.5", 2205}, {"V25N", "2.5", 2205}, {"G25", "2.5", 2205},
                               {"E77", "7.7", 1170}, {"E77N", "7.7", 1170}, {"B77", "7.7", 0},
                               {"E25", "2.5", 1171}, {"E25N", "2.5", 1171}};
const std::vector<int> kTaxAccounts{2200, 2205, 1170, 1171};
// The saldo rates of the saldo returns, "1. Satz" for 3200's sales (321), "2. Satz" for 3210's (331).
const closing::SaldoRates kSaldoRates{Money::fromUnits(53000), Money::fromUnits(6000)};
// Sales without VAT, beside a line with VAT in a split voucher.
constexpr int kUntaxed = 3430;

const CodeRate* codeRate(const QString& code)
{
    for (const CodeRate& known : kCodeRates)
        if (code == QLatin1String(known.code))
            return &known;
    return nullptr;
}

// One booked line as the journal keeps it: its account (revenue, expense or the reduction
// account), code, amount on the partner, net and tax, in base currency.
struct BookedLine {
    int account = 0;
    QString code;
    Money basis;
    Money netto;
    Money mwst;
};

// The rows a booked line gives its item: its net on its account and its tax on the code's tax
// account at the code's rate (the net alone where the tax is not the item's), a line without VAT
// its amount at no rate, standing; a credit note's below 0. Rows with VAT are parked where `parks`.
HeldRows rowsOf(const BookedLine& line, bool credit, bool parks)
{
    const auto share = [credit](Money amount) { return credit ? -amount : amount; };
    HeldRows rows;
    const CodeRate* code = codeRate(line.code);
    if (!code) {
        rows[{Money(), line.account, false}] += share(line.basis);
        return rows;
    }
    const Money rate = m(code->rate);
    rows[{rate, line.account, parks}] += share(line.netto);
    if (code->taxAccount != 0)
        rows[{rate, code->taxAccount, parks}] += share(line.mwst);
    std::erase_if(rows, [](const auto& row) { return row.second.isZero(); });
    return rows;
}

// An item as the program has it, as far as the model follows what a step did to it.
struct ItemState {
    int partner = 0;
    Money open;   // in the item's currency
    std::optional<QDate> skontoDatum;
    std::optional<QDate> belegDatum;
};

// An item a payment can settle: its number, voucher and open amount in its currency.
struct Payable {
    int opNr = 0;
    QString beleg;
    Money open;
};

class ItemsRandomRun : public testsupport::BatchBookkeepingOn<MergedPaymentBook>, public testing::TestWithParam<RunOf> {
public:
    ItemsRandomRun()
        : BatchBookkeepingOn(withAutoBelegNr(GetParam().cashBasis ? cashBasisSettings() : settings()))
        , closing_(session(), prompts())
    {
        setTerms(100001, {10, 2.0, 30, 1.0});
        // A credit note's code: the output tax taken back, as for the invoice it reduces.
        execute(QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
            "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
            "values ('G77', 'Gutschrift 7.7 %', 7.7, 0, '', 2200, 'Geschuldete MWST', 0, 0, '', 0, 1)"));
        // The figures of the effective return: sales at 7.7 % (302, tax 3025), their reductions (235).
        execute(QStringLiteral("update Konto set Kennzahl = '302' where Konto_Nr = 3200"));
        execute(QStringLiteral("update Konto set Kennzahl = '3025' where Konto_Nr = 2200"));
        addReducedRate();
        execute(QStringLiteral("update Konto set Kennzahl = '235' where Konto_Nr = 3800"));
        execute(QStringLiteral("update Konto set Kennzahl = '400' where Konto_Nr = 1170"));
        addKonto(kUntaxed, QStringLiteral("Ertrag von der Steuer ausgenommen"), 4);
        execute(QStringLiteral("update Konto set Kennzahl = '230' where Konto_Nr = 3430"));
        addReducedPurchases();
        testsupport::YearBookkeeping::addClosingAccounts(*this);
        // Under the saldo method the sales at 2.5 % are the second rate's turnover: chosen once, the
        // figure is kept for each switch to that method.
        switchMethod(closing::VatMethod::Saldo, QDate(2025, 1, 1));
        execute(QStringLiteral("update Konto set Kennzahl = '331' where Konto_Nr = 3210"));
        switchMethod(closing::VatMethod::Effektiv, QDate(2025, 1, 1));
        if (!reload())
            throw std::runtime_error("the posting engine did not start again");
        stapel().Button_NeueBuchung_Click();
    }

    // Where the model and the program's items disagree on what an item holds at a rate, parked or
    // standing on its real account.
    QStringList heldDisagreements()
    {
        using Holding = std::map<std::pair<Money, bool>, Money>;
        std::map<Key, Holding> program;
        platform::db::Statement held(connection(), QStringLiteral(
            "select 'D', OP_Nr, MwSt_Prozent, iif(IstVKonto_Nr <> 0, 1, 0), sum(BasisBetrag) from DOP_IstV "
            "group by 2, 3, 4 union all "
            "select 'K', OP_Nr, MwSt_Prozent, iif(IstVKonto_Nr <> 0, 1, 0), sum(BasisBetrag) from KOP_IstV "
            "group by 2, 3, 4"));
        for (held.execute(); held.next();)
            if (!held.getMoney(4).isZero())
                program[{held.getString(0).at(0).toLatin1(), static_cast<int>(held.getInt(1))}]
                       [{held.getMoney(2), held.getInt(3) != 0}] += held.getMoney(4);
        std::map<Key, Holding> model;
        for (const auto& [key, item] : model_.items())
            for (const auto& [row, amount] : item.rows)
                model[key][{row.rate, row.parked}] += amount;
        for (auto& [key, holding] : model)
            std::erase_if(holding, [](const auto& rate) { return rate.second.isZero(); });
        std::erase_if(model, [](const auto& item) { return item.second.empty(); });
        const auto text = [](const Holding& holding) {
            QStringList rates;
            for (const auto& [rate, amount] : holding)
                rates << QStringLiteral("%1 % %2%3").arg(rate.first.toShortestString(), amount.toString(),
                                                          rate.second ? QStringLiteral(" parked") : QString());
            return rates.isEmpty() ? QStringLiteral("nothing") : rates.join(QStringLiteral(", "));
        };
        QStringList found;
        std::set<Key> keys;
        for (const auto& [key, holding] : program)
            keys.insert(key);
        for (const auto& [key, holding] : model)
            keys.insert(key);
        for (const Key& key : keys) {
            const Holding ours = model.count(key) ? model.at(key) : Holding();
            const Holding theirs = program.count(key) ? program.at(key) : Holding();
            if (ours != theirs)
                found << QStringLiteral("item %1 %2: the model holds %3, the program %4")
                             .arg(QChar::fromLatin1(key.first)).arg(key.second).arg(text(ours), text(theirs));
        }
        return found;
    }

    // The quarter's return by the effective method, and where it is filed at the quarter's end by
    // the saldo method too (the books switched to it and back, as the settings switch them): each
    // passes the form's checks, and what it declares at each rate is what the model's items
    // declared in the quarter so far: sales at a rate by its turnover line and its tax (302 and
    // 3025, 312 and 3125), sales without VAT by 230, purchases by their input tax alone (400 at
    // 7.7 %, 405 at 2.5 %). By the saldo method 3200's sales at 7.7 % are on the first rate's line
    // (321), 3210's at 2.5 % on the second's (331), each less the reductions of its rate, and each
    // line's tax is its turnover at the rate typed, from the exact fraction.
    QStringList quarterDisagreements(int year, int quarter, bool filed)
    {
        const closing::StatementPeriod period = closing::PeriodBuilder::quarter(year, quarter);
        const int declaredIn = year * 4 + quarter - 1;
        QStringList found;
        const auto expect = [&](const char* method, const QString& figure, Money filed, Money model) {
            if (filed != model)
                found << QStringLiteral("%1 quarter %2 %3: figure %4 is %5, the model's items declared %6")
                             .arg(year).arg(quarter).arg(QLatin1String(method), figure)
                             .arg(filed.toString(), model.toString());
        };
        const auto figureOf = [](const closing::VatReturn& filed, int figure) {
            const auto value = filed.figures.find(figure);
            return value == filed.figures.end() ? Money() : value->second;
        };
        const auto declared = [&](char side, const char* rate, bool tax) {
            return model_.declared(side, m(rate), tax, declaredIn);
        };

        closing::VatStatementCore core(session());
        const auto effective = core.compute(closing::VatMethod::Effektiv, period);
        if (!effective)
            return {QStringLiteral("%1 quarter %2: no effective return").arg(year).arg(quarter)};
        for (const QString& line : effective->disagreements)
            found << QStringLiteral("%1 quarter %2 effective: %3").arg(year).arg(quarter).arg(line);
        struct RateFigure {
            int figure;
            char side;
            const char* rate;
            bool tax;
        };
        const RateFigure rateFigures[] = {{302, 'D', "7.7", false}, {3025, 'D', "7.7", true}, {312, 'D', "2.5", false},
                                          {3125, 'D', "2.5", true}, {230, 'D', "0", false},   {400, 'K', "7.7", true},
                                          {405, 'K', "2.5", true}};
        for (const RateFigure& line : rateFigures)
            expect("effective", QString::number(line.figure), figureOf(*effective, line.figure), declared(line.side, line.rate, line.tax));
        if (!filed)
            return found;

        switchMethod(closing::VatMethod::Saldo, period.Von);
        const auto saldo = core.compute(closing::VatMethod::Saldo, period, kSaldoRates);
        switchMethod(closing::VatMethod::Effektiv, period.Von);
        if (!saldo)
            return found << QStringLiteral("%1 quarter %2: no saldo return").arg(year).arg(quarter);
        // Each reduction (235) comes off the line of the rate it reduces.
        expect("saldo", QStringLiteral("321"), figureOf(*saldo, 321), declared('D', "7.7", false));
        expect("saldo", QStringLiteral("331"), figureOf(*saldo, 331), declared('D', "2.5", false));
        expect("saldo", QStringLiteral("299"), figureOf(*saldo, 299), declared('D', "7.7", false) + declared('D', "2.5", false));
        expect("saldo", QStringLiteral("230"), figureOf(*saldo, 230), declared('D', "0", false));
        const auto taxAt = [](Money turnover, Money rate) {
            return (partnertests::ExactFraction::of(turnover) * partnertests::ExactFraction::of(rate) / 100).inCents();
        };
        expect("saldo", QStringLiteral("3215"), figureOf(*saldo, 3215), taxAt(figureOf(*saldo, 321), kSaldoRates.first));
        expect("saldo", QStringLiteral("3315"), figureOf(*saldo, 3315), taxAt(figureOf(*saldo, 331), kSaldoRates.second));
        return found;
    }

    // The chart's VAT figures put on `method`'s form for a period from `von`, each account keeping
    // those of the other.
    void switchMethod(closing::VatMethod method, const QDate& von)
    {
        closing::VatMethodFigures(connection()).changeMethod(method, session().State().Kontenplan_ID, von);
    }

    int pick(int size) { return std::uniform_int_distribution<int>(0, size - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    Money amount()
    {
        const int whole = chance(50) ? pick(300) : pick(20000);
        return Money::fromCents(static_cast<std::int64_t>(whole) * 100 + 1 + pick(99));
    }

    // The partner's items that a payment can settle; with `credits` its credits too (for offsetting).
    std::vector<Payable> payables(int partner, bool credits = false)
    {
        const bool debtor = isDebtor(partner);
        const QString sign = credits ? QStringLiteral("OffenerBetrag <> 0 and Status_Sign in ('A', 'R', 'U')")
                                     : QStringLiteral("OffenerBetrag > 0 and Status_Sign in ('A', 'R')");
        platform::db::Statement select(connection(), (debtor
            ? QStringLiteral("select OP_Nr, Beleg, OffenerBetrag from Debitoren_OP where Debitor_Nr = :P and %1 order by OP_Nr")
            : QStringLiteral("select OP_Nr, Beleg, OffenerBetrag from Kreditoren_OP where Kreditor_Nr = :P and %1 order by OP_Nr"))
            .arg(sign));
        select.setInt(QStringLiteral("P"), partner).execute();
        std::vector<Payable> found;
        while (select.next())
            found.push_back({static_cast<int>(select.getInt(0)), select.getString(1), select.getMoney(2)});
        return found;
    }

    // What pays an item: all of it, half, a cent short, or more.
    Money paying(Money open)
    {
        switch (pick(4)) {
        case 0: return open;
        case 1: return open.scaled(1.0, 2.0).roundedToCents();
        case 2: return open - Money::fromCents(1);
        default: return open + amount();
        }
    }

    static std::string outcomeText(const posting::PostingOutcome& outcome)
    {
        return outcome.committed() ? "posted" : "refused: " + outcome.message.toStdString();
    }

    // A second rate, so that invoices and split vouchers of two rates are settled every way: sales
    // at 2.5 % on 3210 (312) with V25 or V25N, the tax on 2205 (3125), credit notes with G25.
    void addReducedRate()
    {
        addKonto(3210, QStringLiteral("Warenertrag reduzierter Satz"), 4);
        addKonto(2205, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
        addCodeAt(2.5, QStringLiteral("V25"), 0, 2205);
        addCodeAt(2.5, QStringLiteral("V25N"), 0, 2205, 1);
        addCodeAt(2.5, QStringLiteral("G25"), 0, 2205, 0, 1);
        execute(QStringLiteral("update Konto set Kennzahl = '312' where Konto_Nr = 3210"));
        execute(QStringLiteral("update Konto set Kennzahl = '3125' where Konto_Nr = 2205"));
    }

    // Purchases at 2.5 % with E25 or E25N, the input tax on 1171 (405). The acquisition tax books
    // its input tax on an account of its own: it moves between the two tax accounts and is no
    // item's, so 400 and 405 are the input tax the items' rates declare.
    void addReducedPurchases()
    {
        addKonto(1171, QStringLiteral("Vorsteuer reduzierter Satz"), 1);
        addKonto(1172, QStringLiteral("Vorsteuer Bezugsteuer"), 1);
        addCodeAt(2.5, QStringLiteral("E25"), 1171, 0);
        addCodeAt(2.5, QStringLiteral("E25N"), 1171, 0, 1);
        execute(QStringLiteral("update Konto set Kennzahl = '405' where Konto_Nr = 1171"));
        execute(QStringLiteral("update Mehrwertsteuer_EFirma set Vorsteuer_Konto_Nr = 1172, "
                               "Vorsteuer_Konto_Name = 'Vorsteuer Bezugsteuer' where Code = 'B77'"));
    }

    // A debtor's sale always bears its tax, or the return could not place it on a rate: at 7.7 %
    // on 3200 or at 2.5 % on 3210, gross or net.
    struct Sale {
        int account;
        QString code;
    };
    Sale sale()
    {
        const bool reduced = chance(40);
        const QString code = QString::fromLatin1(reduced ? "V25" : "V77") + (chance(50) ? QStringLiteral("N") : QString());
        return {reduced ? 3210 : 3200, code};
    }

    // ---- What the model is fed from: the program's items and journal as a step leaves them ----

    static char sideOf(int partner) { return isDebtor(partner) ? 'D' : 'K'; }
    // Whether the rows with VAT of the partner's items wait for the money: a debtor's under the cash basis.
    bool parks(int partner) const { return GetParam().cashBasis && isDebtor(partner); }

    std::optional<Key> keyOf(int partner, const QString& beleg)
    {
        const std::optional<books::OpenItemRow> found = item(partner, beleg);
        return found ? std::optional<Key>(Key{sideOf(partner), found->OP_Nr}) : std::nullopt;
    }

    std::optional<ItemState> itemState(const Key& key)
    {
        platform::db::Statement select(connection(), key.first == 'D'
            ? QStringLiteral("select Debitor_Nr, OffenerBetrag, SkontoDatum, BelegDatum from Debitoren_OP "
                             "where OP_Nr = :OP")
            : QStringLiteral("select Kreditor_Nr, OffenerBetrag, SkontoDatum, BelegDatum from Kreditoren_OP "
                             "where OP_Nr = :OP"));
        select.setInt(QStringLiteral("OP"), key.second).execute();
        if (!select.next())
            return std::nullopt;
        ItemState state{static_cast<int>(select.getInt(0)), select.getMoney(1), std::nullopt, std::nullopt};
        if (!select.isNull(2))
            state.skontoDatum = select.getDate(2);
        if (!select.isNull(3))
            state.belegDatum = select.getDate(3);
        return state;
    }

    // The partner's items by number with their open amounts.
    std::map<Key, Money> openOf(int partner)
    {
        platform::db::Statement select(connection(), isDebtor(partner)
            ? QStringLiteral("select OP_Nr, OffenerBetrag from Debitoren_OP where Debitor_Nr = :P")
            : QStringLiteral("select OP_Nr, OffenerBetrag from Kreditoren_OP where Kreditor_Nr = :P"));
        std::map<Key, Money> open;
        for (select.setInt(QStringLiteral("P"), partner).execute(); select.next();)
            open[{sideOf(partner), static_cast<int>(select.getInt(0))}] = select.getMoney(1);
        return open;
    }

    int lastBooking() { return count(QStringLiteral("select coalesce(max(Buchung_Nr), 0) from Buchung")); }

    // The line a voucher booked between the partner and `account`.
    std::optional<BookedLine> bookedLine(const QString& beleg, int partner, int account)
    {
        platform::db::Statement select(connection(), QStringLiteral(
            "select BasisBetrag, Netto, MwSt, MwSt_Code from Buchung where Beleg_Nr = :B and Split = 0 "
            "and ((SollKonto_Nr = :P and HabenKonto_Nr = :K) or (SollKonto_Nr = :K and HabenKonto_Nr = :P)) "
            "order by Buchung_Nr desc"));
        select.setString(QStringLiteral("B"), beleg).setInt(QStringLiteral("P"), partner);
        select.setInt(QStringLiteral("K"), account).execute();
        if (!select.next())
            return std::nullopt;
        return BookedLine{account, select.getString(3), select.getMoney(0), select.getMoney(1), select.getMoney(2)};
    }

    // What the bookings after `last` that name the item took off the partner's account beside the
    // money and the exchange differences: its discount, or a shortfall written off, in base currency.
    Money reductionOf(int partner, int opNr, int last)
    {
        platform::db::Statement rows(connection(), QStringLiteral(
            "select p.Buchung_Nr, p.Konto_Nr, p.SHBasis from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
            "where p.Buchung_Nr > :Last and b.OP_Nr = :OP"));
        struct Moved {
            Money partner;
            bool moneyOrExchange = false;
        };
        std::map<int, Moved> bookings;
        for (rows.setInt(QStringLiteral("Last"), last).setInt(QStringLiteral("OP"), opNr).execute(); rows.next();) {
            Moved& booking = bookings[static_cast<int>(rows.getInt(0))];
            const int konto = static_cast<int>(rows.getInt(1));
            if (konto == partner)
                booking.partner += rows.getMoney(2);
            if (konto == 1020 || konto == 1025 || konto == 6940 || konto == 6950)
                booking.moneyOrExchange = true;
        }
        Money reduced;
        for (const auto& [nr, booking] : bookings)
            if (!booking.moneyOrExchange)
                reduced -= booking.partner;
        return reduced;
    }

    // An invoice posted on `date`: its item holds its line.
    void followInvoice(int partner, const QString& beleg, int account, const QDate& date)
    {
        const std::optional<Key> key = keyOf(partner, beleg);
        const std::optional<BookedLine> line = bookedLine(beleg, partner, account);
        if (!key || !line) {
            ADD_FAILURE() << "invoice " << beleg.toStdString() << ": no item or no line";
            return;
        }
        model_.give(*key, rowsOf(*line, false, parks(partner)), itemState(*key)->open, date);
    }

    // A credit note posted, naming an item (`named`, open `openBefore`) or making a credit item of
    // its own: its line below 0, parked where the item it reduces holds something parked, or where
    // it is a debtor's credit item of its own at a rate; an item it brings to 0 is settled whole.
    void followCreditNote(int partner, const QString& beleg, int account, const std::optional<Key>& named,
                          Money openBefore, const QDate& date)
    {
        const std::optional<Key> key = named ? named : keyOf(partner, beleg);
        const std::optional<BookedLine> line = bookedLine(beleg, partner, account);
        if (!key || !line) {
            ADD_FAILURE() << "credit note " << beleg.toStdString() << ": no item or no line";
            return;
        }
        const bool parked = parks(partner) && (named ? model_.holdsParked(*key) : codeRate(line->code) != nullptr);
        const std::optional<ItemState> after = itemState(*key);
        model_.give(*key, rowsOf(*line, true, parked), after ? after->open - openBefore : -openBefore, date);
        if (!after)
            model_.settleAll(*key, date);
    }

    // A payment of the item posted (`paid` in its currency, dated `date`, its bookings after
    // `last`): paid in part, the item's share of what it settles; else all of it, a discount or a
    // shortfall written off first taking its part.
    // An item paid in full by a merged payment posted on `date` (its bookings after `last`): the
    // discount the window proposed by "Datum" where the item was in time, then all of it settled.
    void followMergedInFull(const Key& key, const ItemState& before, const QDate& date, int last)
    {
        const Money booked = reductionOf(before.partner, key.second, last);
        if (inDiscountTime(before, date))
            model_.discount(key, partnertests::spreadOver(model_.rows(key), discountOf(key, before, booked)), date);
        else
            expectReduction(key, "reduction", Money(), booked);
        model_.settleAll(key, date);
    }

    void followPayment(const Key& key, const ItemState& before, Money paid, const QDate& date, int last)
    {
        const std::optional<ItemState> after = itemState(key);
        if (after && after->open > Money()) {
            model_.settle(key, paid, before.open, date);
            return;
        }
        const Money booked = reductionOf(before.partner, key.second, last);
        if (inDiscountTime(before, date)) {
            model_.discount(key, partnertests::spreadOver(model_.rows(key), discountOf(key, before, booked, paid)), date);
        } else if (!booked.isZero()) {
            // A shortfall within the debtor's tolerance, written off.
            if (!isForeign(before.partner))
                expectReduction(key, "shortfall written off", before.open - paid, booked);
            model_.writeOff(key, partnertests::shareOf(model_.rows(key), before.open - paid, before.open), date);
        }
        model_.settleAll(key, date);
    }

    // Whether a payment dated `date` is in time for the item's discount: the item offers one (a
    // discount date not before its voucher date) and the payment is not dated after it.
    static bool inDiscountTime(const ItemState& item, const QDate& date)
    {
        return item.skontoDatum && (!item.belegDatum || *item.skontoDatum >= *item.belegDatum)
               && date <= *item.skontoDatum;
    }

    // The model's own discount of an item paid in time, in base currency: the partner's 2 % of
    // what it has open, rounded once to cents; a payment less than a cent short of what is due
    // after it (exactly), or over it, pays in full, and all it leaves of the item is discount (none
    // where it pays all that is open). It must be what
    // was booked (`booked`). A euro item's base discount is valued at the day's rate, as its
    // payment is: the booked one stands.
    Money discountOf(const Key& key, const ItemState& before, Money booked,
                     std::optional<Money> paid = std::nullopt)
    {
        if (isForeign(before.partner))
            return booked;
        using partnertests::ExactFraction;
        const ExactFraction due = ExactFraction::of(before.open)
                                  - ExactFraction::of(before.open) * ExactFraction::of(m(kSkontoProzent)) / 100;
        const bool withinACent = paid && (due - ExactFraction::of(*paid)).abs() < ExactFraction::of(Money::fromCents(1));
        const Money own = withinACent ? before.open - *paid
                                      : partnertests::heldrates::percentOf(before.open, m(kSkontoProzent));
        expectReduction(key, "discount", own, booked);
        return own;
    }

    // A reduction the model worked out that the program booked otherwise.
    void expectReduction(const Key& key, const char* what, Money own, Money booked)
    {
        if (own != booked)
            findings_ << QStringLiteral("item %1 %2: the model's %3 is %4, the program booked %5")
                             .arg(QChar::fromLatin1(key.first))
                             .arg(key.second)
                             .arg(QLatin1String(what), own.toString(), booked.toString());
    }

    std::string invoice(const QString& beleg, int partner, const QDate& date)
    {
        const QStringList purchaseCodes{QString(), QStringLiteral("E77"), QStringLiteral("E77N"), QStringLiteral("B77"),
                                        QStringLiteral("E25"), QStringLiteral("E25N")};
        const Sale sold = sale();
        const QString code = isDebtor(partner) ? sold.code : purchaseCodes[pick(static_cast<int>(purchaseCodes.size()))];
        posting::Booking r = invoiceRequest(partner, beleg, amount(), code);
        if (isDebtor(partner))
            r.Haben = sold.account;
        r.BelegDatum = date;
        const auto outcome = post(r);
        if (outcome.committed())
            followInvoice(partner, beleg, isDebtor(partner) ? r.Haben : r.Soll, date);
        return "invoice " + beleg.toStdString() + " " + r.BasisBetrag.toString().toStdString() + " code '"
               + code.toStdString() + "' " + outcomeText(outcome);
    }

    std::string pay(int step, int partner, const Payable& item, const QDate& date)
    {
        const Key key{sideOf(partner), item.opNr};
        const std::optional<ItemState> before = itemState(key);
        const int last = lastBooking();
        const Money paid = paying(item.open);
        posting::Booking r = payment(partner, item.beleg, paid, isForeign(partner) ? 1025 : 1020);
        r.Beleg_Nr = QStringLiteral("Z%1").arg(step);
        r.BelegDatum = date;
        const auto outcome = post(r);
        if (outcome.committed())
            followPayment(key, *before, paid, date, last);
        return "payment of " + item.beleg.toStdString() + " " + r.BasisBetrag.toString().toStdString() + " "
               + outcomeText(outcome);
    }

    // A debtor's credit note on the revenue or on the reduction account 3800, naming its invoice
    // (`named`) or making a credit item of its own; a creditor's with or without acquisition tax.
    std::string creditNote(const QString& beleg, int partner, const std::optional<Payable>& named, Money credited,
                           const QDate& date)
    {
        const bool debtor = isDebtor(partner);
        // A debtor's credit at one of the two rates, on its revenue or on 3800.
        const bool reduced = chance(40);
        const QString code = debtor ? (reduced ? QStringLiteral("G25") : QStringLiteral("G77"))
                                    : chance(50) ? QString() : QStringLiteral("B77");
        const int account = chance(50) ? (reduced ? 3210 : 3200) : 3800;
        posting::Booking r = debtor ? request(account, partner, "0", code) : request(partner, 4000, "0", code);
        r.BasisBetrag = credited;
        if (isForeign(partner))
            r.FWBetrag = credited;
        r.Beleg_Nr = beleg;
        if (named)
            r.OPBeleg_Nr = named->beleg;
        r.BelegDatum = date;
        const std::optional<Key> namedKey = named ? std::optional<Key>(Key{sideOf(partner), named->opNr}) : std::nullopt;
        const Money openBefore = named ? named->open : Money();
        const auto outcome = post(r);
        if (outcome.committed())
            followCreditNote(partner, beleg, debtor ? r.Soll : r.Haben, namedKey, openBefore, date);
        return "credit note " + beleg.toStdString() + " "
               + (named ? "on " + named->beleg.toStdString() : std::string("of its own")) + " "
               + credited.toString().toStdString() + (debtor ? " to " + std::to_string(r.Soll) : std::string())
               + " code '" + code.toStdString() + "' " + outcomeText(outcome);
    }

    std::string creditNote(int step, int partner, const Payable& item, const QDate& date)
    {
        const Money credited = item.open.scaled(1.0, chance(30) ? 1.0 : 3.0).roundedToCents();
        const bool named = !isDebtor(partner) || chance(60);
        return creditNote(QStringLiteral("G%1").arg(step), partner, named ? std::optional<Payable>(item) : std::nullopt,
                          credited, date);
    }

    // "Verrechnen" of all the partner's open items and credits in the open-item window. What the
    // items it consumes hold goes to the item that stays (the one it reduced, or the credit left
    // over), which settles what stands beyond its open amount: what the offset joined to money.
    std::string offset(int partner, const QDate& date)
    {
        std::vector<int> numbers;
        for (const Payable& item : payables(partner, true))
            numbers.push_back(item.opNr);
        const std::map<Key, Money> before = openOf(partner);
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.selectionChanged(partner, numbers, numbers.back());
        w.cxDateEdit1 = date;
        const bool done = w.bVerrechnenClick();
        if (done) {
            const std::map<Key, Money> after = openOf(partner);
            std::optional<Key> kept;
            for (const auto& [key, open] : after)
                if (!before.count(key))
                    kept = key;
            std::vector<Key> consumed;
            for (const int opNr : numbers) {
                const Key key{sideOf(partner), opNr};
                if (!after.count(key))
                    consumed.push_back(key);
                else if (!kept && after.at(key) != before.at(key))
                    kept = key;
            }
            for (const Key& key : consumed) {
                if (kept)
                    model_.carry(key, *kept);
                else
                    model_.settleAll(key, date);
            }
            if (kept)
                model_.settleBeyond(*kept, after.at(*kept), date);
        }
        return "offset of " + std::to_string(numbers.size()) + " items on " + date.toString(Qt::ISODate).toStdString()
               + (done ? " done" : " refused: " + prompts().lastMessage().toStdString());
    }

    bool hasCredit(int partner)
    {
        for (const Payable& item : payables(partner, true))
            if (item.open < Money())
                return true;
        return false;
    }

    // A payment merged and posted in the open-item window; one in part leaves the rest under a
    // new number, which holds what the item keeps.
    std::string merged(int step, int partner, const Payable& item, const QDate& date)
    {
        const bool partial = chance(40);
        const Money part = item.open.scaled(1.0, 2.0).roundedToCents();
        const Key key{sideOf(partner), item.opNr};
        const std::optional<ItemState> before = itemState(key);
        try {
            merge(partner, item.opNr, isForeign(partner) ? 1025 : 1020,
                  partial ? std::optional<Money>(part) : std::nullopt, date);
        } catch (const std::runtime_error&) {
            return "merge of " + item.beleg.toStdString() + " refused";
        }
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        const int last = lastBooking();
        const bool posted = buchen(partner, {item.opNr}, QStringLiteral("M%1").arg(step), date);
        if (posted) {
            const std::optional<Key> rest = keyOf(partner, item.beleg);
            if (rest && rest != key) {
                const Money paid = before->open - itemState(*rest)->open;
                model_.settle(key, paid, before->open, date);
                model_.carry(key, *rest);
            } else {
                followMergedInFull(key, *before, date, last);
            }
        }
        return "merged payment of " + item.beleg.toStdString() + (partial ? " in part " + part.toString().toStdString() : " in full")
               + (posted ? " posted" : " refused: " + prompts().lastMessage().toStdString());
    }

    // "Zahlen" of two or three of the partner's items together in the open-item window, "Datum" the
    // step's date (those in time for their discount chosen first, so that the discount is often
    // taken), and "Buchen": each item in time pays less its discount, which falls on what it holds
    // rate by rate, and all of them are settled.
    std::string mergedTogether(int step, int partner, const QDate& date)
    {
        std::vector<Payable> items = payables(partner);
        std::shuffle(items.begin(), items.end(), random_);
        std::map<Key, ItemState> before;
        for (const Payable& item : items)
            before[{sideOf(partner), item.opNr}] = *itemState({sideOf(partner), item.opNr});
        std::stable_partition(items.begin(), items.end(), [&](const Payable& item) {
            return inDiscountTime(before.at({sideOf(partner), item.opNr}), date);
        });
        items.resize(std::min<std::size_t>(items.size(), 2 + pick(2)));
        if (items.size() < 2)
            return "nothing to pay together";
        std::vector<int> numbers;
        std::string done = "merged payment of";
        for (const Payable& item : items) {
            numbers.push_back(item.opNr);
            done += " " + item.beleg.toStdString();
        }
        std::sort(numbers.begin(), numbers.end());
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.cxDateEdit1 = date;
        w.cxDateEdit1Exit();
        w.selectionChanged(partner, numbers, numbers.back());
        w.cbBankIndex = -1;
        for (std::size_t i = 0; i < w.cbBank.size(); ++i)
            if (w.cbBank[i].Konto_Nr == (isForeign(partner) ? 1025 : 1020))
                w.cbBankIndex = static_cast<int>(i);
        if (!w.bZahlenClick())
            return done + " not merged: " + prompts().lastMessage().toStdString();
        const std::vector<int> lead = w.countedOpNrs();
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        const int last = lastBooking();
        if (!buchen(partner, lead, QStringLiteral("M%1").arg(step), date))
            return done + " refused: " + prompts().lastMessage().toStdString();
        for (const int opNr : numbers)
            followMergedInFull({sideOf(partner), opNr}, before.at({sideOf(partner), opNr}), date, last);
        return done + " together posted";
    }

    // A payment typed in the batch window less a discount granted after the discount days, as a
    // bookkeeper types one: the money to the bank naming the item, and in the same voucher a line
    // on the side's discount account without a code naming it too, the partner's 2 % of what is
    // open, posted by "Stapel buchen". (In time, the payment alone takes the discount.) The payment
    // settles its share of what the item holds; the discount line is a discount of all that is
    // left, rate by rate, and releases nothing. Partners in francs.
    std::string batchDiscount(int partner, const Payable& item, const QDate& date)
    {
        const Key key{sideOf(partner), item.opNr};
        const ItemState before = *itemState(key);
        const Money discount = partnertests::heldrates::percentOf(item.open, m(kSkontoProzent));
        const Money paid = item.open - discount;
        std::string done = "batch payment of " + item.beleg.toStdString() + " " + paid.toString().toStdString()
                           + " less " + discount.toString().toStdString();
        if (inDiscountTime(before, date) || discount <= Money())
            return done + " not typed";
        journal::TBookingStapel& s = stapel();
        const bool debtor = isDebtor(partner);
        const int discountAccount = debtor ? 3800 : 4900;
        QString voucher;
        for (const auto& [account, value] : {std::pair(1020, paid), std::pair(discountAccount, discount)}) {
            enter(date, debtor ? account : partner, debtor ? partner : account, "0", QStringLiteral("-"));
            if (!voucher.isEmpty())
                s.eBeleg_Nr = voucher;
            s.eOPBeleg_Nr.Text = item.beleg;
            s.eOPBeleg_NrExit();
            typeAmount(partner, value);
            if (s.OKBtnClick() != journal::SaveResult::Saved)
                return done + " refused: " + prompts().lastMessage().toStdString();
            // The voucher the money was saved under; the window proposes the next one.
            voucher = pendingRows().back().Beleg_Nr;
        }
        const int last = lastBooking();
        batch().bBookingOutClick();
        const std::size_t left = pendingRows().size();
        EXPECT_EQ(left, 0u) << done << ": " << prompts().lastMessage().toStdString();
        if (left != 0)
            return done + " left: " + prompts().lastMessage().toStdString();
        if (const std::optional<ItemState> after = itemState(key); after && after->open != Money())
            findings_ << QStringLiteral("item %1 %2: %3 left open after its payment and discount")
                             .arg(QChar::fromLatin1(key.first)).arg(key.second).arg(after->open.toString());
        model_.settle(key, paid, item.open, date);
        expectReduction(key, "discount line", discount, reductionOf(partner, item.opNr, last));
        model_.discount(key, model_.rows(key), date);
        model_.settleAll(key, date);
        return done + " posted under " + voucher.toStdString();
    }

    // Types an amount into the batch window's entry line: the foreign amount for a partner kept in
    // euros (its base follows at the table's rate), else the base amount.
    void typeAmount(int partner, Money value)
    {
        journal::TBookingStapel& s = stapel();
        if (isForeign(partner)) {
            s.eFWBetrag.setValue(value);
            s.eFWBetragExit();
        } else {
            s.eBasisBetrag.setValue(value);
        }
    }

    // A payment pending in the batch window, and what the model follows once it is posted.
    struct PendingPayment {
        Key key;
        ItemState before;
        Money paid;
    };

    // A payment of one of the debtor's items, pending in the batch window ("OPBeleg Nr" first).
    std::string pendingPayment(int partner, const Payable& item, const QDate& date, std::optional<PendingPayment>& pending)
    {
        journal::TBookingStapel& s = stapel();
        const Money paid = paying(item.open);
        enter(date, isForeign(partner) ? 1025 : 1020, partner, "0", QStringLiteral("-"));
        s.eOPBeleg_Nr.Text = item.beleg;
        s.eOPBeleg_NrExit();
        typeAmount(partner, paid);
        const Key key{sideOf(partner), item.opNr};
        const std::optional<ItemState> before = itemState(key);
        const journal::SaveResult saved = s.OKBtnClick();
        if (saved == journal::SaveResult::Saved)
            pending = PendingPayment{key, *before, paid};
        return ", a payment of " + item.beleg.toStdString() + " " + paid.toString().toStdString()
               + (saved == journal::SaveResult::Saved ? " pending" : " refused: " + prompts().lastMessage().toStdString());
    }

    // The lines of a split voucher as its merged booking keeps them.
    std::vector<BookedLine> splitLines(const QString& voucher)
    {
        platform::db::Statement select(connection(), QStringLiteral(
            "select p.GegenKonto_Nr, p.MwSt_Code, p.BasisBetrag, p.Netto, p.MwSt from BookingPositions p "
            "join Buchung b on b.Buchung_Nr = p.Booking_Nr where b.Beleg_Nr = :B and b.Split = 1 order by p.ID"));
        std::vector<BookedLine> lines;
        for (select.setString(QStringLiteral("B"), voucher).execute(); select.next();)
            lines.push_back({static_cast<int>(select.getInt(0)), select.getString(1), select.getMoney(2), select.getMoney(3),
                             select.getMoney(4)});
        return lines;
    }

    // A split voucher of the batch window: two to four invoice lines to a debtor, each with its own
    // code at one of the two rates (the second and later ones now and then without VAT, on 3430),
    // posted by "Stapel buchen", now and then beside a payment pending in the batch. Now and then,
    // while its lines wait, an invoice or a credit item of the debtor is posted under its voucher in
    // the engine: the split takes that item in, and its item holds what that held and each line.
    std::string splitVoucher(int step, int partner, const QDate& date, bool payAlongside = true)
    {
        journal::TBookingStapel& s = stapel();
        journal::split::SplitEntry& split = s.Split();
        std::vector<Money> lines(2 + pick(3));
        Money total;
        for (Money& line : lines) {
            line = amount();
            total += line;
        }
        split.ceTotalSplitBetrag.setValue(total);
        split.cHabenSplit = true;
        s.cHabenSplitClick();
        const bool typedMeanwhile = chance(25);
        std::string done = std::to_string(lines.size()) + " lines, " + total.toString().toStdString();
        QString voucher;
        std::optional<Key> typed;
        Money typedOpen;
        for (const Money& line : lines) {
            const Sale sold = voucher.isEmpty() || chance(75) ? sale() : Sale{kUntaxed, QStringLiteral("-")};
            enter(date, partner, sold.account, "0", sold.code);
            typeAmount(partner, line);
            if (s.OKBtnClick() != journal::SaveResult::Saved) {
                // The window takes every line a bookkeeper types this way.
                done += ", a line refused: " + prompts().lastMessage().toStdString();
                ADD_FAILURE() << done;
                s.bExitSplitClick();
                break;
            }
            if (!voucher.isEmpty())
                continue;
            // The first line saved draws the voucher.
            voucher = s.eBeleg_Nr;
            if (typedMeanwhile) {
                done += ", typed under it meanwhile: ";
                done += chance(50) ? invoice(voucher, partner, date)
                                   : creditNote(voucher, partner, std::nullopt, amount().scaled(1.0, 4.0).roundedToCents(), date);
                typed = keyOf(partner, voucher);
                if (typed)
                    typedOpen = itemState(*typed)->open;
            }
        }
        done = "split voucher " + voucher.toStdString() + " of " + done;
        // A payment of an item posted before: the one typed under the voucher is about to be replaced.
        std::vector<Payable> items = payables(partner);
        std::erase_if(items, [&voucher](const Payable& item) { return item.beleg == voucher; });
        std::optional<PendingPayment> pending;
        if (payAlongside && !items.empty() && chance(40))
            done += pendingPayment(partner, items[pick(static_cast<int>(items.size()))], date, pending);
        const int last = lastBooking();
        const std::size_t waiting = pendingRows().size();
        batch().bBookingOutClick();
        const std::size_t left = pendingRows().size();
        EXPECT_EQ(left, 0u) << done << ": " << prompts().lastMessage().toStdString();
        if (left == 0) {
            const std::optional<Key> key = keyOf(partner, voucher);
            if (key) {
                if (typed)
                    model_.carry(*typed, *key);
                HeldRows held;
                for (const BookedLine& line : splitLines(voucher))
                    for (const auto& [row, part] : rowsOf(line, false, parks(partner)))
                        held[row] += part;
                model_.give(*key, held, itemState(*key)->open - typedOpen, date);
            } else {
                ADD_FAILURE() << done << ": no item";
            }
            if (pending)
                followPayment(pending->key, pending->before, pending->paid, date, last);
        }
        return done + (left == 0 ? " posted" : ", " + std::to_string(left) + " of " + std::to_string(waiting) + " left: "
                                                   + prompts().lastMessage().toStdString());
    }

    // A payment of a euro item entered in the batch window from the franc bank: the item named, the
    // foreign amount paid, and the base amount the bank booked typed over the window's conversion
    // (up to 5 % off the table's rate either way), posted by "Stapel buchen": the bank gets what
    // was typed, the item goes at its own base amount, the difference is an exchange gain or loss.
    std::string batchEuroPayment(int partner, const Payable& item, const QDate& date)
    {
        journal::TBookingStapel& s = stapel();
        const bool debtor = isDebtor(partner);
        enter(date, debtor ? 1020 : partner, debtor ? partner : 1020, "0", QStringLiteral("-"));
        s.eOPBeleg_Nr.Text = item.beleg;
        s.eOPBeleg_NrExit();
        const Money paid = paying(item.open);
        typeAmount(partner, paid);
        const Money typed = s.eBasisBetrag.Value().scaled(95.0 + pick(11), 100.0).roundedToCents();
        s.eBasisBetrag.setValue(typed);
        std::string done = "batch payment of " + item.beleg.toStdString() + " EUR " + paid.toString().toStdString()
                           + " typed CHF " + typed.toString().toStdString();
        if (s.OKBtnClick() != journal::SaveResult::Saved)
            return done + " refused: " + prompts().lastMessage().toStdString();
        const Key key{sideOf(partner), item.opNr};
        const std::optional<ItemState> before = itemState(key);
        const int last = lastBooking();
        batch().bBookingOutClick();
        const std::size_t left = pendingRows().size();
        EXPECT_EQ(left, 0u) << done << ": " << prompts().lastMessage().toStdString();
        if (left == 0)
            followPayment(key, *before, paid, date, last);
        return done + (left == 0 ? " posted" : " left: " + prompts().lastMessage().toStdString());
    }

    bool isForeign(int partner) const { return partner == 100002 || partner == 200003; }

    // "OP löschen" of one of the partner's items in the open-item window, on the step's date: its
    // rest written off, or settled outside the items, for which a payment naming no item was booked
    // first (the partner's credit item, deleted with it: nothing is left open, nothing is asked). A
    // partner in euros has its item written off: paid outside at today's rate, the two items would
    // leave the rate's difference unbooked. Written off, all the item holds comes back (what is
    // parked cancels); settled outside, it is settled.
    std::string deletion(int step, int partner, const Payable& item, const QDate& date)
    {
        const bool writtenOff = isForeign(partner) || chance(50);
        std::vector<int> numbers{item.opNr};
        std::string done = "deletion of " + item.beleg.toStdString() + " " + item.open.toString().toStdString();
        if (!writtenOff) {
            posting::Booking r = payment(partner, QString(), item.open);
            r.Beleg_Nr = QStringLiteral("A%1").arg(step);
            r.BelegDatum = date;
            const auto outcome = post(r);
            done += ", paid outside the items " + outcomeText(outcome);
            const std::optional<books::OpenItemRow> credit = this->item(partner, *r.Beleg_Nr);
            if (!outcome.committed() || !credit)
                return done;
            numbers.push_back(credit->OP_Nr);
        }
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.selectionChanged(partner, numbers, numbers.back());
        w.cxDateEdit1 = date;
        prompts().expectQuestion(true, partners::kOpLoeschenText);
        if (writtenOff)
            prompts().expectQuestion(platform::Answer::Yes, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
        const bool deleted = w.bDelClick();
        EXPECT_TRUE(prompts().pendingExpectations().isEmpty()) << done;
        if (deleted) {
            const Key key{sideOf(partner), item.opNr};
            if (writtenOff)
                model_.writeOff(key, model_.rows(key), date);
            model_.settleAll(key, date);
        }
        return done + (writtenOff ? ", written off" : ", settled outside")
               + (deleted ? " done" : " refused: " + prompts().lastMessage().toStdString());
    }

    // One step of the run, dated `date`.
    std::string step(int step, const QDate& date)
    {
        const int partner = kPartners[pick(4)];
        clock().set(date);
        const std::vector<Payable> items = payables(partner);
        const int kind = items.empty() ? pick(5) : pick(17);
        const auto anyItem = [&] { return items[pick(static_cast<int>(items.size()))]; };
        std::string done;
        if (kind < 4)
            done = invoice(QStringLiteral("R%1").arg(step), partner, date);
        else if (kind < 5)
            done = isDebtor(partner) ? splitVoucher(step, partner, date) : invoice(QStringLiteral("R%1").arg(step), partner, date);
        else if (kind < 7)
            done = pay(step, partner, anyItem(), date);
        else if (kind < 9)
            done = creditNote(step, partner, anyItem(), date);
        else if (kind < 10 && hasCredit(partner))
            done = offset(partner, date);
        else if (kind < 11 && isDebtor(partner))
            done = splitVoucher(step, partner, date);
        else if (kind < 12 && isForeign(partner))
            done = batchEuroPayment(partner, anyItem(), date);
        else if (kind == 14)
            done = deletion(step, partner, anyItem(), date);
        else if (kind == 15 && takes("together"))
            done = mergedTogether(step, partner, date);
        else if (kind == 16 && !isForeign(partner) && takes("discount line"))
            done = batchDiscount(partner, anyItem(), date);
        else
            done = merged(step, partner, anyItem(), date);
        prompts().clearMessages();
        return "step " + std::to_string(step) + ", partner " + std::to_string(partner) + ": " + done + "\n";
    }

    // The year's first vouchers as an older version of the program left them: invoices of every
    // partner at one rate and split vouchers of two rates and without VAT, all open, whose items
    // held nothing per rate but what the cash basis parked (no creditor item held anything), the
    // books then opened again and so upgraded: each item holds what its lines gave it, as the
    // model's do.
    std::string olderItems(const QDate& date)
    {
        std::string done;
        for (int i = 0; i < 8; ++i) {
            const int partner = kPartners[i % 4];
            done += "older " + (i >= 6 ? splitVoucher(i, 100001, date, false) : invoice(QStringLiteral("O%1").arg(i), partner, date))
                    + "\n";
        }
        // The books of the run's first year, before any closing.
        const QString path = databaseParams().database;
        app::BookkeepingLifecycle& lifecycle = session().Form1().Lifecycle();
        if (!lifecycle.sbCloseClick()) {
            ADD_FAILURE() << "the books did not close";
            return done;
        }
        {
            platform::db::Connection older;
            older.attach(testsupport::embeddedParams(path));
            // Only what the cash basis parked was kept, by the debtor items, and not what it stood for.
            older.executeScript(QStringLiteral(
                "delete from DOP_IstV where IstVKonto_Nr = 0; drop table KOP_IstV; update DOP_IstV set Betrag = null;"));
        }
        if (!lifecycle.openDatabase(path) || !reload()) {
            ADD_FAILURE() << "the older books did not open: " << prompts().messages().join(u'\n').toStdString();
            return done;
        }
        stapel().Button_NeueBuchung_Click();
        restartInvariants();
        return done + "opened again and upgraded\n";
    }

    // Closes the year into the new period's file and goes on there; the new year's returns count
    // from nothing.
    void closeYear()
    {
        const auto outcome = closing_.close(testsupport::YearBookkeeping::Eigenkapital,
                                            testsupport::YearBookkeeping::Gewinnvortrag, QStringLiteral("Folgejahr"),
                                            QStringLiteral("2025"));
        ASSERT_EQ(outcome, closing::PeriodClosing::Outcome::Closed) << prompts().messages().join(u'\n').toStdString();
        prompts().clearMessages();
        ASSERT_TRUE(reload());
        stapel().Button_NeueBuchung_Click();
        restartInvariants();
    }

    testsupport::YearClosing closing_;
    std::mt19937 random_{runSeed(GetParam())};
    HeldRatesModel model_{kTaxAccounts};
    // What the model found the program to book otherwise since the last check.
    QStringList findings_;
};

TEST_P(ItemsRandomRun, ItemsEqualTheirAccountsThroughTheYearAndIntoTheNext)
{
    SCOPED_TRACE("seed " + std::to_string(runSeed(GetParam())));
    for (const int year : {2025, 2026}) {
        SCOPED_TRACE(year);
        if (year == 2026) {
            closeYear();
            if (HasFatalFailure())
                return;
            // The items carried hold what they held.
            const QStringList carried = heldDisagreements();
            ASSERT_TRUE(carried.isEmpty()) << carried.join(QLatin1Char('\n')).toStdString();
        }
        std::string sinceCheck;
        if (year == 2025 && takes("older")) {
            sinceCheck = olderItems(QDate(2025, 1, 2));
            if (qEnvironmentVariableIsSet("BREVALO_ITEMS_RUN_TRACE"))
                std::cerr << sinceCheck;
            // What the upgrade gave the older items is what the model's hold.
            const QStringList upgraded = heldDisagreements();
            ASSERT_TRUE(upgraded.isEmpty() && !HasFailure()) << sinceCheck << upgraded.join(QLatin1Char('\n')).toStdString();
        }
        int filed = 0;
        const auto fileUpTo = [&](int quarter) {
            while (filed < quarter) {
                const QStringList found = quarterDisagreements(year, ++filed, true);
                ASSERT_TRUE(found.isEmpty()) << sinceCheck << found.join(QLatin1Char('\n')).toStdString();
            }
        };
        for (int i = 0; i < kStepsPerYear; ++i) {
            const int number = (year - 2025) * kStepsPerYear + i;
            if (i % 50 == 25)
                setExchangeRate(1.0 + pick(20) / 100.0);
            // The days go by through the first half of the year; a voucher may be dated up to a week
            // back, never into a quarter whose return was filed.
            const QDate today = QDate(year, 1, 2).addDays(i * 178 / kStepsPerYear);
            const int quarter = (today.month() - 1) / 3 + 1;
            fileUpTo(quarter - 1);
            if (HasFatalFailure())
                return;
            const QDate date = std::max(QDate(year, quarter * 3 - 2, 1), today.addDays(-pick(8)));
            const std::string done = step(number, date);
            sinceCheck += done;
            // A run by hand may follow every step (BREVALO_ITEMS_RUN_TRACE=1).
            if (qEnvironmentVariableIsSet("BREVALO_ITEMS_RUN_TRACE"))
                std::cerr << done;
            // What each item holds at each rate is what the model says, the interim accounts hold
            // exactly what the open items have parked, and the quarter's return passes the form's
            // checks and declares what the model's items declared so far, after every step.
            QStringList found = heldDisagreements();
            found << findings_;
            findings_.clear();
            found << cashBasisViolations();
            found << quarterDisagreements(year, quarter, false);
            ASSERT_TRUE(found.isEmpty()) << sinceCheck << found.join(QLatin1Char('\n')).toStdString();
            if ((i + 1) % kCheckEvery != 0 && i + 1 != kStepsPerYear)
                continue;
            const QStringList violations = bookViolations();
            ASSERT_TRUE(violations.isEmpty()) << sinceCheck << violations.join(QLatin1Char('\n')).toStdString();
            sinceCheck.clear();
        }
        fileUpTo(4);
        if (HasFatalFailure())
            return;
    }
}

// The fixed seed, two more and the seeds that found a fault, on both bases, each seed a CTest entry
// of its own (tests/CMakeLists.txt).
std::string basisOf(const testing::TestParamInfo<RunOf>& info)
{
    return info.param.cashBasis ? "cash_basis" : "accrual";
}
INSTANTIATE_TEST_SUITE_P(FixedSeed, ItemsRandomRun, testing::Values(RunOf{false, kSeed}, RunOf{true, kSeed}), basisOf);
INSTANTIATE_TEST_SUITE_P(SecondSeed, ItemsRandomRun, testing::Values(RunOf{false, kSecondSeed}, RunOf{true, kSecondSeed}),
                         basisOf);
INSTANTIATE_TEST_SUITE_P(ThirdSeed, ItemsRandomRun, testing::Values(RunOf{false, kThirdSeed}, RunOf{true, kThirdSeed}),
                         basisOf);
INSTANTIATE_TEST_SUITE_P(OffsetSeed, ItemsRandomRun, testing::Values(RunOf{false, kOffsetSeed}, RunOf{true, kOffsetSeed}),
                         basisOf);
INSTANTIATE_TEST_SUITE_P(EuroCentSeed, ItemsRandomRun,
                         testing::Values(RunOf{false, kEuroCentSeed}, RunOf{true, kEuroCentSeed}), basisOf);

}  // namespace
