#pragma once

#include "closing/StatementPeriod.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace books {
class Context;
}

namespace closing {

// Messages of the period dialogs.
inline const QString YearMissingMessage = QStringLiteral("Bitte geben Sie das Jahr ein!");
QString notAnIntegerMessage(const QString& text);

// The year box of the period dialogs: the years offered and the text entered.
struct YearBox {
    QStringList cbJahrItems;
    QString cbJahr;
    bool cbJahrEnabled = true;

    // The years offered and the year of the open period proposed (of today while today lies in it).
    void reset(books::Context& context);
    // The year entered; says why and gives nullopt when it is empty or no number.
    std::optional<int> year(books::Context& context) const;
};

// The period choice shared by the balance-sheet query and the trial balance: the whole booking
// period, a month or a quarter of a year.
struct PeriodChoice {
    enum class Range { GesamterZeitraum, FilterMonate, FilterQuartale };

    Range Auswahl = Range::FilterMonate;   // cxRadioButton1 / 2 / 3
    int cxRadioGroup1 = 0;                 // month, 0 = "Januar"
    int cxRadioGroup2 = 0;                 // quarter, 0 = "1. Quartal"
    bool MonthsEnabled = true;
    bool QuartersEnabled = false;
    YearBox Year;

    void reset(books::Context& context);
    void choose(Range range);
    // The chosen period; nullopt after the message when the year is missing or the booking
    // period cannot be read.
    std::optional<StatementPeriod> period(books::Context& context, const QString& wholeTitle) const;
};

// The booking period of the open bookkeeping, or nullopt with the database error's text.
std::optional<StatementPeriod> bookingPeriod(books::Context& context, const QString& title);

// "Report Datei öffnen" in the folder "Individual Reports"; the chosen file, or `current`.
QString chooseDesignFile(books::Context& context, const QString& current);

}  // namespace closing
