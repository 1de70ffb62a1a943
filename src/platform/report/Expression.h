#pragma once

#include "platform/db/Value.h"
#include "platform/report/ReportTemplate.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

using ReportValue = platform::db::Value;

// A field reference of an expression, `BH."Firma"`; the layout resolves it to a dataset slot and
// a column before the first row is evaluated.
struct FieldReference {
    QString dataSet;
    QString field;
    int slot = -1;
    int column = -1;
};

// A SUM of an expression: over the rows of the band it names, or of the band its section repeats.
struct SumReference {
    QString band;
    int aggregator = -1;
};

class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual ReportValue field(const FieldReference& reference) = 0;
    // Page, Pages, Date, Time, Line (the row number within its band).
    virtual ReportValue variable(const QString& name) = 0;
    virtual ReportValue sum(const SumReference& reference) = 0;
};

struct ExpressionNode;

// One compiled expression: dataset fields `Dataset."Feld"`, numbers, texts in quotes, the variables
// Page, Pages, Date, Time and Line, + - * /, comparisons (= <> < > <= >=), and, or, not, and the
// functions SUM(expr [, Band]), IIF(condition, then, else), ABS(x).
//
//     Expression::parse("SUM(KontoDataSet.\"Saldo\", Konten) * -1")
class Expression {
public:
    static Expression parse(const QString& source);  // ReportError when it does not parse

    Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    ReportValue evaluate(ExpressionScope& scope) const;
    const QString& source() const { return source_; }

    // For resolving: every field and every SUM of the expression (SUM arguments included).
    void forEachField(const std::function<void(FieldReference&)>& visit);
    void forEachSum(const std::function<void(SumReference&, Expression& argument)>& visit);

private:
    friend class ExpressionParser;
    QString source_;
    std::unique_ptr<ExpressionNode> root_;
};

// A text with expressions in square brackets: "Seite [Page] von [Pages]"; "[[" is a literal "[".
class TextTemplate {
public:
    static TextTemplate parse(const QString& text);

    // The text with every expression's value written in `format`; nullopt when `hideZero` is set
    // and every expression gives zero or nothing.
    std::optional<QString> evaluate(ExpressionScope& scope, ValueFormat format, bool hideZero) const;
    bool isLiteral() const { return expressions_.empty(); }
    std::vector<Expression>& expressions() { return expressions_; }

private:
    // Literal pieces around the expressions: pieces_.size() == expressions_.size() + 1.
    std::vector<QString> pieces_;
    std::vector<Expression> expressions_;
};

// Value helpers shared by the layout.
QString formatValue(const ReportValue& value, ValueFormat format);
bool isTrue(const ReportValue& value);
bool isZeroOrEmpty(const ReportValue& value);
// Adds b to a running sum; texts and dates add nothing.
ReportValue addValues(const ReportValue& a, const ReportValue& b);
// A key that is equal for equal values, for grouping and master/detail links.
QString valueKey(const ReportValue& value);

}  // namespace platform::report
