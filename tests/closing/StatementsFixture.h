#pragma once

#include "app/Session.h"
#include "closing/Statements.h"
#include "platform/report/PreparedReport.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace closingtest {

// The posting chart with two months booked through the engine (year 2025):
//   02.01. opening: 1020 Bank 5000.00 against 9000, 9000 against 2030 Darlehen EUR 5000.00 (9000 nets to 0)
//   31.01. 1000 Kasse / 3200 Warenertrag 1077.00 with V77 (1000.00 revenue, 77.00 output tax)
//   01.02. 4000 Materialaufwand / 1020 Bank 400.00 without VAT
//   28.02. 1000 Kasse / 3200 Warenertrag 500.00 without VAT
// Result January 1000.00, February 100.00, year 1100.00. The period dialogs are played by
// scripts; the preview records the reports shown.
class StatementsBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    StatementsBook();

    closing::Statements& statements() { return session().Statements(); }
    closing::StatementViews& views() { return statements().Views(); }

    void book(int soll, int haben, const char* amount, const QDate& date, const QString& code = QString());

    // What the user does in each dialog when it is shown.
    std::function<void(closing::TERQuery&)> erUser;
    std::function<void(closing::TBilanzQuery&)> bilanzUser;
    std::function<void(closing::TSaldenQuery&)> saldenUser;
    std::vector<platform::report::PreparedReport> shown;

    // The text of a shown report's pages.
    static QString text(const platform::report::PreparedReport& report);
    // Every work column of Konto, to prove that statements leave them alone.
    QString kontoWorkColumns();
    // Sums of a Konto_Report column.
    platform::Money reportSum(const char* column);
    // The figures of an account as the statements show them now.
    const closing::FigureRow& row(int kontoNr);
    // Sum of a figure over the accounts of a page.
    platform::Money pageSum(closing::StatementPage page, platform::Money closing::FigureRow::*column);
    // Debit and credit totals of the figures shown.
    std::pair<platform::Money, platform::Money> debitsAndCredits();
};

// The two months of the statements book, and a March with a debtor's invoice and its payment
// and an account in every group of the category scheme (3200 Handelserlöse 302, 4000 Material 305):
//   10.03. invoice R-1 to Muster AG 1077.00 with V77 (1000.00 revenue, 77.00 output tax)
//   20.03. its payment to 1020 Bank
//   31.03. 6000 Raumaufwand (308) 800.00, 6850 Finanzertrag (310) 30.00, 6800 Finanzaufwand (314)
//          20.00, 8000 ausserordentlicher Ertrag (318) 300.00, 8010 ausserordentlicher Aufwand (319)
//          50.00, 8900 Direkte Steuern (321) 60.00
// Result March 400.00, year 1500.00.
class SchemeBook : public StatementsBook {
public:
    SchemeBook();
};

// The text of a report written to PDF and read back with pdftotext.
QString pdfText(const platform::report::PreparedReport& report);

}  // namespace closingtest
