#pragma once

#include <QString>
#include <QStringList>

namespace platform::grid {

// The text of a grid's find panel: words that a row must show somewhere in its visible cells.
//
//   "bank miete"      rows that show "bank" or "miete"
//   "+bank +2026"     rows that show both
//   "bank -gebühr"    rows that show "bank" but not "gebühr"
//   "\"Miete Mai\""   the quoted words together
//
// Matching ignores case.
class FindQuery {
public:
    FindQuery() = default;
    static FindQuery parse(const QString& text);

    bool isEmpty() const { return required_.isEmpty() && excluded_.isEmpty() && optional_.isEmpty(); }
    // `rowText`: the row's shown cell texts, joined by line breaks.
    bool matches(const QString& rowText) const;

private:
    QStringList required_;
    QStringList excluded_;
    QStringList optional_;
};

}  // namespace platform::grid
