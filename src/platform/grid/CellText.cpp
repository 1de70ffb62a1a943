/*
 * Turns db::Value variants into the text a grid cell shows, back from typed text into values, into
 * link keys, and into a sort order. display picks a formatter by the column's CellFormat and falls
 * back to plainText for types that format does not expect; parse is its inverse for editable
 * cells. exactAmount is the shared rule by which Money and int64 count as exact amounts, and
 * moneyText, linkKey and compareValues all go through it. compareValues first orders by typeRank,
 * so only values of the same kind are ever compared directly.
 */
#include "platform/grid/CellText.h"

#include "platform/core/DateText.h"
#include "platform/core/NoneMarker.h"

#include <QLocale>

namespace platform::grid {
namespace {

// NULL never gets here, because display returns early for it. Dates, timestamps and blobs under a
// money column yield empty text, and a double is turned into Money only for showing.
QString moneyText(const db::Value& value)
{
    if (const auto amount = CellText::exactAmount(value))
        return amount->toDisplayString();
    if (const auto* real = std::get_if<double>(&value))
        return Money::fromDouble(*real).toDisplayString();
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// A double is rounded by QString::number, so 1.23456 with 2 decimals gives "1.23".
QString rateText(const db::Value& value, int decimals)
{
    if (const auto* real = std::get_if<double>(&value))
        return QString::number(*real, 'f', decimals);
    if (const auto* money = std::get_if<Money>(&value)) {
        // Exact: the four stored decimals, padded or cut (rates need no rounding below 1e-4).
        QString text = money->toExactString();
        const int point = static_cast<int>(text.indexOf(QLatin1Char('.')));
        // Money is cut, not rounded. For "1.2399" the point is at index 1: with 2 decimals left(4)
        // gives "1.23", with 0 decimals "1", and with 6 decimals two zeros are appended, giving
        // "1.239900".
        if (decimals <= 4)
            return decimals == 0 ? text.left(point) : text.left(point + 1 + decimals);
        return text + QString(decimals - 4, QLatin1Char('0'));
    }
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return QString::number(static_cast<double>(*number), 'f', decimals);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// The format-independent rendering, used as a fallback by display and by linkKey. A double keeps
// 15 significant digits.
QString plainText(const db::Value& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            // Money with no fractional units is shown as a bare whole number, so Money 1020 reads
            // "1020" like the int64 1020. Binary blobs give "", and text blobs are decoded as
            // UTF-8.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(v, 'g', 15);
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, Money>)
                return v.units() % Money::kUnitsPerWhole == 0 ? QString::number(v.units() / Money::kUnitsPerWhole)
                                                              : v.toDisplayString();
            else if constexpr (std::is_same_v<T, QDate>)
                return DateText::format(v);
            else if constexpr (std::is_same_v<T, QDateTime>)
                return v.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            else
                return v.isText ? QString::fromUtf8(v.bytes) : QString();
        },
        value);
}

}  // namespace

// Only the value 1 counts as checked: int64 1, Money equal to one whole, or the text "1" after
// trimming. 2, "ja", a double and NULL are all unchecked.
bool CellText::isChecked(const db::Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number == 1;
    if (const auto* money = std::get_if<Money>(&value))
        return *money == Money::fromWhole(1);
    if (const auto* text = std::get_if<QString>(&value))
        return text->trimmed() == QLatin1String("1");
    return false;
}

namespace {

// For the other kinds the rank follows the variant's declaration order: QString 5, QDate 7,
// QDateTime 8, Blob 9. So NULL sorts before numbers, numbers before texts, and texts before dates,
// timestamps and blobs.
int typeRank(const db::Value& value)
{
    // Numbers of every kind compare with each other; the other types by kind.
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)
        || std::holds_alternative<Money>(value))
        return 1;
    return 2 + static_cast<int>(value.index());
}

// Needs only operator<, so it also works for Money, QDate and QByteArray, and it returns exactly
// -1, 0 or 1.
template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

QString CellText::display(const db::Value& value, const GridColumn& column)
{
    // NULL shows as empty text under every format.
    if (db::isNull(value))
        return {};
    switch (column.format) {
    case CellFormat::Money:
        return moneyText(value);
    case CellFormat::Rate:
        return rateText(value, column.decimals);
    case CellFormat::Date:
        // A timestamp under a date column shows its date only. Other types fall through to
        // plainText.
        if (const auto* date = std::get_if<QDate>(&value))
            return DateText::format(*date);
        if (const auto* stamp = std::get_if<QDateTime>(&value))
            return DateText::format(stamp->date());
        return plainText(value);
    case CellFormat::Check:
        return CellText::isChecked(value) ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case CellFormat::Icon:
        return {};
    case CellFormat::Integer:
    case CellFormat::DateTime:
        return plainText(value);
    case CellFormat::Text:
        // The stored "none" marker is no text a user should read.
        return NoneMarker::shown(plainText(value));
    }
    // Reached only if format holds a value outside the listed enumerators.
    return {};
}

