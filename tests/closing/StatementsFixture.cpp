#include "StatementsFixture.h"

#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "support/Amount.h"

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
    posting::BookingRequest r = request(soll, haben, amount, code);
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

}  // namespace closingtest
