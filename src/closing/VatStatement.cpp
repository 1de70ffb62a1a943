/*
 * Builds a Swiss VAT return for a period from the ledger sums per figure and, for the effective
 * method, only when the form's checks pass, writes it through VatFigureStore. compute sums each
 * catalogue figure into totals by its role from vatFigureRoles, then addReductions places the 235
 * and 280 rows by the tax they were booked with. The effective branch checks the rate lines
 * against 299 and each line's tax against its turnover. The saldo branch takes the reductions off
 * 321 and 331 via offSaldoLines and taxes those lines at the run's rates. VatPeriodChoice holds
 * the period dialog's state and turns it into a StatementPeriod.
 */
#include "closing/VatStatement.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/VoucherDateCheck.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"
#include "closing/VatMethodFigures.h"
#include "platform/core/Clock.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <set>

namespace closing {

using platform::Money;

// The tables are built once, on first call, by C++11 static initialisation, so the returned
// reference stays valid for the program's lifetime.
const std::map<int, VatRole>& vatFigureRoles(VatMethod method)
{
    static const std::map<int, VatRole> deductions{
        {220, VatRole::Deduction}, {221, VatRole::Deduction}, {225, VatRole::Deduction},
        {230, VatRole::Deduction}, {235, VatRole::TurnoverReduction}, {280, VatRole::TurnoverReduction}};
    static const std::map<int, VatRole> effektiv = [] {
        std::map<int, VatRole> roles = deductions;
        for (int figure : {302, 303, 312, 313, 342, 343})
            roles[figure] = VatRole::Turnover;
        for (int figure : {3025, 3035, 3125, 3135, 3425, 3435, 3825, 3835})
            roles[figure] = VatRole::OutputTax;
        for (int figure : {400, 405, 410})
            roles[figure] = VatRole::InputTax;
        for (int figure : {415, 420})
            roles[figure] = VatRole::InputTaxCut;
        return roles;
    }();
    static const std::map<int, VatRole> saldo = [] {
        std::map<int, VatRole> roles = deductions;
        roles[321] = VatRole::SaldoTurnover1;
        roles[331] = VatRole::SaldoTurnover2;
        roles[383] = VatRole::AcquisitionBase;
        roles[470] = VatRole::InputTax;
        roles[471] = VatRole::InputTax;
        return roles;
    }();
    return method == VatMethod::Effektiv ? effektiv : saldo;
}

bool countsDebits(int figure)
{
    // compute negates the ledger sum of each figure in this set before using it, so these figures
    // are reported by their debits.
    static const std::set<int> debits{235, 382, 383, 400, 405, 410, 470, 471};
    return debits.count(figure) != 0;
}

namespace {

// numerator / divisor whole cents, rounded half to even; the divisor is positive.
Money centsRoundedHalfToEven(__int128 numerator, __int128 divisor)
{
    // Division truncates toward zero, so the remainder takes the numerator's sign. Comparing twice
    // its absolute value with the divisor rounds negative amounts symmetrically: 35/10 gives 3
    // with an exact half and odd cents, so 4; -35/10 gives -4; 25/10 stays 2.
    __int128 cents = numerator / divisor;
    const __int128 rest = numerator % divisor;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > divisor || (twice == divisor && cents % 2 != 0))
        cents += numerator < 0 ? -1 : 1;
    return Money::fromCents(static_cast<std::int64_t>(cents));
}

}  // namespace

// The product of two int64 unit counts can exceed 64 bits, hence __int128. For example, 0.25 at 50
// %: 2'500 × 500'000 = 1'250'000'000, divided by 10^8 is 12.5 cents, and half to even gives 12.
Money percentOfInCents(Money amount, Money percent)
{
    // units × units / 10^8 is the product in cents times 100 (a percent is a hundredth).
    return centsRoundedHalfToEven(static_cast<__int128>(amount.units()) * percent.units(), 100'000'000);
}

