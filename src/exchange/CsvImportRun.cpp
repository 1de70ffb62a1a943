/*
 * Runs one CSV import of a file in two passes over the kind's CsvLineHandler. checkPass opens the
 * file through openWithHeader, maps its columns, and converts and checks each line, recording the
 * file line of every line the handler kept. writePass then writes those kept lines by index in one
 * transaction. Any problem in the check pass refuses the file before the transaction opens, and a
 * refused line, a cancel or a DbError in the write pass rolls it back. Only after a commit does
 * the run recompute index statistics, release the held change notices, call finish and show the
 * success message.
 */
#include "exchange/CsvImportRun.h"

#include "exchange/CsvColumnMap.h"
#include "exchange/CsvImportTexts.h"
#include "exchange/CsvLineHandler.h"
#include "exchange/ImportProgress.h"

#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/csv/CsvError.h"
#include "platform/csv/CsvReader.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/HoldingPrompts.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace exchange {

namespace csv = platform::csv;

namespace {

// The check pass takes the first tenth of the progress, the write pass the rest.
constexpr int kCheckShare = 10;

// Maps done out of total onto the range from..to. For example, 500 of 2000 with 0..10 gives 0 + 10
// * 500 / 2000 = 2. A total of zero or less gives from, which avoids a division by zero.
int percentOf(qsizetype done, qsizetype total, int from, int to)
{
    return total <= 0 ? from : from + static_cast<int>((to - from) * done / total);
}

}  // namespace

// The header is read with capacity + 1 so that a header that is too long shows as fieldCount above
// capacity (with capacity 10, eleven names are refused with "mehr als 10 Namen"). A whole-file
// fault is shown alone. A fault with a place is listed through CsvProblems with no header names,
// so it reads "Zeile N: …".
std::optional<csv::CsvReader> openWithHeader(const QString& path, int capacity, QStringList& headerNames,
                                             platform::Prompts& prompts)
{
    const QString fileName = QFileInfo(path).fileName();
    CsvProblems problems;
    try {
        csv::CsvReader reader = csv::CsvReader::fromFile(path);
        csv::CsvRecord header;
        reader.next(header, capacity + 1);
        if (header.fieldCount <= capacity) {
            headerNames = header.fields;
            return reader;
        }
        problems.add(header.line, 0, kCsvKopfzeileZuLangText.arg(capacity));
    } catch (const csv::CsvError& error) {
        if (const QString refusal = csvFileRefusal(error, fileName); !refusal.isEmpty()) {
            prompts.message(refusal, platform::MessageKind::Warning);
            return std::nullopt;
        }
        problems.add(error.line(), error.column(), csvFaultText(error));
    }
    prompts.message(problems.message(fileName, {}), platform::MessageKind::Warning);
    return std::nullopt;
}

// The run holds references only, so the context, kind, handler and progress must outlive it.
CsvImportRun::CsvImportRun(books::Context& context, const CsvImportKind& kind, CsvLineHandler& lines,
                           ImportProgress& progress)
    : context_(context)
    , kind_(kind)
    , lines_(lines)
    , progress_(progress)
{
}

CsvImportRun::Result CsvImportRun::run(const QString& path, const std::vector<QString>& comboTexts,
                                       QStringList& headerNames)
{
    // The kind's end, and the progress's once it started, however the run ends.
    struct Ending {
        CsvImportRun& run;
        ~Ending()
        {
            if (run.progressStarted_)
                run.progress_.finish();
            run.lines_.end();
        }
    } ending{*this};
    // Entry i is the file line of the handler's kept line i; writePass uses it to place a refusal
    // or a note.
    std::vector<int> keptLines;
    Pass checked = Pass::Refused;
    try {
        checked = checkPass(path, comboTexts, headerNames, keptLines);
    } catch (const platform::db::DbError& error) {
        // A kind's check reads the books (numbers in use, items there already).
        refuse(kCsvNichtImportiertText.arg(QFileInfo(path).fileName()) + QLatin1Char('\n') + books::messages::dbErrorWith(error));
        return Result::Refused;
    }
    if (checked == Pass::Refused)
        return Result::Refused;
    if (checked == Pass::Cancelled) {
        refuse(kCsvAbgebrochenText);
        return Result::Cancelled;
    }
    // checkPass has already shown every refusal, so only a passed check reaches the write pass.
    return writePass(QFileInfo(path).fileName(), headerNames, keptLines);
}

