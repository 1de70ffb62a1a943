#pragma once

#include "app/Session.h"
#include "closing/Statements.h"
#include "platform/report/PreparedReport.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include <map>
#include <vector>

namespace closingtest {

// The posting chart with VAT figures on its accounts and a first quarter 2025 booked through the
// engine, on the first and last days of months and quarters and the day after:
//   02.01. opening "Eröffnung": 9000 / 2200 500.00 and 1170 / 9000 200.00 (left out of returns)
//   01.01. 1000 / 3200 Warenertrag (303) 1081.00 AU81 (1000.00 + 81.00 to 2200, 3035)
//   31.01. 1000 / 3210 Warenertrag alter Satz (302) 107.70 U77, a late 7.7 % supply (100.00 + 7.70 to 2204, 3025)
//   01.02. 1020 / 3280 Export (220) 500.00;  28.02. 1020 / 7500 Liegenschaftsertrag (230) 300.00
//   15.03. 4000 / 1020 540.50 E81N (40.50 input tax, 20 % of it not deductible: 32.40 to 1170 (400), 8.10 to 6510)
//   20.03. 6000 / 1179 Vorsteuerkorrektur (415) 10.00
//   25.03. 4400 Dienstleistungen Ausland (383) / 1020 1000.00 B81N (81.00 to 1170 and 2203, 3835)
//   31.03. 3800 Gewährte Skonti (235) / 1000 54.05 GS81, a discount (50.00 + 4.05 back from 2200)
//   31.03. 3810 Gutschriften (235) / 1000 53.85 GS77, a credit note (50.00 + 3.85 back from 2204)
//   01.04. 1000 / 3200 2162.00 AU81 (2000.00 + 162.00)
// First quarter by hand: 200 = 1000 + 100 + 500 + 300 = 1900.00; 289 = 500 + 300 + 100 = 900.00;
// 299 = 1000.00 = 303 950.00 (3035 76.95 = 8.1 %) + 302 50.00 (3025 3.85 = 7.7 %); 383 1000.00 (3835 81.00);
// 399 161.80; 479 = 32.40 + 81.00 − 10.00 = 103.40; 500 58.40.
class VatBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    explicit VatBook(const books::BuchhaltungRow& settings = PostingBookkeeping::settings());

    closing::Statements& statements() { return session().Statements(); }
    void book(int soll, int haben, const char* amount, const QDate& date, const QString& code = QString(),
              const QString& text = QStringLiteral("Buchung"));
    void addVatCode(const QString& code, double prozent, int vorsteuer, int umsatzsteuer, int netto, int skonto = 0,
                    int nasKonto = 0, double nasProzent = 0.0);
    void setKennzahl(int kontoNr, const QString& kennzahl);

    // The result row of a method as figure -> amount, and the stored title.
    std::map<int, platform::Money> result(closing::VatMethod method);
    QString mwStTitle();

    std::vector<platform::report::PreparedReport> shown;
};

}  // namespace closingtest