std::pair<Money, Money> saldoLineShares(Money reduction, Money first, Money second)
{
    // Worked case: 500.00, 6'000.00 and 4'000.00 give 5'000'000 × 60'000'000 / (100'000'000 × 100)
    // = 30'000 cents, so 300.00. The second share is the remainder, so both shares always add up
    // to exactly the reduction.
    if (first > Money() && second > Money()) {
        // reduction × first / (first + second), in units; a hundred units make a cent.
        const Money firstShare = centsRoundedHalfToEven(static_cast<__int128>(reduction.units()) * first.units(),
                                                        static_cast<__int128>((first + second).units()) * 100);
        return {firstShare, reduction - firstShare};
    }
    // With only the second line positive, all of it comes off the second; every other case,
    // including both lines zero or negative, puts all of it on the first.
    if (second > Money() && first <= Money())
        return {Money(), reduction};
    return {reduction, Money()};
}

namespace {

Money figureOf(const std::map<int, Money>& values, int figure)
{
    const auto found = values.find(figure);
    return found == values.end() ? Money() : found->second;
}

void setOrErase(std::map<int, Money>& values, int figure, Money amount)
{
    // Keeps zero amounts out of the map, as compute's summing loop does for the figures it reads.
    if (amount.isZero())
        values.erase(figure);
    else
        values[figure] = amount;
}

// Worked values: 0 rows give 1 cent, 3 rows give 2 cents, 4 rows give 3 cents.
Money taxRoundingAllowance(int rows)
{
    // Each booked tax row was rounded to the cent on its own (at most half a cent), and so is the
    // line's turnover × rate: n rows may differ by (n + 1) / 2 cents, at least by one.
    return Money::fromCents(std::max(1, (rows + 2) / 2));
}

}  // namespace

// Sums the figures that have the effective Turnover role and compares the total with 299. Only on
// a mismatch are the unassigned reductions listed, as their rows name no rate. Then each figure
// with a rate on von whose tax figure (figure × 10 + 5, e.g. 303 and 3035) is also in the
// catalogue has its booked tax compared with its turnover × rate.
QStringList VatStatementCore::formDisagreements(const std::set<int>& figures, const std::map<int, Money>& values,
                                                const std::map<int, int>& taxRows,
                                                const std::map<int, Money>& unassigned, const QDate& von,
                                                std::set<int>& taxLines)
{
    QStringList disagreements;
    const std::map<int, VatRole>& roles = vatFigureRoles(VatMethod::Effektiv);
    Money lines;
    for (int figure : figures) {
        const auto role = roles.find(figure);
        if (role != roles.end() && role->second == VatRole::Turnover)
            lines += figureOf(values, figure);
    }
    if (lines != figureOf(values, 299)) {
        disagreements << LinesDisagreeText.arg(lines.toDisplayString(), figureOf(values, 299).toDisplayString());
        for (const auto& [figure, amount] : unassigned)
            if (!amount.isZero())
                disagreements << NoRateText.arg(figure).arg(amount.toDisplayString());
    }
    for (int figure : figures) {
        const auto rate = vatLineRate(figure, von);
        // Figures without a rate on von, or whose tax figure is not in the catalogue, are not
        // checked.
        if (!rate || !figures.count(figure * 10 + 5))
            continue;
        const Money base = figureOf(values, figure);
        const Money tax = figureOf(values, figure * 10 + 5);
        const Money expected = percentOfInCents(base, *rate);
        const auto rows = taxRows.find(figure * 10 + 5);
        // For example, with 3 booked tax rows the allowance is 2 cents: a tax 2 cents off the
        // expected amount passes, while 3 cents off is reported and the line goes into taxLines.
        if ((tax - expected).abs() > taxRoundingAllowance(rows == taxRows.end() ? 0 : rows->second)) {
            disagreements << TaxDisagreesText.arg(figure).arg(tax.toDisplayString(), base.toDisplayString(),
                                                              rate->toShortestString(), expected.toDisplayString());
            taxLines.insert(figure);
        }
    }
    return disagreements;
}