// The order matters: open and read the header, check the mapping, then prepare the handler, and
// only then start the progress. A refusal before prepare leaves no progress to finish; Ending
// still calls end.
CsvImportRun::Pass CsvImportRun::checkPass(const QString& path, const std::vector<QString>& comboTexts,
                                           QStringList& headerNames, std::vector<int>& keptLines)
{
    const QString fileName = QFileInfo(path).fileName();
    std::optional<csv::CsvReader> reader = openWithHeader(path, kind_.capacity, headerNames, context_.prompts());
    if (!reader)
        return Pass::Refused;
    CsvProblems problems;
    const CsvColumnMap map(headerNames, comboTexts);
    const bool anyComboEmpty =
        std::any_of(comboTexts.begin(), comboTexts.end(), [](const QString& text) { return text.isEmpty(); });
    // A kind with allMappedMessage refuses any empty combo before the per-field check below.
    if (!kind_.allMappedMessage.isEmpty() && anyComboEmpty) {
        refuse(kind_.allMappedMessage);
        return Pass::Refused;
    }
    // A non-negative result indexes kind_.fields; the message names that field's label.
    if (const int unmapped = map.firstUnmapped(kind_, comboTexts); unmapped >= 0) {
        refuse(kCsvSpalteZuordnenText.arg(kind_.fields[static_cast<std::size_t>(unmapped)].label));
        return Pass::Refused;
    }
    if (!lines_.prepare())
        return Pass::Refused;

    progress_.start();
    progressStarted_ = true;
    const int width = static_cast<int>(headerNames.size());
    // A line must reach the header's last name; empty names after it (a final ";") need no value.
    int named = width;
    // For example, "Konto;Betrag;;" gives width 4 but named 2, so a line with 2 fields is not
    // refused as too short.
    while (named > 0 && headerNames[named - 1].isEmpty())
        --named;
    csv::CsvRecord record;
    try {
        while (reader->next(record, width)) {
            // A cancel here returns Cancelled, and run shows kCsvAbgebrochenText.
            if (!progress_.step(percentOf(reader->position(), reader->size(), 0, kCheckShare)))
                return Pass::Cancelled;
            if (record.isBlank()) {
                // With EndOfFile, nothing after the first blank line is read, even lines that have
                // values.
                if (kind_.emptyLines == CsvEmptyLines::EndOfFile)
                    break;
                continue;
            }
            if (record.valueCount > width) {
                problems.add(record.line, 0, kCsvZuVieleWerteText.arg(record.valueCount).arg(width));
                continue;
            }
            if (record.fieldCount < named) {
                problems.add(record.line, 0, tooFewValuesText(record.fieldCount, width));
                continue;
            }
            const int before = problems.count();
            const CsvLine line = convertRecord(record, map, kind_, problems);
            // A line whose conversion added a problem never reaches the handler, so check only
            // sees lines whose values converted.
            if (problems.count() > before)
                continue;
            const int keptBefore = lines_.lineCount();
            lines_.check(line, problems);
            // Each check that raises lineCount appends this record's line once, which pairs entry
            // i with handler line i.
            if (lines_.lineCount() > keptBefore)
                keptLines.push_back(record.line);
        }
    } catch (const csv::CsvError& error) {
        // The rest of the file cannot be split into lines.
        problems.add(error.line(), error.column(), csvFaultText(error));
    }
    // Every problem of the whole file, from reading, conversion or the handler, goes into the one
    // refusal, with column names taken from the header.
    if (!problems.empty()) {
        refuse(problems.message(fileName, headerNames));
        return Pass::Refused;
    }
    return Pass::Passed;
}

CsvImportRun::Result CsvImportRun::writePass(const QString& fileName, const QStringList& headerNames,
                                             const std::vector<int>& keptLines)
{
    // Whoever listens hears of the file once, after its commit.
    books::HeldChanges changes(context_.booksChanged());
    CsvProblems refused;
    QStringList notes;
    bool cancelled = false;
    try {
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        {
            // Messages the writer shows during the loop are collected here, to be attached to
            // their line, and stop being held when this block closes, before the commit or
            // rollback.
            platform::HeldMessages held(context_.holdingPrompts());
            const int count = lines_.lineCount();
            lines_.writeStart();
            for (int i = 0; i < count; ++i) {
                // For example, with 200 lines, i = 50 shows 10 + 90 * 50 / 200 = 32.
                if (!progress_.step(percentOf(i, count, kCheckShare, 100))) {
                    cancelled = true;
                    break;
                }
                const std::optional<QString> refusal = lines_.write(i);
                QStringList said = held.take();
                const int line = keptLines[static_cast<std::size_t>(i)];
                if (refusal) {
                    // The refusal repeats what the writer said, perhaps with more detail.
                    said.removeIf([&refusal](const QString& message) { return refusal->startsWith(message); });
                    said.prepend(*refusal);
                    refused.add(line, 0, said.join(QLatin1Char(' ')));
                } else {
                    // Notes of written lines are prefixed with their file line and shown after the
                    // success message.
                    for (const QString& note : said)
                        notes << kCsvZeileText.arg(line) + note;
                }
            }
            // writeEnd runs only when every line was written.
            if (!cancelled && refused.empty())
                lines_.writeEnd();
        }
        // All refused lines were collected before this point, so the message lists each of them
        // (up to 20) at once.
        if (cancelled || !refused.empty()) {
            transaction.rollback();
            refuse(cancelled ? kCsvAbgebrochenText : refused.message(fileName, headerNames));
            return cancelled ? Result::Cancelled : Result::Refused;
        }
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        refuse(kCsvNichtImportiertText.arg(fileName) + QLatin1Char('\n') + books::messages::dbErrorWith(error));
        return Result::Refused;
    }
    platform::db::recomputeIndexStatistics(context_.UniDBConnection1());
    changes.release();
    lines_.finish();
    // One information message holds the kind's success text followed by each note, one per line.
    context_.prompts().message((QStringList{kind_.successMessage} + notes).join(QLatin1Char('\n')),
                               platform::MessageKind::Information);
    for (const QString& message : lines_.closingMessages())
        context_.prompts().message(message, platform::MessageKind::Information);
    return Result::Imported;
}

// Every refusal of a run is shown as a warning.
void CsvImportRun::refuse(const QString& message)
{
    context_.prompts().message(message, platform::MessageKind::Warning);
}

}  // namespace exchange
