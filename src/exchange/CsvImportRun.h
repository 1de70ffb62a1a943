#pragma once

#include "exchange/CsvImportKind.h"

#include "platform/csv/CsvReader.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace books {
class Context;
}
namespace platform {
class Prompts;
}

namespace exchange {

class CsvLineHandler;
class ImportProgress;

// Opens a file and reads its header of at most `capacity` names into `headerNames`; the reader
// stands after the header. A file that cannot be read, or a header too long, is refused with its
// message and gives nullopt.
std::optional<platform::csv::CsvReader> openWithHeader(const QString& path, int capacity, QStringList& headerNames,
                                                       platform::Prompts& prompts);

// One import of a file, whole or not at all:
//   1. read the header (at most the kind's capacity of names) and map its columns;
//   2. check pass: convert and check every line; any problem refuses the file with one message
//      that lists where ("Zeile 7, Spalte 3 („Betrag“): …");
//   3. write pass: every kept line in one transaction, each under a savepoint of the writer; a
//      refused line or a database error rolls the file back and lists every refused line;
//   4. commit, one report of what changed, the kind's finishing steps and its success message.
// "Abbrechen" in the progress rolls back ("Der Import wurde abgebrochen, es wurde nichts importiert.").
class CsvImportRun {
public:
    enum class Result { Imported, Refused, Cancelled };

    CsvImportRun(books::Context& context, const CsvImportKind& kind, CsvLineHandler& lines, ImportProgress& progress);

    // `headerNames` becomes the names of the file's header as it is now.
    Result run(const QString& path, const std::vector<QString>& comboTexts, QStringList& headerNames);

private:
    enum class Pass { Passed, Refused, Cancelled };
    Pass checkPass(const QString& path, const std::vector<QString>& comboTexts, QStringList& headerNames,
                   std::vector<int>& keptLines);
    Result writePass(const QString& fileName, const QStringList& headerNames, const std::vector<int>& keptLines);
    void refuse(const QString& message);

    books::Context& context_;
    const CsvImportKind& kind_;
    CsvLineHandler& lines_;
    ImportProgress& progress_;
    bool progressStarted_ = false;
};

}  // namespace exchange