bool CellText::isNumeric(CellFormat format)
{
    return format == CellFormat::Integer || format == CellFormat::Money || format == CellFormat::Rate;
}

std::optional<Money> CellText::exactAmount(const db::Value& value)
{
    if (const auto* money = std::get_if<Money>(&value))
        return *money;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return Money::fromWhole(*number);
    return std::nullopt;
}

// The two outcomes differ: an engaged optional holding monostate means "set to NULL", while
// nullopt means the text was rejected.
std::optional<db::Value> CellText::parse(const QString& typed, CellFormat format)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return db::Value();
    switch (format) {
    case CellFormat::Money:
        if (const auto amount = Money::parse(text))
            return db::Value(*amount);
        return std::nullopt;
    case CellFormat::Rate: {
        // A rate keeps every decimal typed (exchange rates have eight), which Money would round.
        QString plain = text;
        // "1'234,5678" becomes "1234.5678" and then 1234.5678.
        plain.remove(QLatin1Char('\'')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double rate = plain.toDouble(&ok);
        return ok ? std::optional<db::Value>(db::Value(rate)) : std::nullopt;
    }
    case CellFormat::Integer: {
        bool ok = false;
        // No separators are stripped here, so "1'000" is rejected.
        const qlonglong number = text.toLongLong(&ok);
        return ok ? std::optional<db::Value>(db::Value(std::int64_t{number})) : std::nullopt;
    }
    case CellFormat::Date:
        if (const auto date = DateText::parseTyped(text))
            return db::Value(*date);
        return std::nullopt;
    case CellFormat::Text:
        // Stores the untrimmed input, so surrounding spaces are kept; only input that is empty
        // after trimming becomes NULL.
        return db::Value(typed);
    // These formats take no typed input, so parse rejects the text.
    case CellFormat::DateTime:
    case CellFormat::Check:
    case CellFormat::Icon:
        break;
    }
    return std::nullopt;
}

CellFormat CellText::formatFor(const db::Value& value)
{
    if (std::holds_alternative<Money>(value))
        return CellFormat::Money;
    if (std::holds_alternative<std::int64_t>(value))
        return CellFormat::Integer;
    if (std::holds_alternative<double>(value))
        return CellFormat::Rate;
    if (std::holds_alternative<QDate>(value))
        return CellFormat::Date;
    if (std::holds_alternative<QDateTime>(value))
        return CellFormat::DateTime;
    if (const auto* blob = std::get_if<db::Blob>(&value); blob && !blob->isText)
        return CellFormat::Icon;
    // NULL, QString and text blobs all land here.
    return CellFormat::Text;
}

QString CellText::linkKey(const db::Value& value)
{
    // int64 1020 and Money 1020 both go through toExactString and so give the same key. A double
    // is not exact and uses plainText instead.
    if (const auto amount = exactAmount(value))
        return amount->toExactString();
    return plainText(value);
}

int compareValues(const db::Value& a, const db::Value& b)
{
    const int rankA = typeRank(a);
    const int rankB = typeRank(b);
    // Equal ranks beyond 1 mean the same variant alternative, so the std::get calls below cannot
    // meet a wrong type.
    if (rankA != rankB)
        return threeWay(rankA, rankB);
    if (rankA == 0)
        return 0;
    if (rankA == 1) {
        const auto exactA = CellText::exactAmount(a);
        const auto exactB = CellText::exactAmount(b);
        // int64 5 and Money 5.00 compare as equal amounts.
        if (exactA && exactB)
            return threeWay(*exactA, *exactB);
        // When either side is a double, both sides are compared as doubles: 2.5 against int64 3
        // gives -1.
        const double realA = exactA ? exactA->toDouble() : std::get<double>(a);
        const double realB = exactB ? exactB->toDouble() : std::get<double>(b);
        return threeWay(realA, realB);
    }
    if (const auto* text = std::get_if<QString>(&a))
        return text->compare(std::get<QString>(b), Qt::CaseInsensitive);
    if (const auto* date = std::get_if<QDate>(&a))
        return threeWay(*date, std::get<QDate>(b));
    if (const auto* stamp = std::get_if<QDateTime>(&a))
        return threeWay(*stamp, std::get<QDateTime>(b));
    // Only blobs remain here, and they are ordered bytewise by QByteArray.
    return threeWay(std::get<db::Blob>(a).bytes, std::get<db::Blob>(b).bytes);
}

}  // namespace platform::grid
