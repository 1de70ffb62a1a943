#pragma once

#include "exchange/CsvLine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

// A kind's part of an import run. The run checks every line first and writes nothing unless the
// whole file passes; then it writes the kept lines in one transaction and commits only when every
// line was written.
class CsvLineHandler {
public:
    virtual ~CsvLineHandler() = default;

    // Before the check pass; false ends the run (the handler has said why).
    virtual bool prepare() = 0;
    // Checks one line whose values converted, adds its problems and keeps what `write` needs.
    virtual void check(const CsvLine& line, CsvProblems& problems) = 0;
    // The lines kept for writing.
    virtual int lineCount() const = 0;
    // Writes kept line `index` in the run's transaction: nothing when written, else the refusal.
    // A database error propagates as DbError.
    virtual std::optional<QString> write(int index) = 0;
    // In the run's transaction before the first line and after the last (a DbError propagates).
    virtual void writeStart() {}
    virtual void writeEnd() {}
    // After the commit: reloads and the like.
    virtual void finish() {}
    // Shown one by one after the success message.
    virtual QStringList closingMessages() const { return {}; }
    // However the run ended.
    virtual void end() {}
};

}  // namespace exchange
