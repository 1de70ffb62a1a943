/*
 * Plays a year-end closing of the session's bookkeeping without a user: the constructor builds a
 * YearEnd whose database folder is a temporary directory and binds scripted handlers to its two
 * dialogs, close() queues the name and year answers and starts the command, and switchTo moves the
 * fixture onto the new period. The handlers read shares and phase only when their dialog opens, so
 * a test may set them at any time before close().
 */
#include "support/YearClosing.h"

#include "app/TForm1.h"
#include "app/print/YearEndCommands.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>

namespace testsupport {

using platform::Money;

YearClosing::YearClosing(app::Session& session, platform::ScriptedPrompts& prompts)
    : session_(session)
    , prompts_(prompts)
{
    closing::YearEndShell shell = app::yearEndShell(session_, session_.CreationShell());
    // New period files land in folder_, which QTemporaryDir deletes with the object.
    shell.databaseFolder = [this] { return folder_.path(); };
    yearEnd_ = std::make_unique<closing::YearEnd>(session_, std::move(shell));
    session_.dialogs().bind(yearEnd_->NewPeriod(), [this](closing::TNewPeriod& dialog) {
        // Without shares, or with an empty list, the second button is pressed and the distribution
        // is cancelled.
        if (!shares || shares->empty())
            return dialog.cxButton2Click();
        for (std::size_t row = 0; row < shares->size(); ++row) {
            const int r = static_cast<int>(row);
            const books::TKonto* konto = session_.ContoCollection()->FindKonto((*shares)[row].first);
            dialog.picker(r).Enabled = true;
            dialog.amount(r).Enabled = true;
            // An account number not in the collection leaves the picker unselected, but its amount
            // is still set.
            if (konto)
                dialog.picker(r).selectText(books::KontoLabel(konto->Konto_Nr, konto->Konto_Name));
            dialog.amount(r).setValue((*shares)[row].second);
        }
        dialog.cxButton1Click();
    });
    session_.dialogs().bind(yearEnd_->NewPhase(), [this](closing::TNewPhase& dialog) {
        // Without phase the dialog is left as it is and OK is never pressed.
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

YearClosing::~YearClosing() = default;

QString YearClosing::periodPath(const QString& name) const
{
    return QDir(folder_.path()).filePath(name + QStringLiteral(".fdb"));
}

QStringList YearClosing::filesInFolder() const
{
    return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

Money moneyOf(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement query(connection, sql);
    query.execute();
    const platform::db::ClosingRows closing(query);
    return query.next() && !query.isNull(0) ? query.getMoney(0) : Money();
}

Money YearClosing::profit()
{
    return moneyOf(session_.UniDBConnection1(), QStringLiteral(
        "select sum(case when Spalten_Nr = 1 then Saldo else -Saldo end) from Konto where Spalten_Nr in (1, 2)"));
}

closing::PeriodClosing::Outcome YearClosing::close(int firstEquity, int secondEquity, const QString& name,
                                                   const QString& year)
{
    // Shares made here stay set, so a later close reuses them instead of the new profit.
    if (!shares) {
        const Money total = profit();
        // For a profit of 1000.00 the first share is 700.00 and the second 300.00; the second is
        // the remainder, so the two always add up to the profit exactly.
        const Money first = total.scaled(7.0, 10.0).roundedToCents();
        shares = std::vector<std::pair<int, Money>>{{firstEquity, first}, {secondEquity, total - first}};
    }
    prompts_.expectInput(name, QStringLiteral("Namen der neuen Buchhaltung"));
    prompts_.expectInput(year, QStringLiteral("Jahr der Vorperiode"));
    return yearEnd_->NeueBuchungsperiode1Click();
}

bool YearClosing::switchTo(InSession<PostingBookkeeping>& book, const QString& path)
{
    app::BookkeepingLifecycle& lifecycle = book.session().Form1().Lifecycle();
    // Each step runs only if the one before succeeded: a refused close stops the open, and the
    // engine and poster start only on the opened book.
    return lifecycle.sbCloseClick() && lifecycle.openDatabase(path) && book.engine().Init() && book.poster().start();
}

}  // namespace testsupport