// Reads each account's shares of the checked rate lines, split by the tax figure each row was
// booked with. A share is named when it is on a disagreeing line but taxed elsewhere or not at
// all, or when another line's turnover carries that line's tax. Shares taxed on their own line are
// skipped, and repeated texts are dropped.
QStringList VatStatementCore::disagreeingAccounts(const StatementPeriod& period, const std::set<int>& figures,
                                                  const std::set<int>& taxLines)
{
    std::set<int> lines;
    std::set<int> taxes;
    for (int figure : figures) {
        if (vatLineRate(figure, period.Von) && figures.count(figure * 10 + 5)) {
            lines.insert(figure);
            taxes.insert(figure * 10 + 5);
        }
    }
    // The chart may be absent; the lambdas then fall back to the bare account number and to
    // NoAccountText.
    const books::TContoCollection* chart = context_.ContoCollection().get();
    const auto label = [chart](int kontoNr) {
        const books::TKonto* konto = chart ? chart->FindKonto(kontoNr) : nullptr;
        return konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name) : QString::number(kontoNr);
    };
    const auto accountsOn = [chart](int figure) {
        QStringList accounts;
        // Accounts numbered 0 are skipped, as in VatMethodFigures::plan, and Kennzahl is compared
        // as trimmed text with the figure.
        if (chart) {
            for (const books::KontoList* list : {&chart->Aktiven_KList, &chart->Passiven_KList, &chart->Aufwand_KList,
                                                 &chart->Ertrag_KList})
                for (const auto& konto : *list)
                    if (konto->Konto_Nr != 0 && konto->Kennzahl.trimmed() == QString::number(figure))
                        accounts << books::KontoLabel(konto->Konto_Nr, konto->Konto_Name);
        }
        return accounts.isEmpty() ? NoAccountText : accounts.join(QStringLiteral(", "));
    };
    const auto shares = store_.sumsByTax(period.Von, period.Bis, lines, taxes, {});
    QStringList named;
    for (int line : taxLines) {
        bool found = false;
        for (const auto& [share, amount] : shares) {
            const bool ownTax = share.taxFigure == share.figure * 10 + 5;
            if (amount.isZero() || ownTax || (share.figure != line && share.taxFigure != line * 10 + 5))
                continue;
            found = true;
            const QString text = share.taxFigure == 0
                ? WithoutTaxText.arg(label(share.kontoNr)).arg(share.figure).arg(amount.toDisplayString())
                : TaxElsewhereText.arg(label(share.kontoNr))
                      .arg(share.figure)
                      .arg(amount.toDisplayString())
                      .arg(share.taxFigure)
                      .arg(accountsOn(share.taxFigure));
            if (!named.contains(text))
                named << text;
        }
        // A disagreeing line with no mismatched share falls back to naming the accounts carrying
        // its turnover and its tax figure.
        if (!found)
            named << LineAccountsText.arg(line).arg(accountsOn(line), accountsOn(line * 10 + 5));
    }
    return named;
}

// Each share's credit is negated into the reduction figure. The exception is an untaxed 280 share,
// which keeps its credit sign and also counts as booked turnover.
VatStatementCore::Reductions VatStatementCore::addReductions(std::map<int, Money>& values, VatMethod method,
                                                             const StatementPeriod& period, const std::set<int>& figures,
                                                             const std::set<int>& lineTaxes)
{
    Reductions reductions;
    // A 280 row takes a rate line only when it is booked with a VAT code itself; beside the taxed
    // building of a deed the land stays an untaxed share, whether in one voucher or two.
    static const std::set<int> ownCodeOnly{280};
    const bool effektiv = method == VatMethod::Effektiv;
    // The saldo return places only what a reduction records itself, older rows included.
    const auto source = effektiv ? books::VatFigureStore::TaxSource::BookingOrVoucher
                                 : books::VatFigureStore::TaxSource::OwnBooking;
    for (const auto& [share, credit] : store_.sumsByTax(period.Von, period.Bis, figures, lineTaxes, ownCodeOnly, source)) {
        // Example: a 235 debit of 100.00 taxed on 3035 arrives as credit -100.00. By the effective
        // method values[235] rises by 100.00 and values[303] falls by 100.00.
        const bool untaxedShare = share.taxFigure == 0 && share.figure == 280;
        const Money amount = untaxedShare ? credit : -credit;
        values[share.figure] += amount;
        reductions.deductions += amount;
        if (untaxedShare) {
            reductions.bookedAsTurnover += amount;
        } else if (share.taxFigure == 0) {
            reductions.unassigned[share.figure] += amount;
        } else if (!effektiv) {
            // taxFigure / 10 recovers the line from its tax figure. A line with no rate on the
            // period start leaves the reduction unassigned.
            if (const auto rate = vatLineRate(share.taxFigure / 10, period.Von))
                reductions.atRate[*rate] += amount;
            else
                reductions.unassigned[share.figure] += amount;
        } else {
            // Erasing the line once it reaches zero keeps values free of zero entries.
            Money& line = values[share.taxFigure / 10];
            line += credit;
            if (line.isZero())
                values.erase(share.taxFigure / 10);
        }
    }
    // The loop above adds into values[figure] without a zero check, so rows that cancel out could
    // leave zero entries; they are removed here.
    for (int figure : figures)
        if (values.count(figure) && values[figure].isZero())
            values.erase(figure);
    return reductions;
}

