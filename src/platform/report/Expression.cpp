/*
 * Parses report expressions into a tree of ExpressionNode and evaluates it against an
 * ExpressionScope, which supplies field values, variables and SUM totals. Binding loosest first:
 * or, and, not, one comparison, + and -, * and /, unary minus, then literals, dataset.field
 * references, variables, brackets and the calls SUM, IIF and ABS. Values are typed loosely: in
 * arithmetic null counts as zero beside a number, Money outranks double, double outranks whole
 * numbers, and failing arithmetic gives the empty value. The parser bounds both its recursion and
 * each node's depth by kMaxDepth. TextTemplate cuts a text into fixed pieces and bracketed
 * expressions and joins their formatted values.
 */
#include "platform/report/Expression.h"

#include "platform/core/MoneyError.h"
#include "platform/core/NoneMarker.h"
#include "platform/report/ReportError.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

using platform::Money;

enum class NodeKind { Literal, Field, Variable, Negate, Not, Binary, Sum, Iif, Abs };
enum class BinaryOp { Add, Subtract, Multiply, Divide, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, And, Or };

// Only the members of its kind are used: literal for Literal, field for Field, variable for
// Variable, op for Binary, sum and sumArgument for Sum; children holds one operand for Negate, Not
// and Abs, two for Binary and three for Iif.
struct ExpressionNode {
    NodeKind kind = NodeKind::Literal;
    // Levels of nodes below and including this one; evaluating and freeing recurse this deep.
    int depth = 1;
    ReportValue literal;
    FieldReference field;
    QString variable;
    BinaryOp op = BinaryOp::Add;
    SumReference sum;
    std::vector<std::unique_ptr<ExpressionNode>> children;
    // SUM keeps its argument as an expression of its own, evaluated per row by the layout.
    std::unique_ptr<Expression> sumArgument;
};

namespace {

// Whole numbers, doubles and Money count as numbers; null and text do not, so callers test null
// separately.
bool isNumber(const ReportValue& value)
{
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)
        || std::holds_alternative<Money>(value);
}

// Converts any number to Money; other values give a default-constructed Money.
Money toMoney(const ReportValue& value)
{
    if (const auto* money = std::get_if<Money>(&value))
        return *money;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return Money::fromWhole(*whole);
    if (const auto* number = std::get_if<double>(&value))
        return Money::fromDouble(*number);
    return Money();
}

double toDouble(const ReportValue& value)
{
    if (const auto* money = std::get_if<Money>(&value))
        return money->toDouble();
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    return 0;
}

QString plainText(const ReportValue& value)
{
    return formatValue(value, ValueFormat::Plain);
}

// Applies an arithmetic operator under the loose typing rules; any other operator, and any
// MoneyError, gives the empty value (monostate).
ReportValue arithmetic(BinaryOp op, const ReportValue& a, const ReportValue& b)
{
    // Add with text on either side joins the plain texts: "Konto " + 4000 gives "Konto 4000".
    if (op == BinaryOp::Add && (std::holds_alternative<QString>(a) || std::holds_alternative<QString>(b)))
        return plainText(a) + plainText(b);
    const bool aNull = platform::db::isNull(a), bNull = platform::db::isNull(b);
    // A non-null operand that is not a number ends here: 'x' - 1 gives the empty value.
    if ((!aNull && !isNumber(a)) || (!bNull && !isNumber(b)))
        return std::monostate{};
    // Null stands in as whole zero, so null + 5 gives 5 and null + null gives 0.
    const ReportValue left = aNull ? ReportValue(std::int64_t{0}) : a;
    const ReportValue right = bNull ? ReportValue(std::int64_t{0}) : b;
    // Money wins over double and double over whole numbers: Money 10.00 + 1.5 is computed in
    // Money, 2 + 1.5 in double, 2 + 3 stays whole.
    const bool money = std::holds_alternative<Money>(left) || std::holds_alternative<Money>(right);
    const bool floating = std::holds_alternative<double>(left) || std::holds_alternative<double>(right);
    try {
        switch (op) {
        case BinaryOp::Add:
            if (money) return toMoney(left) + toMoney(right);
            if (floating) return toDouble(left) + toDouble(right);
            return std::get<std::int64_t>(left) + std::get<std::int64_t>(right);
        case BinaryOp::Subtract:
            if (money) return toMoney(left) - toMoney(right);
            if (floating) return toDouble(left) - toDouble(right);
            return std::get<std::int64_t>(left) - std::get<std::int64_t>(right);
        case BinaryOp::Multiply:
            // Money times a plain number stays Money, scaled through times(); Money times Money
            // falls to the double product below.
            if (std::holds_alternative<Money>(left) && !std::holds_alternative<Money>(right))
                return toMoney(left).times(toDouble(right));
            if (std::holds_alternative<Money>(right) && !std::holds_alternative<Money>(left))
                return toMoney(right).times(toDouble(left));
            if (money || floating) return toDouble(left) * toDouble(right);
            return std::get<std::int64_t>(left) * std::get<std::int64_t>(right);
        case BinaryOp::Divide:
            // A share of nothing has no value; the report shows it empty.
            if (toDouble(right) == 0)
                return std::monostate{};
            // Money divided by a plain number stays Money; every other quotient is a double, so 7
            // / 2 gives 3.5 rather than 3.
            if (std::holds_alternative<Money>(left) && !std::holds_alternative<Money>(right))
                return toMoney(left).dividedBy(toDouble(right));
            return toDouble(left) / toDouble(right);
        default:
            break;
        }
    } catch (const platform::MoneyError&) {
        return std::monostate{};
    }
    // Comparisons, And and Or are handled in evaluateNode and do not reach this switch; an op that
    // does gives the empty value.
    return std::monostate{};
}

