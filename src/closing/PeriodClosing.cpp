#include "closing/PeriodClosing.h"

#include "closing/EquityAccounts.h"
#include "closing/OpeningBookings.h"
#include "closing/YearInput.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/AccountStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/tablecopy/TableCopier.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/core/MoneyError.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace closing {
namespace {

using platform::Money;
using platform::db::Statement;

class BorrowedClock final : public platform::Clock {
public:
    explicit BorrowedClock(const platform::Clock& clock) : clock_(clock) {}
    QDateTime now() const override { return clock_.now(); }

private:
    const platform::Clock& clock_;
};

std::int64_t scalar(platform::db::Connection& connection, const QString& sql)
{
    Statement query(connection, sql);
    query.execute();
    const platform::db::ClosingRows closing(query);
    return query.next() && !query.isNull(0) ? query.getInt(0) : 0;
}

void detachIfConnected(platform::db::Connection& connection)
{
    if (connection.isConnected())
        connection.detach();
}

}  // namespace

struct PeriodClosing::Inputs {
    QString name;
    NewPeriodContent content;
};

PeriodClosing::PeriodClosing(books::Context& context, YearEndShell& shell, TNewPeriod& newPeriod, TNewPhase& newPhase)
    : context_(context)
    , shell_(shell)
    , newPeriod_(newPeriod)
    , newPhase_(newPhase)
{
}

QString PeriodClosing::buildingFileName(const QString& fileName)
{
    return QStringLiteral(".%1.neu").arg(fileName);
}

bool PeriodClosing::otherUsersAttached()
{
    return scalar(context_.UniDBConnection1(),
                  QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> current_connection "
                                 "and mon$system_flag = 0"))
        > 0;
}

std::optional<QString> PeriodClosing::refusalBeforeInputs()
{
    platform::db::Connection& books = context_.UniDBConnection1();
    Statement status(books, QStringLiteral("select Status from Buchhaltung"));
    status.execute();
    {
        const platform::db::ClosingRows closing(status);
        if (status.next() && status.getString(0) == QStringLiteral("NewPeriod"))
            return AlreadyClosedMessage;
    }
    if (shell_.multiUser && shell_.multiUser() && otherUsersAttached())
        return OtherUsersMessage;
    const auto exists = [&books](int kontoNr) {
        Statement query(books, QStringLiteral("select count(*) from Konto where Konto_Nr = :Konto_Nr"));
        query.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
        const platform::db::ClosingRows closing(query);
        return query.next() && query.getInt(0) > 0;
    };
    const auto partnerBalances = [&books](const char* table, const char* column) {
        return scalar(books, QStringLiteral("select count(*) from Konto k where k.Spalten_Nr = 6 and k.Saldo <> 0 and "
                                            "exists (select 1 from %1 p where p.%2 = k.Konto_Nr)")
                                 .arg(QLatin1String(table), QLatin1String(column)))
            > 0;
    };
    if (!exists(OpeningBookings::BalanceOpening))
        return MissingOpeningAccountMessage.arg(OpeningBookings::BalanceOpening);
    if (partnerBalances("Debitoren", "Debitor_Nr") && !exists(OpeningBookings::DebtorOpening))
        return MissingOpeningAccountMessage.arg(OpeningBookings::DebtorOpening);
    if (partnerBalances("Kreditoren", "Kreditor_Nr") && !exists(OpeningBookings::CreditorOpening))
        return MissingOpeningAccountMessage.arg(OpeningBookings::CreditorOpening);
    return std::nullopt;
}

// The year's profit: the signed balances of the balance sheet, recomputed first.
Money PeriodClosing::profit()
{
    context_.DataModule1().Accounts().UpdateSaldoPM();
    return balanceSheetProfit(context_.UniDBConnection1());
}

PeriodClosing::Outcome PeriodClosing::NeueBuchungsperiode1Click()
{
    platform::Prompts& prompts = context_.prompts();
    if (shell_.showStartPage)
        shell_.showStartPage();
    Inputs inputs;
    try {
        if (const auto refusal = refusalBeforeInputs()) {
            prompts.message(*refusal, platform::MessageKind::Warning);
            return Outcome::Refused;
        }
        const std::vector<EquityAccount> accounts = readEquityAccounts(context_.UniDBConnection1());
        const Money unrounded = profit();
        inputs.content.diffBetrag = unrounded.roundedToCents();
        if (!unrounded.isZero()) {
            newPeriod_.prepare(unrounded, accounts, true);
            newPeriod_.FormShow();
            context_.dialogs().showModal(newPeriod_);
            if (newPeriod_.NewPeriodExit)
                return Outcome::Cancelled;
            inputs.content.shares = newPeriod_.Konto_Nr_Array;
        }
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return Outcome::Failed;
    }

    const auto name = prompts.input(NameCaption, NameLabel, QString());
    if (!name || name->trimmed().isEmpty())
        return Outcome::Cancelled;
    inputs.name = name->trimmed();
    if (const auto refusal = shell_.nameRefusal(inputs.name, shell_.databaseFolder())) {
        prompts.message(*refusal, platform::MessageKind::Warning);
        return Outcome::Refused;
    }
    const auto year = askClosedYear(context_, context_.State().Periode_Ende);
    if (!year)
        return Outcome::Cancelled;
    inputs.content.closedYear = *year;
    const books::BookkeepingState& state = context_.State();
    newPhase_.FormShow(proposedNewPhase(state.BH_Firma, state.BH_Bezeichnung, state.Periode_Ende));
    context_.dialogs().showModal(newPhase_);
    if (newPhase_.NewPeriodExit)
        return Outcome::Cancelled;
    inputs.content.phase = newPhase_.values();
    inputs.content.chart = context_.State().Kontenplan_ID;
    return build(inputs);
}