std::pair<Money, Money> VatStatementCore::offSaldoLines(const Reductions& reductions, const StatementPeriod& period,
                                                       Money first, Money second)
{
    // The rates each saldo line's accounts are at: the rate line each takes under the effective
    // method, the one kept for it or that of its VAT code.
    std::map<Money, std::set<QString>> linesAt;
    // Runs the effective plan only to learn, for each account now on 321 or 331, which rate line
    // it would take; that line's rate on period.Von keys linesAt. The plan only reads.
    for (const VatMethodFigures::Move& account : VatMethodFigures(context_.UniDBConnection1())
                                                     .plan(VatMethod::Effektiv, context_.State().Kontenplan_ID, period.Von))
        if (account.figure == QLatin1String("321") || account.figure == QLatin1String("331"))
            if (const auto rate = vatLineRate(account.target.toInt(), period.Von))
                linesAt[*rate].insert(account.figure);
    Money offFirst;
    Money offSecond;
    Money byTurnover;
    for (const auto& [figure, amount] : reductions.unassigned)
        byTurnover += amount;
    for (const auto& [rate, amount] : reductions.atRate) {
        const auto lines = linesAt.find(rate);
        // A rate found at both saldo lines, or at neither, cannot pick a line, so its amount joins
        // the total that is split by turnover.
        if (lines == linesAt.end() || lines->second.size() != 1)
            byTurnover += amount;
        else
            (*lines->second.begin() == QLatin1String("321") ? offFirst : offSecond) += amount;
    }
    // first and second are the lines' turnover before any reduction comes off them.
    const auto [firstShare, secondShare] = saldoLineShares(byTurnover, first, second);
    return {offFirst + firstShare, offSecond + secondShare};
}

VatStatementCore::VatStatementCore(books::Context& context)
    : context_(context), store_(context.UniDBConnection1())
{
}