// Returns a sign that callers test against zero; the text branch may return any magnitude. Two
// numbers compare as doubles when either is a double, otherwise exactly as Money; two dates
// compare as dates; anything else compares by plain text, so 10 against "9" compares "10" with "9"
// and comes out smaller.
int compareValues(const ReportValue& a, const ReportValue& b)
{
    if (isNumber(a) && isNumber(b)) {
        if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
            const double x = toDouble(a), y = toDouble(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const Money x = toMoney(a), y = toMoney(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (const auto* x = std::get_if<QDate>(&a))
        if (const auto* y = std::get_if<QDate>(&b))
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return plainText(a).compare(plainText(b));
}

// Truth values are whole numbers 1 and 0, so they can be summed, compared and formatted like any
// number.
ReportValue boolean(bool value)
{
    return std::int64_t{value ? 1 : 0};
}

// Evaluates a node recursively; node depth was capped at parse time, so the recursion stays within
// kMaxDepth levels.
ReportValue evaluateNode(const ExpressionNode& node, ExpressionScope& scope)
{
    switch (node.kind) {
    case NodeKind::Literal:
        return node.literal;
    case NodeKind::Field:
        return scope.field(node.field);
    case NodeKind::Variable:
        return scope.variable(node.variable);
    case NodeKind::Negate:
        // Negation is 0 - x: null gives 0, Money and numbers change sign, text gives the empty
        // value.
        return arithmetic(BinaryOp::Subtract, std::int64_t{0}, evaluateNode(*node.children[0], scope));
    case NodeKind::Not:
        return boolean(!isTrue(evaluateNode(*node.children[0], scope)));
    case NodeKind::Sum:
        return scope.sum(node.sum);
    case NodeKind::Iif:
        // Only the chosen branch is evaluated, so the other branch's fields and sums are not asked
        // for.
        return isTrue(evaluateNode(*node.children[0], scope)) ? evaluateNode(*node.children[1], scope)
                                                              : evaluateNode(*node.children[2], scope);
    case NodeKind::Abs: {
        const ReportValue value = evaluateNode(*node.children[0], scope);
        // A value below 0 by compareValues is negated through arithmetic, so ABS(-3.50) stays
        // Money.
        return compareValues(value, std::int64_t{0}) < 0 ? arithmetic(BinaryOp::Subtract, std::int64_t{0}, value) : value;
    }
    case NodeKind::Binary:
        break;
    }
    // And and Or short-circuit: the right operand is evaluated only when the left one does not
    // already decide the result.
    if (node.op == BinaryOp::And)
        return boolean(isTrue(evaluateNode(*node.children[0], scope)) && isTrue(evaluateNode(*node.children[1], scope)));
    if (node.op == BinaryOp::Or)
        return boolean(isTrue(evaluateNode(*node.children[0], scope)) || isTrue(evaluateNode(*node.children[1], scope)));
    const ReportValue a = evaluateNode(*node.children[0], scope);
    const ReportValue b = evaluateNode(*node.children[1], scope);
    // Comparisons go through compareValues, so mixed types follow its rules: 5 = 5.00 is true as
    // Money, 5 = "5" is true by text.
    switch (node.op) {
    case BinaryOp::Equal: return boolean(compareValues(a, b) == 0);
    case BinaryOp::NotEqual: return boolean(compareValues(a, b) != 0);
    case BinaryOp::Less: return boolean(compareValues(a, b) < 0);
    case BinaryOp::Greater: return boolean(compareValues(a, b) > 0);
    case BinaryOp::LessEqual: return boolean(compareValues(a, b) <= 0);
    case BinaryOp::GreaterEqual: return boolean(compareValues(a, b) >= 0);
    default: return arithmetic(node.op, a, b);
    }
}

// Visits the node, then its children in order; a SUM's argument is a separate Expression and is
// not entered.
void visitNodes(ExpressionNode& node, const std::function<void(ExpressionNode&)>& visit)
{
    visit(node);
    for (auto& child : node.children)
        visitNodes(*child, visit);
}

}  // namespace

namespace {

// A hostile text can be megabytes long; a message shows its start.
QString startOf(const QString& text)
{
    // A 100-character text shows as its first 80 characters followed by an ellipsis.
    constexpr qsizetype kShown = 80;
    return text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
}

// Deeper than any expression a person writes; keeps parsing and evaluation off the stack's end.
constexpr int kMaxDepth = 200;

// Whether a node's value is known without a row: no field, variable or sum below it.
bool isConstant(const ExpressionNode& node)
{
    // SUM counts as non-constant because its value comes from the scope, even when its argument is
    // a literal.
    if (node.kind == NodeKind::Field || node.kind == NodeKind::Variable || node.kind == NodeKind::Sum)
        return false;
    for (const auto& child : node.children)
        if (!isConstant(*child))
            return false;
    return true;
}

// Evaluates a constant node: no scope is ever asked.
class NoScope final : public ExpressionScope {
public:
    ReportValue field(const FieldReference&) override { return std::monostate{}; }
    ReportValue variable(const QString&) override { return std::monostate{}; }
    ReportValue sum(const SumReference&) override { return std::monostate{}; }
};

}  // namespace

// Recursive descent over the expression's text; nesting deeper than kMaxDepth is refused.
class ExpressionParser {
public:
    // Keeps a reference to the text, which must outlive the parser; Expression::parse passes the
    // expression's own copy.
    explicit ExpressionParser(const QString& source) : source_(source) {}

    // Parses the whole text; anything left after the top-level expression fails, so "1 2" and "1 <
    // 2 < 3" are refused.
    std::unique_ptr<ExpressionNode> parseAll()
    {
        auto node = parseOr();
        skipSpace();
        if (position_ < source_.size())
            fail(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(source_[position_]));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw ReportError(QStringLiteral("Der Ausdruck \"%1\" ist fehlerhaft: %2.").arg(startOf(source_), reason));
    }

    void skipSpace()
    {
        while (position_ < source_.size() && source_[position_].isSpace())
            ++position_;
    }

    // Skips spaces, then matches the token regardless of case; the position moves only on a match,
    // so another token can be tried after a failed accept.
    bool accept(const QString& token)
    {
        skipSpace();
        if (!source_.mid(position_).startsWith(token, Qt::CaseInsensitive))
            return false;
        // Words end at a word boundary: "and" is not the start of "andere".
        if (token[0].isLetter() && position_ + token.size() < source_.size()
            && (source_[position_ + token.size()].isLetterOrNumber() || source_[position_ + token.size()] == u'_'))
            return false;
        position_ += token.size();
        return true;
    }

    // Counts the parser's own recursion (brackets, signs, "not").
    class Nesting {
    public:
        // Counts one level for each active parseOr, not or unary minus; passing kMaxDepth throws
        // before the recursion goes further, and the destructor gives the level back when that
        // parse returns.
        explicit Nesting(ExpressionParser& parser) : parser_(parser)
        {
            if (++parser_.nesting_ > kMaxDepth)
                parser_.fail(QStringLiteral("zu tief verschachtelt"));
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        ExpressionParser& parser_;
    };

    // Keeps the node's depth one above its deepest child and refuses more than kMaxDepth. A chain
    // 1+1+…+1 does not recurse while parsing, but each + adds a level: a literal has depth 1,
    // after k pluses the tree has depth k+1, so the 200th plus fails.
    std::unique_ptr<ExpressionNode> withChild(std::unique_ptr<ExpressionNode> node, std::unique_ptr<ExpressionNode> child)
    {
        node->depth = std::max(node->depth, child->depth + 1);
        if (node->depth > kMaxDepth)
            fail(QStringLiteral("zu tief verschachtelt"));
        node->children.push_back(std::move(child));
        return node;
    }

    void expect(const QString& token)
    {
        if (!accept(token))
            fail(QStringLiteral("\"%1\" erwartet").arg(token));
    }

    std::unique_ptr<ExpressionNode> binary(BinaryOp op, std::unique_ptr<ExpressionNode> a, std::unique_ptr<ExpressionNode> b)
    {
        // A divisor known without a row is evaluated now: "a.b / (2 - 2)" is refused here, while a
        // zero that comes from a field only gives the empty value at evaluation.
        if (op == BinaryOp::Divide && isConstant(*b)) {
            NoScope none;
            const ReportValue divisor = evaluateNode(*b, none);
            if (isNumber(divisor) && toDouble(divisor) == 0)
                fail(QStringLiteral("Division durch null"));
        }
        auto node = std::make_unique<ExpressionNode>();
        node->kind = NodeKind::Binary;
        node->op = op;
        node = withChild(std::move(node), std::move(a));
        return withChild(std::move(node), std::move(b));
    }

    std::unique_ptr<ExpressionNode> parseOr()
    {
        const Nesting nesting(*this);
        auto node = parseAnd();
        // Operators of one level chain to the left: a or b or c becomes (a or b) or c.
        while (accept(QStringLiteral("or")))
            node = binary(BinaryOp::Or, std::move(node), parseAnd());
        return node;
    }

    std::unique_ptr<ExpressionNode> parseAnd()
    {
        auto node = parseNot();
        while (accept(QStringLiteral("and")))
            node = binary(BinaryOp::And, std::move(node), parseNot());
        return node;
    }

    std::unique_ptr<ExpressionNode> parseNot()
    {
        // not binds looser than comparison, so not a.x = 1 negates the whole comparison; repeated
        // not recurses and counts toward the nesting limit.
        if (accept(QStringLiteral("not"))) {
            const Nesting nesting(*this);
            auto node = std::make_unique<ExpressionNode>();
            node->kind = NodeKind::Not;
            return withChild(std::move(node), parseNot());
        }
        return parseComparison();
    }

    std::unique_ptr<ExpressionNode> parseComparison()
    {
        auto node = parseAdditive();
        // Two-character operators are tried first so "<=" is not read as "<" followed by "="; at
        // most one comparison is taken, with no loop.
        static const std::pair<const char*, BinaryOp> operators[] = {
            {"<>", BinaryOp::NotEqual}, {"<=", BinaryOp::LessEqual}, {">=", BinaryOp::GreaterEqual},
            {"=", BinaryOp::Equal}, {"<", BinaryOp::Less}, {">", BinaryOp::Greater}};
        for (const auto& [text, op] : operators)
            if (accept(QString::fromLatin1(text)))
                return binary(op, std::move(node), parseAdditive());
        return node;
    }

    std::unique_ptr<ExpressionNode> parseAdditive()
    {
        auto node = parseMultiplicative();
        for (;;) {
            // Left to right: 10 - 3 - 2 is (10 - 3) - 2 = 5.
            if (accept(QStringLiteral("+")))
                node = binary(BinaryOp::Add, std::move(node), parseMultiplicative());
            else if (accept(QStringLiteral("-")))
                node = binary(BinaryOp::Subtract, std::move(node), parseMultiplicative());
            else
                return node;
        }
    }

    std::unique_ptr<ExpressionNode> parseMultiplicative()
    {
        auto node = parseUnary();
        for (;;) {
            if (accept(QStringLiteral("*")))
                node = binary(BinaryOp::Multiply, std::move(node), parseUnary());
            else if (accept(QStringLiteral("/")))
                node = binary(BinaryOp::Divide, std::move(node), parseUnary());
            else
                return node;
        }
    }

    std::unique_ptr<ExpressionNode> parseUnary()
    {
        // Unary minus binds tighter than * and /: -2 * 3 is (-2) * 3, and the second minus in 4 -
        // -1 is read here.
        if (accept(QStringLiteral("-"))) {
            const Nesting nesting(*this);
            auto node = std::make_unique<ExpressionNode>();
            node->kind = NodeKind::Negate;
            return withChild(std::move(node), parseUnary());
        }
        return parsePrimary();
    }

    QString quoted()
    {
        // The opening quote, single or double, is closed by the next same quote; there is no
        // escape, so the text cannot contain its own quote character.
        const QChar quote = source_[position_];
        const qsizetype end = source_.indexOf(quote, position_ + 1);
        if (end < 0)
            fail(QStringLiteral("Anführungszeichen nicht geschlossen"));
        const QString text = source_.mid(position_ + 1, end - position_ - 1);
        position_ = end + 1;
        return text;
    }

    QString identifier()
    {
        // Letters, digits and underscores; the name may be empty, which after a data set's dot is
        // refused.
        const qsizetype start = position_;
        while (position_ < source_.size() && (source_[position_].isLetterOrNumber() || source_[position_] == u'_'))
            ++position_;
        return source_.mid(start, position_ - start);
    }

    std::unique_ptr<ExpressionNode> parsePrimary()
    {
        skipSpace();
        if (position_ >= source_.size())
            fail(QStringLiteral("Ausdruck unvollständig"));
        auto node = std::make_unique<ExpressionNode>();
        const QChar c = source_[position_];
        // A bracket restarts at parseOr, the loosest level, which also counts one nesting level.
        if (accept(QStringLiteral("("))) {
            node = parseOr();
            expect(QStringLiteral(")"));
            return node;
        }
        if (c == u'\'' || c == u'"') {
            node->literal = quoted();
            return node;
        }
        // A digit run with a dot is a Money literal (12.50), without one a whole number (12); a
        // text Money::parse does not accept falls back to a default Money. Negative literals come
        // from unary minus.
        if (c.isDigit()) {
            const qsizetype start = position_;
            while (position_ < source_.size() && (source_[position_].isDigit() || source_[position_] == u'.'))
                ++position_;
            const QString number = source_.mid(start, position_ - start);
            if (number.contains(u'.'))
                node->literal = Money::parse(number).value_or(Money());
            else
                node->literal = static_cast<std::int64_t>(number.toLongLong());
            return node;
        }
        if (!c.isLetter() && c != u'_')
            fail(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c));
        const QString name = identifier();
        // A name followed by a dot is a field of that data set: Konten.Nummer, or Konten."Soll
        // Betrag" in double quotes for field names that are not plain identifiers.
        if (accept(QStringLiteral("."))) {
            node->kind = NodeKind::Field;
            node->field.dataSet = name;
            skipSpace();
            if (position_ < source_.size() && source_[position_] == u'"')
                node->field.field = quoted();
            else
                node->field.field = identifier();
            if (node->field.field.isEmpty())
                fail(QStringLiteral("Feldname nach \"%1.\" fehlt").arg(name));
            return node;
        }
        // A name followed by a bracket is a function call; the bracket is already consumed.
        if (accept(QStringLiteral("(")))
            return parseCall(name);
        // Variables match regardless of case and are stored in this spelling, so page and PAGE
        // both reach the scope as Page.
        static const QStringList variables{QStringLiteral("Page"), QStringLiteral("Pages"), QStringLiteral("Date"),
                                           QStringLiteral("Time"), QStringLiteral("Line")};
        for (const QString& variable : variables)
            if (name.compare(variable, Qt::CaseInsensitive) == 0) {
                node->kind = NodeKind::Variable;
                node->variable = variable;
                return node;
            }
        // Any other bare name is refused.
        fail(QStringLiteral("unbekannter Name \"%1\"").arg(name));
    }

    std::unique_ptr<ExpressionNode> parseCall(const QString& name)
    {
        auto node = std::make_unique<ExpressionNode>();
        // Function names match regardless of case.
        const QString function = name.toUpper();
        if (function == QLatin1String("SUM")) {
            node->kind = NodeKind::Sum;
            // SUM parses its argument into an Expression of its own, keeping the argument's
            // trimmed source text, and leaves the node without children, so its depth stays 1. An
            // optional second argument after a comma is stored as the band name: SUM(a.b, Detail)
            // names Detail.
            const qsizetype start = position_;
            auto argument = parseOr();
            node->sumArgument = std::make_unique<Expression>();
            node->sumArgument->source_ = source_.mid(start, position_ - start).trimmed();
            node->sumArgument->root_ = std::move(argument);
            if (accept(QStringLiteral(","))) {
                skipSpace();
                node->sum.band = identifier();
            }
        } else if (function == QLatin1String("IIF")) {
            node->kind = NodeKind::Iif;
            node = withChild(std::move(node), parseOr());
            expect(QStringLiteral(","));
            node = withChild(std::move(node), parseOr());
            expect(QStringLiteral(","));
            node = withChild(std::move(node), parseOr());
        } else if (function == QLatin1String("ABS")) {
            node->kind = NodeKind::Abs;
            node = withChild(std::move(node), parseOr());
        } else {
            fail(QStringLiteral("unbekannte Funktion \"%1\"").arg(name));
        }
        expect(QStringLiteral(")"));
        return node;
    }

    const QString& source_;
    qsizetype position_ = 0;
    int nesting_ = 0;
};

Expression::Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

// Copies the text into the expression before parsing, so the parser's reference and the SUM
// sources cut from it refer to that copy; a malformed text throws ReportError.
Expression Expression::parse(const QString& source)
{
    Expression expression;
    expression.source_ = source;
    expression.root_ = ExpressionParser(expression.source_).parseAll();
    return expression;
}

ReportValue Expression::evaluate(ExpressionScope& scope) const
{
    // A default-constructed expression has no tree and gives the empty value.
    return root_ ? evaluateNode(*root_, scope) : ReportValue();
}

// Hands each field reference to the visitor, which may change it; fields inside a SUM argument are
// reached through that argument's own Expression.
void Expression::forEachField(const std::function<void(FieldReference&)>& visit)
{
    if (!root_)
        return;
    visitNodes(*root_, [&](ExpressionNode& node) {
        if (node.kind == NodeKind::Field)
            visit(node.field);
        if (node.sumArgument)
            node.sumArgument->forEachField(visit);
    });
}

// Hands each SUM node of this tree to the visitor with its argument expression, both changeable.
void Expression::forEachSum(const std::function<void(SumReference&, Expression&)>& visit)
{
    if (!root_)
        return;
    visitNodes(*root_, [&](ExpressionNode& node) {
        if (node.kind == NodeKind::Sum)
            visit(node.sum, *node.sumArgument);
    });
}

// Splits a text at bracketed expressions: "Seite [Page] von [Pages]" gives the pieces "Seite ", "
// von " and "" around two expressions, so there is one piece more than expressions.
TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    QString piece;
    qsizetype position = 0;
    while (position < text.size()) {
        const QChar c = text[position];
        // A doubled bracket "[[" writes one literal "[" and opens no expression.
        if (c == u'[' && position + 1 < text.size() && text[position + 1] == u'[') {
            piece += u'[';
            position += 2;
            continue;
        }
        if (c != u'[') {
            piece += c;
            ++position;
            continue;
        }
        // The expression ends at the bracket that closes it; quotes may hold brackets.
        qsizetype end = position + 1;
        QChar quote;
        for (; end < text.size(); ++end) {
            const QChar inner = text[end];
            if (!quote.isNull()) {
                if (inner == quote)
                    quote = QChar();
            } else if (inner == u'"' || inner == u'\'') {
                quote = inner;
            } else if (inner == u']') {
                break;
            }
        }
        // An opening bracket with no closing bracket outside quotes fails the whole template.
        if (end >= text.size())
            throw ReportError(QStringLiteral("Im Text \"%1\" fehlt die schliessende Klammer \"]\".").arg(startOf(text)));
        result.pieces_.push_back(piece);
        piece.clear();
        result.expressions_.push_back(Expression::parse(text.mid(position + 1, end - position - 1)));
        position = end + 1;
    }
    result.pieces_.push_back(piece);
    return result;
}

std::optional<QString> TextTemplate::evaluate(ExpressionScope& scope, ValueFormat format, bool hideZero) const
{
    // Starts with the first fixed piece, then appends each value followed by the piece after it.
    QString text = pieces_[0];
    // allZero starts false without expressions, so a fixed text is never hidden; with hideZero,
    // "[a.b] €" gives no text when b is empty or zero.
    bool allZero = !expressions_.empty();
    for (std::size_t index = 0; index < expressions_.size(); ++index) {
        const ReportValue value = expressions_[index].evaluate(scope);
        allZero = allZero && isZeroOrEmpty(value);
        text += NoneMarker::shown(formatValue(value, format));  // the stored "none" marker prints as nothing
        text += pieces_[index + 1];
    }
    if (hideZero && allZero)
        return std::nullopt;
    return text;
}

// Null prints as an empty text, text as it is, and dates as dd.MM.yyyy; numbers follow the
// requested format.
QString formatValue(const ReportValue& value, ValueFormat format)
{
    if (platform::db::isNull(value))
        return {};
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* date = std::get_if<QDate>(&value))
        return date->toString(QStringLiteral("dd.MM.yyyy"));
    if (const auto* dateTime = std::get_if<QDateTime>(&value))
        return format == ValueFormat::Date ? dateTime->date().toString(QStringLiteral("dd.MM.yyyy"))
                                           : dateTime->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (const auto* blob = std::get_if<platform::db::Blob>(&value))
        return blob->isText ? QString::fromUtf8(blob->bytes) : QString();
    switch (format) {
    case ValueFormat::Money:
        // Whole numbers (account numbers, page numbers) stay whole in a money text.
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return QString::number(*whole);
        return toMoney(value).toDisplayString();
    case ValueFormat::Percent:
        // Percent keeps two decimals: 7.5 gives "7.50 %".
        return QString::number(toDouble(value), 'f', 2) + QStringLiteral(" %");
    case ValueFormat::Integer:
        // Integer rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
        return QString::number(std::llround(toDouble(value)));
    case ValueFormat::Plain:
    case ValueFormat::Date:
        break;
    }
    // Plain and Date formats fall through to output chosen by the value's type.
    if (const auto* money = std::get_if<Money>(&value))
        return money->toDisplayString();
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    // Doubles print with up to 12 significant digits, so 0.1 + 0.2 prints as 0.3.
    return QString::number(std::get<double>(value), 'g', 12);
}

