#pragma once

#include "app/Session.h"
#include "closing/Statements.h"
#include "platform/report/PreparedReport.h"
#include "support/PostingBookkeeping.h"

#include <map>
#include <vector>

namespace closingtest {

// The posting chart with VAT figures on its accounts and a first quarter 2025 booked through the
// engine, on the first and last days of months and quarters and the day after:
//   02.01. opening "Eröffnung": 9000 / 2200 500.00 and 1170 / 9000 200.00 (left out of returns)
//   01.01. 1000 / 3200 Warenertrag (303) 1081.00 AU81 (1000.00 + 81.00 to 2200, 3035)
//   31.01. 1000 / 3210 Warenertrag alter Satz (302) 107.70 U77 (100.00 + 7.70 to 2204, 3025)
//   01.02. 1020 / 3280 Export (220) 500.00;  28.02. 1020 / 7500 Liegenschaftsertrag (230) 300.00
//   15.03. 4000 / 1020 540.50 E81 (40.50 to 1170, 400)
//   20.03. 1179 Vorsteuerkorrektur (415) / 1020 10.00
//   25.03. 4400 Dienstleistungen Ausland (383) / 1020 1000.00 B81N (81.00 to 1170 and 2203, 3835)
//   31.03. 3800 Gewährte Skonti (235) / 1000 50.00;  3890 Abzüge Diverses (280) / 1000 100.00
//   01.04. 1000 / 3200 2162.00 AU81 (2000.00 + 162.00)
// First quarter: 200 2050.00, 289 950.00, 299 1100.00, 399 169.70, 479 111.50, 500 58.20.
class VatBook : public testsupport::PostingBookkeeping {
public:
    explicit VatBook(const books::BuchhaltungRow& settings = PostingBookkeeping::settings());

    closing::Statements& statements() { return session().Statements(); }
    void book(int soll, int haben, const char* amount, const QDate& date, const QString& code = QString(),
              const QString& text = QStringLiteral("Buchung"));
    void addVatCode(const QString& code, double prozent, int vorsteuer, int umsatzsteuer, int netto);
    void setKennzahl(int kontoNr, const QString& kennzahl);

    // The result row of a method as figure -> amount, and the stored title.
    std::map<int, platform::Money> result(closing::VatMethod method);
    QString mwStTitle();

    std::vector<platform::report::PreparedReport> shown;
};

}  // namespace closingtest
