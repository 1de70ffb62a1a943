/*
 * Understands the text of one filter-row cell and tests values against it. parse strips a leading
 * operator, then either builds a wildcard regular expression, matched against CellText::display
 * text, or reads the operand by column format into amount_, rate_, from_/until_ or checked_.
 * matches dispatches on the column format to a helper, and the helpers apply the operator through
 * compare. An empty or invalid condition lets every value through.
 */
#include "platform/grid/FilterCondition.h"

#include "platform/core/Money.h"
#include "platform/grid/CellText.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <utility>

namespace platform::grid {
namespace {

// Both the shell-style and the SQL-style wildcard characters count.
bool hasWildcard(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('*') || c == QLatin1Char('%') || c == QLatin1Char('?') || c == QLatin1Char('_'))
            return true;
    return false;
}

QRegularExpression wildcardPattern(const QString& text)
{
    QString expression;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?') || c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// "05.03.2026" a day, "3.2026" a month, "2026" a year; false when it is none of them.
bool parseDateRange(const QString& text, QDate& from, QDate& until)
{
    // "3.2026" gives from 2026-03-01 and until 2026-03-31, while "05.03.2026" gives one day.
    // Impossible dates such as "31.02.2026" or month 13 produce an invalid QDate and return false,
    // and more than three parts fail in the default case.
    const QStringList parts = text.split(QLatin1Char('.'));
    bool ok = true;
    std::array<int, 3> numbers{};
    for (int i = 0; i < parts.size() && i < 3; ++i) {
        numbers[static_cast<std::size_t>(i)] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    switch (parts.size()) {
    case 1:
        if (numbers[0] < 1000 || numbers[0] > 9999)
            return false;
        from = QDate(numbers[0], 1, 1);
        until = QDate(numbers[0], 12, 31);
        break;
    case 2:
        from = QDate(numbers[1], numbers[0], 1);
        until = from.isValid() ? from.addMonths(1).addDays(-1) : QDate();
        break;
    case 3:
        from = until = QDate(numbers[2], numbers[1], numbers[0]);
        break;
    default:
        return false;
    }
    return from.isValid() && until.isValid();
}

std::optional<bool> parseCheck(const QString& text)
{
    // Compared in lower case. "x" has no unchecked counterpart.
    const QString word = text.toLower();
    if (word == QLatin1String("1") || word == QLatin1String("ja") || word == QLatin1String("x")
        || word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("0") || word == QLatin1String("nein") || word == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Any other type yields an invalid date, which matchesDate treats as no match.
QDate dateOf(const db::Value& value)
{
    if (const auto* date = std::get_if<QDate>(&value))
        return *date;
    if (const auto* stamp = std::get_if<QDateTime>(&value))
        return stamp->date();
    return {};
}

}  // namespace

FilterCondition FilterCondition::parse(const QString& typed, CellFormat format)
{
    FilterCondition condition;
    QString text = typed.trimmed();
    if (text.isEmpty())
        return condition;

    // Two-character operators come before their one-character prefixes, so "<=5" is not read as
    // "<" followed by "=5".
    static const std::array<std::pair<const char*, Op>, 7> operators{{
        {"<>", Op::NotEqual}, {"!=", Op::NotEqual}, {"<=", Op::LessOrEqual}, {">=", Op::GreaterOrEqual},
        {"=", Op::Equal}, {"<", Op::Less}, {">", Op::Greater},
    }};
    Op op = Op::None;
    for (const auto& [symbol, kind] : operators) {
        if (text.startsWith(QLatin1String(symbol))) {
            op = kind;
            text = text.mid(static_cast<qsizetype>(qstrlen(symbol))).trimmed();
            break;
        }
    }
    // The local op keeps whether any operator was typed. No operator means begins-with for text
    // and is allowed for patterns, whereas "=" is an explicit equality.
    condition.op_ = op == Op::None ? Op::Equal : op;
    condition.text_ = text;
    // An operator with nothing after it, such as "<", leaves op_ set but is invalid, so it is not
    // empty and still filters nothing.
    condition.valid_ = !text.isEmpty() && format != CellFormat::Icon;
    if (!condition.valid_)
        return condition;

    if (hasWildcard(text) && format != CellFormat::Check) {
        // ">1*" is invalid because wildcards only combine with equal and not-equal; "<>*bank*"
        // becomes NotPattern.
        condition.valid_ = op == Op::None || op == Op::Equal || op == Op::NotEqual;
        condition.op_ = op == Op::NotEqual ? Op::NotPattern : Op::Pattern;
        condition.pattern_ = wildcardPattern(text);
        return condition;
    }

    switch (format) {
    case CellFormat::Text:
        if (op == Op::None)
            condition.op_ = Op::BeginsWith;
        break;
    case CellFormat::Integer:
    case CellFormat::Money:
        // Integer columns also read their operand with Money::parse, so "1'234.50" is accepted and
        // compared exactly.
        if (const auto amount = Money::parse(text))
            condition.amount_ = *amount;
        else
            condition.valid_ = false;
        break;
    case CellFormat::Rate: {
        // Rates have more decimals than Money holds.
        QString number = text;
        number.remove(QLatin1Char('\'')).replace(QLatin1Char(','), QLatin1Char('.'));
        condition.rate_ = number.toDouble(&condition.valid_);
        break;
    }
    case CellFormat::Date:
    case CellFormat::DateTime:
        condition.valid_ = parseDateRange(text, condition.from_, condition.until_);
        break;
    case CellFormat::Check:
        // "<>Ja" gives checked_ = (true != true) = false and so matches unchecked values; ">1" is
        // invalid. op_ is reset to Equal because checked_ already folds in the negation.
        if (const auto checked = parseCheck(text); checked && (op == Op::None || op == Op::Equal || op == Op::NotEqual))
            condition.checked_ = (op == Op::NotEqual) != *checked;
        else
            condition.valid_ = false;
        condition.op_ = Op::Equal;
        break;
    case CellFormat::Icon:
        break;
    }
    return condition;
}

bool FilterCondition::matches(const db::Value& value, const GridColumn& column) const
{
    if (isEmpty() || !valid_)
        return true;
    switch (op_) {
    case Op::Pattern:
        // Tested against the shown text, so NULL shows "" and "*" matches it. NotPattern excludes
        // NULL explicitly.
        return pattern_.match(CellText::display(value, column)).hasMatch();
    case Op::NotPattern:
        return !db::isNull(value) && !pattern_.match(CellText::display(value, column)).hasMatch();
    default:
        break;
    }
    // NULL fails every non-pattern condition, "<>" included.
    if (db::isNull(value))
        return false;
    switch (column.format) {
    case CellFormat::Integer:
    case CellFormat::Money:
    case CellFormat::Rate:
        return matchesAmount(value, column);
    case CellFormat::Date:
    case CellFormat::DateTime:
        return matchesDate(value);
    case CellFormat::Check:
        return matchesCheck(value);
    case CellFormat::Text:
    case CellFormat::Icon:
        break;
    }
    return matchesText(CellText::display(value, column));
}

template <typename T>
bool FilterCondition::compare(const T& value, const T& operand) const
{
    switch (op_) {
    case Op::Equal: return value == operand;
    case Op::NotEqual: return value != operand;
    case Op::Less: return value < operand;
    case Op::LessOrEqual: return value <= operand;
    case Op::Greater: return value > operand;
    case Op::GreaterOrEqual: return value >= operand;
    default: return true;
    }
}

bool FilterCondition::matchesText(const QString& text) const
{
    if (op_ == Op::BeginsWith)
        return text.startsWith(text_, Qt::CaseInsensitive);
    // The comparison result is compared with 0, so ">m" holds for texts sorting after "m" without
    // regard to case.
    return compare(text.compare(text_, Qt::CaseInsensitive), 0);
}

bool FilterCondition::matchesAmount(const db::Value& value, const GridColumn& column) const
{
    const auto amount = CellText::exactAmount(value);
    const auto* real = std::get_if<double>(&value);
    // Texts or dates under a numeric column never match.
    if (!amount && !real)
        return false;
    if (column.format == CellFormat::Rate) {
        // Equal as shown, to the column's decimals; ordered by the value.
        const double rate = amount ? amount->toDouble() : *real;
        if (op_ == Op::Equal || op_ == Op::NotEqual) {
            // With 2 decimals, 1.2345 scales to 123.45 and rounds to 123, which equals the operand
            // "1.23". Ordering uses the unrounded values.
            const double scale = std::pow(10.0, column.decimals);
            return compare(std::llround(rate * scale), std::llround(rate_ * scale));
        }
        return compare(rate, rate_);
    }
    // Holds Money here: for integer and money columns parse sets amount_ on success and otherwise
    // marks the condition invalid, which matches returns on early.
    const Money operand = std::get<Money>(amount_);
    const Money exact = amount ? *amount : Money::fromDouble(*real);
    // Money is compared as shown: to the cent.
    if (column.format == CellFormat::Money)
        return compare(exact.roundedToCents(), operand.roundedToCents());
    // Integer columns compare exactly, whereas a money value of 10.004 equals the operand 10.00
    // once both are rounded to cents.
    return compare(exact, operand);
}

bool FilterCondition::matchesDate(const db::Value& value) const
{
    const QDate date = dateOf(value);
    if (!date.isValid())
        return false;
    // Ranges widen the operators: "<03.2026" means before 1 March, and "<=03.2026" means up to 31
    // March. Timestamps are judged by their date.
    switch (op_) {
    case Op::Equal: return date >= from_ && date <= until_;
    case Op::NotEqual: return date < from_ || date > until_;
    case Op::Less: return date < from_;
    case Op::LessOrEqual: return date <= until_;
    case Op::Greater: return date > until_;
    case Op::GreaterOrEqual: return date >= from_;
    default: return true;
    }
}

bool FilterCondition::matchesCheck(const db::Value& value) const
{
    return CellText::isChecked(value) == checked_;
}

}  // namespace platform::grid