// Null is false, numbers are true when not zero, texts unless empty or "false" in any case, so the
// text "0" is true; dates and other values are true.
bool isTrue(const ReportValue& value)
{
    if (platform::db::isNull(value))
        return false;
    if (isNumber(value))
        return toDouble(value) != 0;
    if (const auto* text = std::get_if<QString>(&value))
        return !text->isEmpty() && text->compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    return true;
}

// Money counts as zero when it rounds to 0.00, so 0.004 is zero; other numbers only when exactly
// 0.
bool isZeroOrEmpty(const ReportValue& value)
{
    if (platform::db::isNull(value))
        return true;
    if (const auto* money = std::get_if<Money>(&value))
        return money->roundedToCents().isZero();
    return isNumber(value) && toDouble(value) == 0;
}

// Adds b to a running value, ignoring a b that is not a number: starting from null, adding 5, then
// null, then 3 gives 8.
ReportValue addValues(const ReportValue& a, const ReportValue& b)
{
    if (!isNumber(b))
        return a;
    return arithmetic(BinaryOp::Add, a, b);
}

// Turns a value into a text key: Money uses its exact text rather than its display text, whole
// numbers their digits, everything else its plain text.
QString valueKey(const ReportValue& value)
{
    if (const auto* money = std::get_if<Money>(&value))
        return money->toExactString();
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    return plainText(value);
}

}  // namespace platform::report
