#include "closing/VatStatement.h"

#include "books/Context.h"

#include <algorithm>
#include <array>
#include <set>

namespace closing {

using platform::Money;

const std::map<int, VatRole>& vatFigureRoles(VatMethod method)
{
    static const std::map<int, VatRole> deductions{
        {220, VatRole::Deduction}, {221, VatRole::Deduction}, {225, VatRole::Deduction},
        {230, VatRole::Deduction}, {235, VatRole::NegatedDeduction}, {280, VatRole::NegatedDeduction}};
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

Money swissNormalRate(const QDate& day)
{
    struct Rate { QDate from; std::int64_t tenths; };
    static const std::array<Rate, 5> rates{{{QDate(2024, 1, 1), 81}, {QDate(2018, 1, 1), 77}, {QDate(2011, 1, 1), 80},
                                            {QDate(2001, 1, 1), 76}, {QDate(1999, 1, 1), 75}}};
    for (const Rate& rate : rates)
        if (day >= rate.from)
            return Money::fromUnits(rate.tenths * 1000);
    return Money();
}

Money percentOfInCents(Money amount, Money percent)
{
    // units × units / 10^8 is the product in cents times 100 (a percent is a hundredth).
    const __int128 product = static_cast<__int128>(amount.units()) * percent.units();
    constexpr __int128 divisor = 100'000'000;
    __int128 cents = product / divisor;
    const __int128 rest = product % divisor;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > divisor || (twice == divisor && cents % 2 != 0))
        cents += product < 0 ? -1 : 1;
    return Money::fromCents(static_cast<std::int64_t>(cents));
}

VatStatementCore::VatStatementCore(books::Context& context)
    : context_(context), store_(context.UniDBConnection1())
{
}

std::optional<std::map<int, Money>> VatStatementCore::compute(VatMethod method, const StatementPeriod& period,
                                                              const SaldoRates& rates)
{
    const std::vector<int>& columns = books::VatFigureStore::resultFigures(method);
    std::set<int> figures;
    for (const QString& text : store_.catalogue(method)) {
        bool number = false;
        const int figure = text.toInt(&number);
        if (!number || std::find(columns.begin(), columns.end(), figure) == columns.end()) {
            context_.prompts().message(NoColumnMessage.arg(text), platform::MessageKind::Error);
            return std::nullopt;
        }
        figures.insert(figure);
    }

    const std::map<int, Money> sums = store_.sums(period.Von, period.Bis);
    const std::map<int, VatRole>& roles = vatFigureRoles(method);
    std::map<int, Money> values;
    Money turnover, deductions, outputTax, inputTax, inputTaxCut, saldo1, saldo2, acquisition;
    for (int figure : figures) {
        const auto sum = sums.find(figure);
        Money amount = sum == sums.end() ? Money() : sum->second;
        const auto role = roles.find(figure);
        switch (role == roles.end() ? VatRole::Listed : role->second) {
        case VatRole::Listed: break;
        case VatRole::Turnover: turnover += amount; break;
        case VatRole::NegatedDeduction: amount = -amount; deductions += amount; break;
        case VatRole::Deduction: deductions += amount; break;
        case VatRole::OutputTax: outputTax += amount; break;
        case VatRole::InputTax: inputTax += amount; break;
        case VatRole::InputTaxCut: inputTaxCut += amount; break;
        case VatRole::SaldoTurnover1: turnover += amount; saldo1 = amount; break;
        case VatRole::SaldoTurnover2: turnover += amount; saldo2 = amount; break;
        case VatRole::AcquisitionBase: acquisition = amount; break;
        }
        if (!amount.isZero())
            values[figure] = amount;
    }

    // Totals after the figures: they replace a figure of the same number.
    values[200] = turnover + deductions;
    values[289] = deductions;
    values[299] = turnover;
    if (method == VatMethod::Effektiv) {
        values[399] = outputTax;
        values[479] = inputTax - inputTaxCut;
    } else {
        values[3215] = percentOfInCents(saldo1, rates.first);
        values[3315] = percentOfInCents(saldo2, rates.second);
        values[3835] = percentOfInCents(acquisition, swissNormalRate(period.Von));
        values[399] = values[3215] + values[3315] + values[3835];
        values[479] = inputTax;
    }
    const Money result = values[399] - values[479];
    values[500] = result > Money() ? result : Money();
    values[510] = result < Money() ? -result : Money();
    return values;
}

bool VatStatementCore::run(VatMethod method, const StatementPeriod& period, const SaldoRates& rates)
{
    const auto figures = compute(method, period, rates);
    if (!figures)
        return false;
    std::map<QString, Money> rateColumns;
    if (method == VatMethod::Saldo)
        rateColumns = {{QStringLiteral("Satz1"), rates.first},
                       {QStringLiteral("Satz2"), rates.second},
                       {QStringLiteral("SatzBezug"), swissNormalRate(period.Von)}};
    store_.write(method, *figures, period.Title, rateColumns);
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
    cxRadioGroup1 = Kind::Monat;
    cxRadioGroup1PropertiesChange();
    if (Year.cbJahrItems.isEmpty())
        Year.reset(context);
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
    if (index < 0 || index >= items.size()) {
        context.prompts().message(NoPeriodMessage);
        return std::nullopt;
    }
    const auto year = PeriodBuilder::year(Year.cbJahr);
    if (!year) {
        context.prompts().message(notAnIntegerMessage(Year.cbJahr), platform::MessageKind::Error);
        return std::nullopt;
    }
    StatementPeriod period = cxRadioGroup1 == Kind::Monat     ? PeriodBuilder::month(*year, index + 1, MonthSpelling::Umlaut)
                             : cxRadioGroup1 == Kind::Quartal ? PeriodBuilder::quarter(*year, index + 1)
                                                              : PeriodBuilder::halfYear(*year, index + 1);
    period.Title = items.at(index).trimmed() + QLatin1Char(' ') + QString::number(*year);
    return period;
}

}  // namespace closing
