#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Prompts;
}

namespace app {

// "Report Buchungen": all bookings or those of a voucher-date range for the journal report.
// The radio buttons and dates stay as they were between showings; the results are reset by the
// print dispatch before each showing. Closing by the window frame leaves them reset ("Alle").
class TBuchungenReport {
public:
    static inline const QString RangeReversedMessage = QStringLiteral("Das Datum \"Bis\" liegt vor dem Datum \"Von\"!");

    enum class Buchungen { Alle, Teilmenge };

    explicit TBuchungenReport(platform::Prompts& prompts) : prompts_(prompts) {}

    QString Caption = QStringLiteral("Report Buchungen");
    Buchungen Auswahl = Buchungen::Alle;  // cxRadioButton1 "Alle", cxRadioButton2 "Teilmenge"
    QDate cxDateEdit1;                     // "Von"; invalid = empty
    QDate cxDateEdit2;                     // "Bis"
    bool DatesEnabled = false;

    // Results.
    bool RangeBuchungen = false;
    bool Report_Closed = false;
    QDate Akt_Report_Von;
    QDate Akt_Report_Bis;
    // Whether the last handler closed the dialog.
    bool Closed = false;

    void resetResults();
    void cxRadioButton1Click();
    void cxRadioButton2Click();
    // "OK": closes with no range for "Alle"; for "Teilmenge" both dates must be given, "Bis" not
    // before "Von".
    void cxButton1Click();
    // "Abbrechen".
    void cxButton2Click();

private:
    platform::Prompts& prompts_;
};

}  // namespace app
