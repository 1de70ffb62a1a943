#include "StatementsFixture.h"

#include "platform/db/Statement.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/Amount.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace closingtest {

using testsupport::m;

StatementsBook::StatementsBook()
{
    book(1020, 9000, "5000.00", QDate(2025, 1, 2));
    book(9000, 2030, "5000.00", QDate(2025, 1, 2));
    book(1000, 3200, "1077.00", QDate(2025, 1, 31), QStringLiteral("V77"));
    book(4000, 1020, "400.00", QDate(2025, 2, 1));
    book(1000, 3200, "500.00", QDate(2025, 2, 28));
    clock().set(QDateTime(QDate(2025, 6, 30), QTime(12, 0)));

    auto& dialogs = session().dialogs();
    dialogs.bind(statements().ERQuery(), [this](closing::TERQuery& dialog) { if (erUser) erUser(dialog); });
    dialogs.bind(statements().BilanzQuery(), [this](closing::TBilanzQuery& dialog) { if (bilanzUser) bilanzUser(dialog); });
    dialogs.bind(statements().SaldenQuery(), [this](closing::TSaldenQuery& dialog) { if (saldenUser) saldenUser(dialog); });
    dialogs.bind(session().Reports().Preview(), [this](platform::report::ReportPreview& preview) {
        shown.push_back(preview.Report);
    });
}

void StatementsBook::book(int soll, int haben, const char* amount, const QDate& date, const QString& code)
{
    posting::Booking r = request(soll, haben, amount, code);
    r.BelegDatum = date;
    r.BuchungsDatum = date;
    post(r);
}

QString StatementsBook::text(const platform::report::PreparedReport& report)
{
    return report.texts().join(QLatin1Char('\n'));
}

QString StatementsBook::kontoWorkColumns()
{
    platform::db::Statement read(connection(), QStringLiteral(
        "select Konto_Nr, SaldoPM, ZweitWaehrung_Saldo, SaldoPM_ZweitWaehrung, SummeBasisMonat, SummeBasisMonatPM,"
        " SummeBasisMonatKum, SummeFWMonat, SummeBasisSoll, SummeBasisHaben, PSummeBasisMonat from Konto order by Konto_Nr"));
    read.execute();
    QStringList rows;
    while (read.next()) {
        QStringList cells;
        for (int i = 0; i < read.columnCount(); ++i)
            cells << read.getString(i);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('\n'));
}

platform::Money StatementsBook::reportSum(const char* column)
{
    static const QStringList allowed{"Saldo", "Saldo_Minus", "SummeBasisMonat", "ZweitWaehrung_Saldo_Minus"};
    const QString name = QString::fromLatin1(column);
    if (!allowed.contains(name))
        throw std::invalid_argument("unknown column");
    platform::db::Statement sum(connection(), QStringLiteral("select coalesce(sum(") + name
                                                  + QStringLiteral("), 0) from Konto_Report"));
    sum.execute();
    sum.next();
    const platform::Money total = sum.getMoney(0);
    sum.close();
    return total;
}

const closing::FigureRow& StatementsBook::row(int kontoNr)
{
    for (const closing::FigureRow& r : views().Rows())
        if (r.Konto_Nr == kontoNr)
            return r;
    throw std::out_of_range("no such account");
}

platform::Money StatementsBook::pageSum(closing::StatementPage page, platform::Money closing::FigureRow::*column)
{
    platform::Money sum;
    for (const closing::FigureRow& r : views().pageRows(page))
        sum += r.*column;
    return sum;
}

std::pair<platform::Money, platform::Money> StatementsBook::debitsAndCredits()
{
    platform::Money soll;
    platform::Money haben;
    for (const closing::FigureRow& r : views().Rows()) {
        soll += r.SummeBasisSoll;
        haben += r.SummeBasisHaben;
    }
    return {soll, haben};
}

SchemeBook::SchemeBook()
{
    addKonto(6000, QStringLiteral("Raumaufwand"), 3, 308);
    addKonto(6800, QStringLiteral("Finanzaufwand"), 3, 314);
    addKonto(6850, QStringLiteral("Finanzertrag"), 4, 310);
    addKonto(8000, QStringLiteral("Ausserordentlicher Ertrag"), 4, 318);
    addKonto(8010, QStringLiteral("Ausserordentlicher Aufwand"), 3, 319);
    addKonto(8900, QStringLiteral("Direkte Steuern"), 3, 321);
    execute(QStringLiteral("update Konto set Kategorie = 302 where Konto_Nr = 3200"));
    execute(QStringLiteral("update Konto set Kategorie = 305 where Konto_Nr = 4000"));
    execute(QStringLiteral("update Konto set Spalten_Name = decode(Spalten_Nr, 1, 'Aktiven', 2, 'Passiven', 3, 'Aufwand',"
                           " 4, 'Ertrag', Spalten_Name)"));
    if (!reload())
        throw std::runtime_error("the posting engine did not start again");

    invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    const posting::PostingOutcome paid = post(payment(100001, QStringLiteral("R-1"), "1077.00"));
    if (paid.result != posting::PostingResult::PaymentPosted)
        throw std::runtime_error("the payment was not posted: " + paid.message.toStdString());
    book(6000, 1020, "800.00", QDate(2025, 3, 31));
    book(1020, 6850, "30.00", QDate(2025, 3, 31));
    book(6800, 1020, "20.00", QDate(2025, 3, 31));
    book(1000, 8000, "300.00", QDate(2025, 3, 31));
    book(8010, 1000, "50.00", QDate(2025, 3, 31));
    book(8900, 1020, "60.00", QDate(2025, 3, 31));
}

QString pdfText(const platform::report::PreparedReport& report)
{
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    platform::report::writePdf(report, pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        throw std::runtime_error("pdftotext failed");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace closingtest
