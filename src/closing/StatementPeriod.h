#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace closing {

// A date range of the statements with the title the reports print above it.
struct StatementPeriod {
    QDate Von;
    QDate Bis;
    QString Title;
};

// The month names of the titles. The income-statement query writes "Maerz" and the balance-sheet
// and trial-balance queries "März"; the printed titles keep both spellings.
enum class MonthSpelling { Ascii, Umlaut };

// Builds the periods the statement dialogs offer. Month ends come from the calendar.
class PeriodBuilder {
public:
    static QString monthName(int month, MonthSpelling spelling);
    // "Januar 2016", first to last day of the month.
    static StatementPeriod month(int year, int month, MonthSpelling spelling);
    // "3.Quartal 2015", 01.07.2015 to 30.09.2015.
    static StatementPeriod quarter(int year, int quarter);
    // "2.Halbjahr 2016", 01.07.2016 to 31.12.2016.
    static StatementPeriod halfYear(int year, int half);
    // The booking period from its stored texts ("dd.MM.yyyy"); nullopt when one is unreadable.
    static std::optional<StatementPeriod> bookingPeriod(const QString& beginn, const QString& ende, const QString& title);
    // The years of the year boxes: 2000 up to one year past both today and the period's end.
    static QStringList yearChoices(const QDate& today, const QString& periodeEnde);
    // A year box text: a number of four digits, or nullopt.
    static std::optional<int> year(const QString& text);
};

}  // namespace closing
