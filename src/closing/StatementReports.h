#pragma once

#include "closing/StatementFigures.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace books {
class Context;
}

namespace closing {

class StatementViews;
class TBilanzQuery;
class TERQuery;

// The statement branches of the print dispatch: each fills the scratch tables of its report from
// the figures this user sees and shows the template. The report datasets of the statements
// read this user's rows: the trial balance and the period title come from the figures, not
// from shared columns.
class StatementReports {
public:
    static inline const QString NoStandardBWAMessage =
        QStringLiteral("Die Standard-BWA gibt es nur für die Kontenpläne 1 bis 3.");

    StatementReports(books::Context& context, StatementViews& views);

    void printBWA(const TERQuery& query);
    void printSaldenListe();
    void printErfolgsrechnung(const TERQuery& query);
    void printBilanz(const TBilanzQuery& query);
    // "Report Diagram": the balance-sheet chart as a picture (PNG) on a landscape page under the
    // firm and the sheet's day.
    void printChart(const QByteArray& picture);
    // A VAT statement's template, "BH" showing this run's `title` as `MwStTitle`.
    void printVat(const QString& title, const QString& componentName, const QString& fileName);

    // The business evaluation by the fixed category scheme into the row of `BWA_REPORT`.
    void CollectSumsKategInTable();

    // The fills, for the branches above and their tests.
    enum class IncomeFill { Statement, BWAWithAccounts };
    void fillIncome(IncomeFill fill);
    void fillBalance();

    // The balance sheet's heading names its day: "per 31.12.2026".
    QString balanceTitle() const;
    // The income statement's heading names the period of its figures: the month queried
    // ("Maerz 2026"), else the booking period ("01.01.2026 – 31.12.2026").
    QString incomeTitle() const;

private:
    void writeTitle();
    struct ReportLine {
        const FigureRow* row;
        std::vector<std::pair<QString, platform::Money>> amounts;
    };
    void replaceKontoReport(const std::vector<ReportLine>& lines);
    void registerDataSets();

    // While a statement prints, "BH" carries this user's period title, whatever the shared
    // settings row holds by then.
    class Printing;

    books::Context& context_;
    StatementViews& views_;
    bool printing_ = false;
    QString printTitle_;
    std::optional<QString> vatTitle_;
    platform::db::Statement DeleteKontoReport;
    platform::db::Statement InsertKontoReport;
    platform::db::Statement KategZiffern;
    platform::db::Statement DeleteBWAReport;
    platform::db::Statement QryBH;
    platform::db::Statement DSBWAKontos;
};

}  // namespace closing
