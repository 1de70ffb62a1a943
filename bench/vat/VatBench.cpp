// The VAT statements over 100,000 ledger rows of a year (2025) on accounts carrying every figure
// of both catalogues: the effective and the saldo statement for a quarter and for the year,
// computed, written and shown (laid out by the report engine), against a plain SUM(SHBasis)
// over the same rows in the same run.

#include "app/Session.h"
#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kLedgerRows = 100000;

using testsupport::timed;

// One account per figure of the two catalogues (three for the busiest ones), then ledger rows
// spread over the accounts and the year.
int fill(platform::db::Connection& connection)
{
    platform::db::TransactionGuard transaction(connection);
    QStringList figures;
    platform::db::Statement catalogue(connection, QStringLiteral(
        "select Kennziffer from Kennziffern union select Kennziffer from Kennziffern2"));
    catalogue.execute();
    while (catalogue.next())
        figures << catalogue.getString(0).trimmed();
    platform::db::Statement account(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Konto_Nr, Name, Kennzahl) values (:S, :K, :N, :Z)"));
    int accounts = 0;
    for (const QString& figure : figures)
        for (int copy = 0; copy < 3; ++copy) {
            account.setInt("S", 1 + accounts % 4).setInt("K", 50000 + accounts)
                .setString("N", QStringLiteral("Konto Ziffer %1").arg(figure)).setString("Z", figure).execute();
            ++accounts;
        }
    platform::db::Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SHBasis, Text1) values (:B, :K, :D, :SH, 'Buchung')"));
    for (int i = 0; i < kLedgerRows; ++i)
        row.setInt("B", i + 1).setInt("K", 50000 + (i * 7) % accounts)
            .setDate("D", QDate(2025, 1, 1).addDays(i % 365))
            .setMoney("SH", platform::Money::fromCents(1000 + i % 50000)).execute();
    transaction.commit();
    return accounts;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    int accounts = 0;
    timed("insert accounts and 100,000 ledger rows (setup)", [&] { accounts = fill(book.connection()); });
    std::printf("%-52s %8d\n", "accounts carrying a figure", accounts);
    app::Session& session = book.session();
    closing::Statements& statements = session.Statements();
    int pages = 0;
    session.dialogs().bind(session.Reports().Preview(), [&](platform::report::ReportPreview& preview) {
        pages += static_cast<int>(preview.Report.pages.size());
    });

    auto& effektiv = statements.MwStEffektiv();
    auto& saldo = statements.MwStSaldo();
    saldo.ceFirstPercent.setValue(platform::Money::fromCents(610));
    saldo.ceSecondPercent.setValue(platform::Money::fromCents(280));
    const auto quarter = [](closing::TMwStAbrechnung& dialog) {
        dialog.FormShow();
        dialog.Period.cxRadioGroup1 = closing::VatPeriodChoice::Kind::Quartal;
        dialog.Period.cxComboBox3 = 1;
        dialog.Period.Year.cbJahr = QStringLiteral("2025");
        dialog.cxButton1Click();
    };
    const closing::StatementPeriod year{QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("2025")};
    closing::VatStatementCore core(session);

    quarter(effektiv);
    timed("effective method, 2nd quarter, computed and shown", [&] { quarter(effektiv); });
    timed("saldo method, 2nd quarter, computed and shown", [&] { quarter(saldo); });
    const qint64 effektivYear = timed("effective method, year, computed and written",
                                      [&] { core.run(closing::VatMethod::Effektiv, year); });
    timed("saldo method, year, computed and written", [&] { core.run(closing::VatMethod::Saldo, year, {saldo.ceFirstPercent.Value(), {}}); });
    std::printf("%-52s %8d\n", "pages laid out", pages);

    platform::db::Statement plain(book.connection(), QStringLiteral(
        "select sum(SHBasis) from KontoPosition where BelegDatum >= :Von and BelegDatum <= :Bis"));
    const auto plainSum = [&](const QDate& von, const QDate& bis) {
        plain.setDate("Von", von).setDate("Bis", bis).execute();
        plain.next();
        plain.close();
    };
    const qint64 plainQuarter = timed("plain SUM(SHBasis), 2nd quarter", [&] { plainSum(QDate(2025, 4, 1), QDate(2025, 6, 30)); });
    const qint64 plainYear = timed("plain SUM(SHBasis), year", [&] { plainSum(year.Von, year.Bis); });
    closing::VatStatementCore reads(session);
    const qint64 readQuarter = timed("figure sums alone, 2nd quarter", [&] {
        reads.compute(closing::VatMethod::Effektiv, {QDate(2025, 4, 1), QDate(2025, 6, 30), QString()});
    });
    const qint64 readYear = timed("figure sums alone, year", [&] { reads.compute(closing::VatMethod::Effektiv, year); });
    const auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
    std::printf("%-52s %8.2f\n", "ratio figure sums / plain, quarter", ratio(readQuarter, plainQuarter));
    std::printf("%-52s %8.2f\n", "ratio figure sums / plain, year", ratio(readYear, plainYear));
    std::printf("%-52s %8.2f\n", "ratio effective statement / plain, year", ratio(effektivYear, plainYear));
    return 0;
}
