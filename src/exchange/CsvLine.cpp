/*
 * Collects the problems of a file and words them as one message. Every problem is counted, but
 * only the first kListed are kept, with their line, column and text.
 */
#include "exchange/CsvLine.h"

#include "exchange/CsvImportTexts.h"

namespace exchange {

void CsvProblems::add(int line, int column, const QString& text)
{
    // For example, 25 problems list 20 lines and end with "… und 5 weitere".
    ++count_;
    if (listed_.size() < kListed)
        listed_.push_back({line, column, text});
}

QStringList CsvProblems::lines(const QStringList& headerNames) const
{
    QStringList lines;
    for (const Problem& problem : listed_) {
        // A column of 0, or one beyond the header, is shown as "Zeile N: " with no column name.
        const bool named = problem.column > 0 && problem.column <= headerNames.size();
        const QString place = named ? kCsvZeileSpalteText.arg(problem.line).arg(problem.column).arg(headerNames[problem.column - 1])
                                    : kCsvZeileText.arg(problem.line);
        lines << place + problem.text;
    }
    if (count_ > kListed)
        lines << kCsvWeitereText.arg(count_ - kListed);
    return lines;
}

QString CsvProblems::message(const QString& fileName, const QStringList& headerNames) const
{
    return kCsvNichtImportiertText.arg(fileName) + QLatin1Char('\n') + lines(headerNames).join(QLatin1Char('\n'));
}

}  // namespace exchange