std::optional<VatReturn> VatStatementCore::compute(VatMethod method, const StatementPeriod& period,
                                                  const SaldoRates& rates)
{
    const std::vector<int>& columns = books::VatFigureStore::resultFigures(method);
    std::set<int> figures;
    for (const QString& text : store_.catalogue(method)) {
        bool number = false;
        const int figure = text.toInt(&number);
        // Refuses before any sum is read if a catalogue entry is not an integer or has no result
        // column for the method; the message names the first such entry.
        if (!number || std::find(columns.begin(), columns.end(), figure) == columns.end()) {
            context_.prompts().message(NoColumnMessage.arg(text), platform::MessageKind::Error);
            return std::nullopt;
        }
        figures.insert(figure);
    }

    const std::map<int, books::VatFigureStore::FigureSum> sums = store_.sums(period.Von, period.Bis);
    const std::map<int, VatRole>& roles = vatFigureRoles(method);
    const auto roleOf = [&](int figure) {
        const auto role = roles.find(figure);
        return role == roles.end() ? VatRole::Listed : role->second;
    };
    VatReturn result;
    std::map<int, Money>& values = result.figures;
    Money turnover, deductions, bookedAsTurnover, outputTax, inputTax, inputTaxCut, saldo1, saldo2, acquisition;
    std::set<int> reductionFigures;
    for (int figure : figures) {
        const auto sum = sums.find(figure);
        // A catalogue figure without ledger rows contributes zero and gets no rows entry.
        Money amount = sum == sums.end() ? Money() : sum->second.amount;
        if (sum != sums.end())
            result.rows[figure] = sum->second.rows;
        if (countsDebits(figure))
            amount = -amount;
        switch (roleOf(figure)) {
        case VatRole::Listed: break;
        case VatRole::Turnover: turnover += amount; break;
        case VatRole::Deduction: deductions += amount; bookedAsTurnover += amount; break;
        // continue skips the insert into values: reduction figures are filled by addReductions
        // from the tax of their rows.
        case VatRole::TurnoverReduction: reductionFigures.insert(figure); continue;  // by its rows' tax below
        case VatRole::OutputTax: outputTax += amount; break;
        case VatRole::InputTax: inputTax += amount; break;
        case VatRole::InputTaxCut: inputTaxCut += amount; break;
        // Assigned rather than added, since each figure appears only once in the set.
        case VatRole::SaldoTurnover1: turnover += amount; saldo1 = amount; break;
        case VatRole::SaldoTurnover2: turnover += amount; saldo2 = amount; break;
        case VatRole::AcquisitionBase: acquisition = amount; break;
        }
        if (!amount.isZero())
            values[figure] = amount;
    }

    const bool effektiv = method == VatMethod::Effektiv;
    // The tax figures of the effective form's rate lines tell a reduction's rate; the saldo form
    // has none, but the tax accounts keep them.
    std::set<int> lineTaxes;
    // By the saldo method the tax figure of every effective rate line is passed, since the saldo
    // form has none. By the effective method only lines whose turnover and tax figure are both in
    // the catalogue are used.
    for (const auto& [figure, role] : vatFigureRoles(VatMethod::Effektiv))
        if (role == VatRole::Turnover && (!effektiv || (figures.count(figure) && figures.count(figure * 10 + 5))))
            lineTaxes.insert(figure * 10 + 5);
    const Reductions reductions = addReductions(values, method, period, reductionFigures, lineTaxes);
    deductions += reductions.deductions;
    bookedAsTurnover += reductions.bookedAsTurnover;

    if (effektiv) {
        // 200 is every consideration as booked; 299 what is left of it after the deductions,
        // which the rate lines must make up.
        values[200] = turnover + bookedAsTurnover;
        // Example: turnover 10'000.00, deductions booked as turnover 500.00 and deductions 800.00
        // give 200 = 10'500.00, 289 = 800.00 and 299 = 9'700.00.
        values[289] = deductions;
        values[299] = values[200] - deductions;
        values[399] = outputTax;
        values[479] = inputTax - inputTaxCut;
        std::set<int> taxLines;
        result.disagreements = formDisagreements(figures, values, result.rows, reductions.unassigned, period.Von, taxLines);
        if (!taxLines.empty())
            result.disagreements << disagreeingAccounts(period, figures, taxLines);
    } else {
        // The reductions come off the rate lines, so that they make up 299 as by the effective method.
        const auto [offFirst, offSecond] = offSaldoLines(reductions, period, saldo1, saldo2);
        // The lines are reduced before they are taxed, so 3215 and 3315 are computed on the net
        // lines, while 200 uses the unreduced saldo turnover.
        const Money line1 = saldo1 - offFirst;
        const Money line2 = saldo2 - offSecond;
        setOrErase(values, 321, line1);
        setOrErase(values, 331, line2);
        values[200] = turnover + bookedAsTurnover;
        values[289] = deductions;
        values[299] = values[200] - deductions;
        values[3215] = percentOfInCents(line1, rates.first);
        values[3315] = percentOfInCents(line2, rates.second);
        values[3835] = percentOfInCents(acquisition, swissNormalRate(period.Von));
        values[399] = values[3215] + values[3315] + values[3835];
        values[479] = inputTax;
    }
    // Exactly one of 500 and 510 is positive unless the amount due is zero; both are always
    // written, the other as zero.
    const Money due = values[399] - values[479];
    values[500] = due > Money() ? due : Money();
    values[510] = due < Money() ? -due : Money();
    return result;
}

