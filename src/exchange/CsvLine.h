#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

namespace exchange {

// The value of one field of a line, converted by the field's type.
struct CsvCell {
    bool mapped = false;   // a column of the file feeds the field
    int column = 0;        // that column (1-based); 0 when none does
    QString text;          // the value as read (a text without its formula guard)
    std::variant<std::monostate, QString, std::int32_t, platform::Money, QDate> value;   // monostate: empty

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
    const QString& textValue() const { return std::get<QString>(value); }
    std::int32_t integer() const { return std::get<std::int32_t>(value); }
    platform::Money amount() const { return std::get<platform::Money>(value); }
    QDate date() const { return std::get<QDate>(value); }
};

// One data line of a file: a cell per field of its kind, in field order.
struct CsvLine {
    int line = 0;          // the line of the file
    std::vector<CsvCell> cells;
};

// What keeps a file from being imported, line by line. It keeps the first 20 and counts the rest.
//
//     problems.add(7, 3, "„abc“ ist kein gültiger Betrag.");
//     prompts.message(problems.message("buchungen.csv", headerNames));
//       -> Die Datei „buchungen.csv“ wurde nicht importiert, es wurde nichts geschrieben:
//          Zeile 7, Spalte 3 („Betrag“): „abc“ ist kein gültiger Betrag.
class CsvProblems {
public:
    static constexpr int kListed = 20;

    // `column` 0: the line as a whole.
    void add(int line, int column, const QString& text);
    bool empty() const { return count_ == 0; }
    int count() const { return count_; }

    // The problems as lines, each with its place and the column's header name.
    QStringList lines(const QStringList& headerNames) const;
    // The one message of a file that was not imported.
    QString message(const QString& fileName, const QStringList& headerNames) const;

private:
    struct Problem {
        int line;
        int column;
        QString text;
    };
    std::vector<Problem> listed_;
    int count_ = 0;
};

}  // namespace exchange
