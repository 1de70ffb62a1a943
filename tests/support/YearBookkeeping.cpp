#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/YearEndCommands.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>

#include <stdexcept>

namespace testsupport {

using platform::Money;

Money moneyOf(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement query(connection, sql);
    query.execute();
    const platform::db::ClosingRows closing(query);
    return query.next() && !query.isNull(0) ? query.getMoney(0) : Money();
}

YearBookkeeping::YearBookkeeping()
    : YearBookkeeping(settings())
{
}

YearBookkeeping::YearBookkeeping(const books::BuchhaltungRow& settings)
    : InSession<PostingBookkeeping>(settings)
{
    addKonto(Eigenkapital, QStringLiteral("Eigenkapital"), 2, 211);
    addKonto(Gewinnvortrag, QStringLiteral("Gewinnvortrag"), 2, 214);
    addKonto(9008, QStringLiteral("Eröffnung Debitoren"), 5);
    addKonto(9009, QStringLiteral("Eröffnung Kreditoren"), 5);
    if (!reload())
        throw std::runtime_error("the posting engine did not start");

    const auto must = [](const posting::PostingOutcome& outcome) {
        if (!outcome.committed())
            throw std::runtime_error(("a booking of the year was refused: " + outcome.message).toStdString());
    };
    must(post(request(1020, Eigenkapital, "50000.00")));
    invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    must(post(payment(100001, QStringLiteral("R-1"), "500.00")));
    invoice(100002, QStringLiteral("R-2"), "1000.00");
    invoice(200001, QStringLiteral("K-1"), "2154.00", QStringLiteral("E77"));
    invoice(200003, QStringLiteral("K-2"), "500.00");
    must(post(request(4000, 1000, "300.00", QStringLiteral("E77"))));
    posting::Booking transfer = request(1025, 1020, "0");
    transfer.FWBetrag = m("2000.00");
    must(post(transfer));
    posting::Booking loan = request(1020, 2030, "0");
    loan.FWBetrag = m("1000.00");
    must(post(loan));
    // Revalued to base 0: the loan stands in EUR alone.
    must(post(request(2030, 6950, "1080.00")));
    must(post(request(1500, 1020, "10000.00")));
    posting::Booking autumn = request(1020, 3200, "2154.00", QStringLiteral("V77"));
    autumn.BelegDatum = QDate(2025, 10, 31);
    must(post(autumn));

    closing::YearEndShell shell = app::yearEndShell(session(), session().CreationShell());
    shell.databaseFolder = [this] { return folder_.path(); };
    yearEnd_ = std::make_unique<closing::YearEnd>(session(), std::move(shell));
    session().dialogs().bind(yearEnd_->NewPeriod(), [this](closing::TNewPeriod& dialog) {
        if (!shares || shares->empty())
            return dialog.cxButton2Click();
        for (std::size_t row = 0; row < shares->size(); ++row) {
            const int r = static_cast<int>(row);
            dialog.picker(r).Enabled = true;
            dialog.amount(r).Enabled = true;
            dialog.picker(r).selectText(label((*shares)[row].first));
            dialog.amount(r).setValue((*shares)[row].second);
        }
        dialog.cxButton1Click();
    });
    session().dialogs().bind(yearEnd_->NewPhase(), [this](closing::TNewPhase& dialog) {
        if (!phase)
            return;
        dialog.cxTextEdit2 = phase->Firma;
        dialog.cxTextEdit1 = phase->Bezeichnung;
        dialog.cxDateEdit1 = phase->Von;
        dialog.cxDateEdit2 = phase->Bis;
        dialog.cxDateEdit3 = phase->Datum_Eroeff;
        dialog.cxButton1Click();
    });
}

YearBookkeeping::~YearBookkeeping() = default;

QString YearBookkeeping::periodPath(const QString& name) const
{
    return QDir(folder_.path()).filePath(name + QStringLiteral(".fdb"));
}

QStringList YearBookkeeping::filesInFolder() const
{
    return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

Money YearBookkeeping::profit()
{
    return moneyOf(connection(), QStringLiteral(
        "select sum(case when Spalten_Nr = 1 then Saldo else -Saldo end) from Konto where Spalten_Nr in (1, 2)"));
}

bool YearBookkeeping::switchTo(const QString& path)
{
    app::BookkeepingLifecycle& lifecycle = session().Form1().Lifecycle();
    return lifecycle.sbCloseClick() && lifecycle.openDatabase(path) && engine().Init() && poster().start();
}

closing::PeriodClosing::Outcome YearBookkeeping::close(const QString& name, const QString& year)
{
    if (!shares) {
        const Money total = profit();
        const Money first = total.scaled(7.0, 10.0).roundedToCents();
        shares = std::vector<std::pair<int, Money>>{{Eigenkapital, first}, {Gewinnvortrag, total - first}};
    }
    prompts().expectInput(name, QStringLiteral("Namen der neuen Buchhaltung"));
    prompts().expectInput(year, QStringLiteral("Jahr der Vorperiode"));
    return yearEnd_->NeueBuchungsperiode1Click();
}

}  // namespace testsupport