PeriodClosing::Outcome PeriodClosing::build(Inputs& inputs)
{
    platform::Prompts& prompts = context_.prompts();
    const QDir folder(shell_.databaseFolder());
    const QString fileName = inputs.name + QStringLiteral(".fdb");
    const QString finalPath = folder.filePath(fileName);
    const QString buildingName = buildingFileName(fileName);
    const QString buildingPath = folder.filePath(buildingName);
    // A run killed while building leaves its file under this name; it is never a bookkeeping.
    QFile::remove(buildingPath);
    if (!shell_.copyTemplate(buildingPath))
        return Outcome::Failed;

    platform::db::Connection& target = context_.UniDBConnection2();
    const auto discard = [&] {
        detachIfConnected(target);
        QFile::remove(buildingPath);
    };
    const int steps = 4 + static_cast<int>(NewPeriodFile::carriedTables().size());
    try {
        platform::ProgressRun run(*progress_, ProgressCaption, steps);
        int done = 0;
        detachIfConnected(target);
        platform::db::ConnectionParams params = context_.UniDBConnection1().params();
        params.database = shell_.databaseName(buildingPath, buildingName);
        target.attach(params);
        NewPeriodFile(context_.UniDBConnection1(), target).fill(inputs.content, [&] { run.step(++done); });
        target.detach();
        postOpeningBookings(params.database, inputs.content.phase, [&] { run.step(done); });
        run.step(steps);
    } catch (const ClosingFailure& failure) {
        discard();
        prompts.message(failure.message(), platform::MessageKind::Error);
        return Outcome::Failed;
    } catch (const books::TableCopyError& refused) {
        discard();
        prompts.message(refused.message(), platform::MessageKind::Error);
        return Outcome::Failed;
    } catch (const platform::db::DbError& error) {
        discard();
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return Outcome::Failed;
    } catch (const platform::MoneyError&) {
        discard();
        prompts.message(books::messages::kAmountTooLarge, platform::MessageKind::Error);
        return Outcome::Failed;
    }

    if (QFileInfo::exists(finalPath) || !QFile::rename(buildingPath, finalPath)) {
        discard();
        prompts.message(QStringLiteral("Die Datei %1 konnte nicht angelegt werden!").arg(finalPath),
                        platform::MessageKind::Error);
        return Outcome::Failed;
    }
    try {
        markOldPeriod(inputs.content.diffBetrag);
    } catch (const ClosingFailure& failure) {
        QFile::remove(finalPath);
        prompts.message(failure.message(), platform::MessageKind::Warning);
        return Outcome::Refused;
    } catch (const platform::db::DbError& error) {
        QFile::remove(finalPath);
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return Outcome::Failed;
    }

    if (!shell_.switchTo(shell_.databaseName(finalPath, fileName)))
        return Outcome::Failed;
    context_.State().BH_NewPeriod = true;
    shell_.showBalanceSheet();
    context_.State().BH_NewPeriod = false;
    prompts.message(DoneMessage);
    return Outcome::Closed;
}

// The opening bookings run in the new file through an engine of its own: its connection, the
// state of the new period and its account collection.
void PeriodClosing::postOpeningBookings(const QString& database, const NewPhaseValues& phase,
                                       const std::function<void()>& step)
{
    books::Context newBooks(context_.programFolder(), context_.prompts(),
                            std::make_unique<BorrowedClock>(context_.clock()));
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.database = database;
    newBooks.UniDBConnection1().attach(params);
    books::BookkeepingState& state = newBooks.State();
    state = context_.State();
    state.BH_FileName = database;
    state.BH_Firma = phase.Firma;
    state.BH_Bezeichnung = phase.Bezeichnung;
    state.Periode_Beginn = platform::DateText::format(phase.Von);
    state.Periode_Ende = platform::DateText::format(phase.Bis);
    state.Datum_Eroeff = platform::DateText::format(phase.Datum_Eroeff);
    state.DatumSperre = QStringLiteral("e");
    state.Status = QStringLiteral("Current");
    state.BH_NewPeriod = true;
    state.In_BuchungsDatum = true;
    if (!newBooks.ContoLoader().LoadInCS() || !newBooks.ContoLoader().LoadInEroeffnungList())
        throw ClosingFailure(books::messages::kDbError);
    {
        OpeningBookings opening(newBooks);
        opening.post(step);
    }
    platform::db::recomputeIndexStatistics(newBooks.UniDBConnection1());
    newBooks.UniDBConnection1().detach();
}

void PeriodClosing::markOldPeriod(Money diffBetrag)
{
    platform::db::Connection& books = context_.UniDBConnection1();
    platform::db::TransactionGuard transaction(books);
    if (shell_.multiUser && shell_.multiUser() && otherUsersAttached())
        throw ClosingFailure(OtherUsersMessage);
    // QryResetContoChanged: postings after this moment are what the prior-year import carries.
    books.execute(QStringLiteral("update Konto set FinalContoChanged = 0 where FinalContoChanged = 1"));
    books.execute(QStringLiteral("update Konto set LastSaldo = Saldo where Spalten_Nr in (1, 2, 6)"));
    Statement settings(books, QStringLiteral("update Buchhaltung set Status = 'NewPeriod', DiffBetrag = :DiffBetrag"));
    settings.setMoney(QStringLiteral("DiffBetrag"), diffBetrag).execute();
    transaction.commit();
    context_.State().Status = QStringLiteral("NewPeriod");
}

}  // namespace closing
