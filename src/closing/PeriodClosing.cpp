/*
 * Drives the year-end closing from the menu click to the opened new period.
 * `NeueBuchungsperiode1Click` first checks for an unfinished closing, then refuses or gathers
 * every input, and hands them to `build`. `build` fills a file under a building name through
 * `UniDBConnection2`, posts its opening bookings in a separate `books::Context`, writes the note
 * and renames the file. `complete` then commits the old file's marks through `markOldPeriod` and
 * switches the program to the new file. `UniDBConnection2` is shared scratch state: each user
 * detaches it first if connected and leaves it detached.
 */
#include "closing/PeriodClosing.h"

#include "books/integrity/OpenSessions.h"

#include "closing/EquityAccounts.h"
#include "closing/OpeningBookings.h"
#include "closing/PeriodClosingNote.h"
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

#include <map>
#include <utility>
#include <vector>

namespace closing {
namespace {

using platform::Money;
using platform::db::Statement;

// Lets the separate `books::Context` of the opening bookings own a `Clock` while reading the time
// of the main context's clock; the referenced clock must outlive this wrapper.
class BorrowedClock final : public platform::Clock {
public:
    explicit BorrowedClock(const platform::Clock& clock) : clock_(clock) {}
    QDateTime now() const override { return clock_.now(); }

private:
    const platform::Clock& clock_;
};

// Runs a one-column query and returns its first value; no row or a NULL value gives 0.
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

// What the new period's file carried of the closed one: the distributed profit and the balance
// each balance and personal account opened with.
struct CarriedMarks {
    Money diffBetrag;
    std::map<int, Money> openedWith;
};

// Throws `ClosingFailure` when the new file has no settings row; the account filter matches the
// one `markOldPeriod` uses on the old file, so both sides list the same accounts.
CarriedMarks readCarried(platform::db::Connection& newBooks)
{
    CarriedMarks carried;
    Statement settings(newBooks, QStringLiteral("select DiffBetrag from Buchhaltung"));
    settings.execute();
    {
        const platform::db::ClosingRows closing(settings);
        if (!settings.next())
            throw ClosingFailure(QStringLiteral("Die Buchhaltung der neuen Periode hat keine Einstellungen!"));
        carried.diffBetrag = settings.getMoney(0);
    }
    Statement accounts(newBooks, QStringLiteral("select Konto_Nr, Vorjahres_Saldo from Konto "
                                                "where Spalten_Nr in (1, 2, 6) and Konto_Nr <> 0"));
    for (accounts.execute(); accounts.next();)
        carried.openedWith[static_cast<int>(accounts.getInt(0))] = accounts.getMoney(1);
    return carried;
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

// "Folgejahr.fdb" is built as ".Folgejahr.fdb.neu", a hidden name in the same folder.
QString PeriodClosing::buildingFileName(const QString& fileName)
{
    return QStringLiteral(".%1.neu").arg(fileName);
}

// No `multiUser` callback, or one that answers false, means no check at all. Refusals come in
// order: the user cannot see the others' sessions, then others are attached.
std::optional<QString> PeriodClosing::otherUsersRefusal()
{
    if (!shell_.multiUser || !shell_.multiUser())
        return std::nullopt;
    // Counting attachments proves nothing for a user who sees only his own.
    if (!books::OpenSessions::seesOtherUsers(context_.UniDBConnection1()))
        return OtherUsersUnseenMessage;
    if (books::OpenSessions::otherUsersAttached(context_.UniDBConnection1()))
        return OtherUsersMessage;
    return std::nullopt;
}

// True only when the first settings row has the exact status "NewPeriod"; an empty table counts as
// not closed.
bool PeriodClosing::closedAlready()
{
    Statement status(context_.UniDBConnection1(), QStringLiteral("select Status from Buchhaltung"));
    status.execute();
    const platform::db::ClosingRows closing(status);
    return status.next() && status.getString(0) == QStringLiteral("NewPeriod");
}

// Walks the notes that name this bookkeeping, in name order. The first one whose file is in place,
// while the old period is still unmarked, is returned and its note kept. Every other note is
// removed, and so is its building file when its final file is missing. If the period is already
// marked, every note goes and nothing is returned.
std::optional<QString> PeriodClosing::unfinishedClosing()
{
    const QDir folder(shell_.databaseFolder());
    const bool closed = closedAlready();
    std::optional<QString> unfinished;
    for (const QString& fileName :
         PeriodClosingNote::newFilesOf(folder.path(), context_.UniDBConnection1().params().database)) {
        const bool inPlace = QFileInfo::exists(folder.filePath(fileName));
        // A second note with its file in place, past the first, falls through and only loses its
        // note; its file stays.
        if (!closed && inPlace && !unfinished) {
            unfinished = fileName;
            continue;
        }
        // A closing that finished, or one killed before its file had its name.
        if (!inPlace)
            QFile::remove(folder.filePath(buildingFileName(fileName)));
        PeriodClosingNote::remove(folder.path(), fileName);
    }
    return unfinished;
}

// Checks in order: already closed, other users, then the opening accounts. The debtor and creditor
// opening accounts are required only when some class-6 account with a nonzero balance appears
// among the debtors or creditors.
std::optional<QString> PeriodClosing::refusalBeforeInputs()
{
    platform::db::Connection& books = context_.UniDBConnection1();
    if (closedAlready())
        return AlreadyClosedMessage;
    if (const auto refusal = otherUsersRefusal())
        return refusal;
    const auto exists = [&books](int kontoNr) {
        Statement query(books, QStringLiteral("select count(*) from Konto where Konto_Nr = :Konto_Nr"));
        query.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
        const platform::db::ClosingRows closing(query);
        return query.next() && query.getInt(0) > 0;
    };
    // True when at least one class-6 account with a nonzero `Saldo` has a row in `table` whose
    // `column` holds its number.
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
    // Balances are brought up to date before `balanceSheetProfit` reads them; without this the
    // profit could miss recent postings.
    context_.DataModule1().Accounts().UpdateSaldoPM();
    return balanceSheetProfit(context_.UniDBConnection1());
}

// Every dialog and question comes before `build` touches any file. A cancel or refusal at any
// point returns without changing the old bookkeeping.
PeriodClosing::Outcome PeriodClosing::NeueBuchungsperiode1Click()
{
    platform::Prompts& prompts = context_.prompts();
    if (shell_.showStartPage)
        shell_.showStartPage();
    Inputs inputs;
    try {
        // An unfinished closing skips every question: the kept file is completed as it is.
        if (const auto unfinished = unfinishedClosing()) {
            prompts.message(UnfinishedMessage.arg(QFileInfo(*unfinished).completeBaseName()));
            return complete(*unfinished, NewFile::Kept);
        }
        if (const auto refusal = refusalBeforeInputs()) {
            prompts.message(*refusal, platform::MessageKind::Warning);
            return Outcome::Refused;
        }
        const std::vector<EquityAccount> accounts = readEquityAccounts(context_.UniDBConnection1());
        const Money unrounded = profit();
        // The stored amount is rounded, but the dialog test uses the unrounded one. With a profit
        // of 0.004, `diffBetrag` is 0.00 while the distribution dialog still opens.
        inputs.content.diffBetrag = unrounded.roundedToCents();
        // With a zero profit no dialog opens and `shares` stays empty.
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
    // A cancelled prompt or a name of only spaces cancels the closing.
    if (!name || name->trimmed().isEmpty())
        return Outcome::Cancelled;
    inputs.name = name->trimmed();
    if (const auto refusal = shell_.nameRefusal(inputs.name, shell_.databaseFolder())) {
        prompts.message(*refusal, platform::MessageKind::Warning);
        return Outcome::Refused;
    }
    // The proposal is the open period's end.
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

// The template copy lands under the building name, so a half-built file never carries the final
// name. Every failure before the rename ends in `discard`, which leaves no new file behind.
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
    // Detaches first, so the file is not held open when it is removed.
    const auto discard = [&] {
        detachIfConnected(target);
        QFile::remove(buildingPath);
    };
    // The carried parts, the opening bookings, the file built and the file in place.
    const int steps = 5 + static_cast<int>(NewPeriodFile::carriedTables().size());
    {
        platform::ProgressRun run(*progress_, ProgressCaption, steps);
        try {
            int done = 0;
            detachIfConnected(target);
            platform::db::ConnectionParams params = context_.UniDBConnection1().params();
            params.database = shell_.databaseName(buildingPath, buildingName);
            target.attach(params);
            // Each step callback from `fill` advances the progress by one.
            NewPeriodFile(context_.UniDBConnection1(), target).fill(inputs.content, [&] { run.step(++done); });
            target.detach();
            // Reports after each opening booking at the count `fill` reached, without advancing
            // it.
            postOpeningBookings(params.database, inputs.content.phase, [&] { run.step(done); });
            run.step(steps - 1);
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

        // From the note on, a run killed before the marks is completed by the next one.
        const QString closedDatabase = context_.UniDBConnection1().params().database;
        // The note is written before the rename, so a kill after the rename leaves a note for
        // `unfinishedClosing`. An existing file of the final name is never overwritten. Because of
        // the short-circuit, no note is written when the final path exists.
        if (QFileInfo::exists(finalPath) || !PeriodClosingNote::write(folder.path(), fileName, closedDatabase)
            || !QFile::rename(buildingPath, finalPath)) {
            discard();
            PeriodClosingNote::remove(folder.path(), fileName);
            prompts.message(QStringLiteral("Die Datei %1 konnte nicht angelegt werden!").arg(finalPath),
                            platform::MessageKind::Error);
            return Outcome::Failed;
        }
        // Reached only after the rename succeeded.
        run.step(steps);
    }
    return complete(fileName, NewFile::Made);
}

// Called for a file made now and for one kept from an earlier run. Only a made file is deleted on
// failure; a kept file stays in place for the next attempt.
PeriodClosing::Outcome PeriodClosing::complete(const QString& fileName, NewFile newFile)
{
    platform::Prompts& prompts = context_.prompts();
    const QString folder = shell_.databaseFolder();
    const QString finalPath = QDir(folder).filePath(fileName);
    const QString database = shell_.databaseName(finalPath, fileName);
    const auto undo = [&] {
        // A file made by this run was never opened: it goes, and the note after it.
        if (newFile == NewFile::Made) {
            QFile::remove(finalPath);
            PeriodClosingNote::remove(folder, fileName);
        }
    };
    try {
        // A `ClosingFailure` here can only be the other-users refusal, so it is shown as a warning
        // with the outcome `Refused`.
        markOldPeriod(database);
    } catch (const ClosingFailure& failure) {
        undo();
        prompts.message(failure.message(), platform::MessageKind::Warning);
        return Outcome::Refused;
    } catch (const platform::db::DbError& error) {
        undo();
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return Outcome::Failed;
    }
    // The marks are committed, so the note is no longer needed. A kill before this line leaves a
    // note that `unfinishedClosing` later removes, because the period then reads as closed.
    PeriodClosingNote::remove(folder, fileName);

    if (!shell_.switchTo(database))
        return Outcome::Failed;
    // The flag is set only while the balance sheet is shown.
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
    // A separate engine, so the open bookkeeping's connection, state and account collections are
    // left untouched.
    books::Context newBooks(context_.programFolder(), context_.prompts(),
                            std::make_unique<BorrowedClock>(context_.clock()));
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.database = database;
    newBooks.UniDBConnection1().attach(params);
    books::BookkeepingState& state = newBooks.State();
    // Copies the current state, then overrides the file, company, designation, period dates and
    // status with the new period's values.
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
    // Both account collections of the new file must load before any opening booking is posted.
    if (!newBooks.ContoLoader().LoadInCS() || !newBooks.ContoLoader().LoadInEroeffnungList())
        throw ClosingFailure(books::messages::kDbError);
    {
        // Scoped so the bookings object is gone before the index statistics are recomputed and the
        // connection detached.
        OpeningBookings opening(newBooks);
        opening.post(step);
    }
    platform::db::recomputeIndexStatistics(newBooks.UniDBConnection1());
    newBooks.UniDBConnection1().detach();
}

// The marks say what the new period carried: bookings made here after the new file was filled
// (after a killed run, before the next) stay for the prior-year import to carry.
void PeriodClosing::markOldPeriod(const QString& newDatabase)
{
    // Attaches the new file only long enough to read what it carried; on any exception it is
    // detached before rethrowing.
    platform::db::Connection& next = context_.UniDBConnection2();
    detachIfConnected(next);
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.database = newDatabase;
    next.attach(params);
    CarriedMarks carried;
    try {
        carried = readCarried(next);
    } catch (...) {
        detachIfConnected(next);
        throw;
    }
    next.detach();

    platform::db::Connection& books = context_.UniDBConnection1();
    platform::db::TransactionGuard transaction(books);
    // Checked again inside the transaction; this throws before anything is written.
    if (const auto refusal = otherUsersRefusal())
        throw ClosingFailure(*refusal);
    // QryResetContoChanged: postings after this moment are what the prior-year import carries.
    books.execute(QStringLiteral("update Konto set FinalContoChanged = 0 where FinalContoChanged = 1"));
    // Each row written once, and only where its mark changes.
    std::vector<std::pair<int, Money>> lastSaldi;
    {
        Statement accounts(books, QStringLiteral("select Konto_Nr, LastSaldo from Konto "
                                                 "where Spalten_Nr in (1, 2, 6) and Konto_Nr <> 0"));
        for (accounts.execute(); accounts.next();) {
            const int kontoNr = static_cast<int>(accounts.getInt(0));
            const auto opened = carried.openedWith.find(kontoNr);
            // An old account missing from the new file is marked with a zero `LastSaldo`.
            const Money lastSaldo = opened == carried.openedWith.end() ? Money() : opened->second;
            if (lastSaldo != accounts.getMoney(1))
                lastSaldi.emplace_back(kontoNr, lastSaldo);
        }
    }
    Statement mark(books, QStringLiteral("update Konto set LastSaldo = :LastSaldo where Konto_Nr = :Konto_Nr"));
    for (const auto& [kontoNr, lastSaldo] : lastSaldi)
        mark.setMoney(QStringLiteral("LastSaldo"), lastSaldo).setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    // Stores the distributed profit the new file carried, not a value recomputed here.
    Statement settings(books, QStringLiteral("update Buchhaltung set Status = 'NewPeriod', DiffBetrag = :DiffBetrag"));
    settings.setMoney(QStringLiteral("DiffBetrag"), carried.diffBetrag).execute();
    transaction.commit();
    // The in-memory status follows only after the commit succeeds.
    context_.State().Status = QStringLiteral("NewPeriod");
}

}  // namespace closing