bool VatStatementCore::run(VatMethod method, const StatementPeriod& period, const SaldoRates& rates)
{
    const auto computed = compute(method, period, rates);
    if (!computed)
        return false;
    // Only the effective branch of compute fills disagreements, so a saldo return is written
    // whenever compute succeeds.
    if (!computed->disagreements.isEmpty()) {
        context_.prompts().message(ChecksFailedMessage + QLatin1Char('\n') + computed->disagreements.join(QLatin1Char('\n')),
                                   platform::MessageKind::Error);
        return false;
    }
    // Only a saldo run passes rate columns; an effective run writes an empty map.
    std::map<QString, Money> rateColumns;
    if (method == VatMethod::Saldo)
        rateColumns = {{QStringLiteral("Satz1"), rates.first},
                       {QStringLiteral("Satz2"), rates.second},
                       {QStringLiteral("SatzBezug"), swissNormalRate(period.Von)}};
    store_.write(method, computed->figures, period.Title, rateColumns);
    return true;
}

const QStringList& VatPeriodChoice::monthItems()
{
    static const QStringList items{
        QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
        QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August "),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return items;
}

const QStringList& VatPeriodChoice::quarterItems()
{
    static const QStringList items{QStringLiteral("1.Quartal"), QStringLiteral("2.Quartal"), QStringLiteral("3.Quartal"),
                                   QStringLiteral("4.Quartal")};
    return items;
}

const QStringList& VatPeriodChoice::halfYearItems()
{
    static const QStringList items{QStringLiteral("1.Halbjahr"), QStringLiteral("2.Halbjahr")};
    return items;
}

void VatPeriodChoice::FormShow(books::Context& context)
{
    // The kind is always reset to Monat, with only the month box enabled, even when the earlier
    // choices are kept.
    cxRadioGroup1 = Kind::Monat;
    cxRadioGroup1PropertiesChange();
    const books::BookkeepingState& state = context.State();
    // The key joins the file name and both period bounds with '|', so a change in any of them
    // proposes the boxes again.
    const QString open = QStringList{state.BH_FileName, state.Periode_Beginn, state.Periode_Ende}.join(QLatin1Char('|'));
    if (open == ProposedFor)
        return;
    ProposedFor = open;
    Year.reset(context);
    const int month = books::ProposedDate(context.clock().today(), state).month();
    // Example: a proposed date in August gives month box 7, quarter box (7)/3 = 2 ("3.Quartal")
    // and half-year box (7)/6 = 1 ("2.Halbjahr").
    cxComboBox2 = month - 1;
    cxComboBox3 = (month - 1) / 3;
    cxComboBox1 = (month - 1) / 6;
}

void VatPeriodChoice::cxRadioGroup1PropertiesChange()
{
    cxComboBox2Enabled = cxRadioGroup1 == Kind::Monat;
    cxComboBox3Enabled = cxRadioGroup1 == Kind::Quartal;
    cxComboBox1Enabled = cxRadioGroup1 == Kind::Halbjahr;
}

std::optional<StatementPeriod> VatPeriodChoice::period(books::Context& context) const
{
    const int index = cxRadioGroup1 == Kind::Monat     ? cxComboBox2
                      : cxRadioGroup1 == Kind::Quartal ? cxComboBox3
                                                       : cxComboBox1;
    const QStringList& items = cxRadioGroup1 == Kind::Monat     ? monthItems()
                               : cxRadioGroup1 == Kind::Quartal ? quarterItems()
                                                                : halfYearItems();
    // The boxes start at -1, so an untouched box is caught here.
    if (index < 0 || index >= items.size()) {
        context.prompts().message(NoPeriodMessage);
        return std::nullopt;
    }
    const auto year = PeriodBuilder::year(Year.cbJahr);
    if (!year) {
        context.prompts().message(notAnIntegerMessage(Year.cbJahr), platform::MessageKind::Error);
        return std::nullopt;
    }
    // index + 1 turns the zero-based box index into month 1–12, quarter 1–4 or half-year 1–2.
    StatementPeriod period = cxRadioGroup1 == Kind::Monat     ? PeriodBuilder::month(*year, index + 1, MonthSpelling::Umlaut)
                             : cxRadioGroup1 == Kind::Quartal ? PeriodBuilder::quarter(*year, index + 1)
                                                              : PeriodBuilder::halfYear(*year, index + 1);
    period.Title = items.at(index).trimmed() + QLatin1Char(' ') + QString::number(*year);
    return period;
}

}  // namespace closing
