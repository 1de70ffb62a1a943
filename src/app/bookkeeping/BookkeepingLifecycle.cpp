/*
 * Opens and closes a bookkeeping over the session's connections. openDatabase attaches, marks the
 * state open and names the database in the title. loadOpenedBookkeeping then checks the books of a
 * bookkeeping left open, upgrades the schema, enters the session, and loads settings, accounts,
 * the ESR profile, VAT rates and dunning. A scope guard undoes all of this through abandonOpening
 * unless loading returned true. A backup offered by booksHoldTogether is restored only after that
 * guard has detached the damaged file. Closing writes balances and texts back, then release leaves
 * the session and detaches both connections, tolerating errors only from a connection that is
 * gone.
 */
#include "app/bookkeeping/BookkeepingLifecycle.h"

#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/TDataModule1.h"
#include "books/partners/OpenItemState.h"
#include "app/Session.h"
#include "app/bookkeeping/BookkeepingShell.h"
#include "app/bookkeeping/EsrProfile.h"
#include "books/SettingsRowReader.h"
#include "app/bookkeeping/VatRateActivation.h"
#include "books/Messages.h"
#include "books/datamodule/SchemaUpgrade.h"
#include "books/integrity/BooksCheck.h"
#include "books/integrity/OpenSessions.h"
#include "exchange/DataExchange.h"
#include "exchange/TRestore.h"
#include "app/TDBLogin.h"
#include "platform/db/AttachmentParameters.h"
#include "partners/DunningEscalation.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

namespace app {

BookkeepingLifecycle::BookkeepingLifecycle(Session& session, BookkeepingShell& shell)
    : session_(session)
    , shell_(shell)
{
}

bool BookkeepingLifecycle::SpeedButton_Open_Click()
{
    // An open bookkeeping stops the command before the chooser is shown, so no second database is
    // asked for.
    if (session_.State().BH_Opened)
        return false;
    const auto database = shell_.chooseDatabase();
    if (!database)
        return false;
    return openDatabase(*database);
}

bool BookkeepingLifecycle::openDatabase(const QString& database)
{
    books::BookkeepingState& state = session_.State();
    if (state.BH_Opened)
        return false;
    try {
        // Nothing has been changed yet at this point, so a failed attach needs only its message:
        // the flags, title and state stay as they were.
        session_.UniDBConnection1().attach(shell_.connectionParams(database));
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
        return false;
    }
    // Taken before the database name is appended, so abandonOpening can put the title back exactly
    // as it was.
    const QString captionBefore = shell_.caption();
    state.BH_Open = true;
    state.BH_Opened = true;
    state.BH_FileName = database;
    shell_.setCaption(captionBefore + QStringLiteral(" - ") + database);
    session_.programFolder().restoreCurrentDirectory();

    bool loaded = false;
    {
        // Whatever stops the opening, an error the caller shows included, leaves no bookkeeping open
        // and none named in the title.
        const auto abandonUnlessLoaded = qScopeGuard([&] {
            if (!loaded)
                abandonOpening(captionBefore);
        });
        try {
            // Only these two error kinds are shown here; any other exception passes on to the
            // caller, and the guard still abandons the opening while the stack unwinds.
            loaded = loadOpenedBookkeeping();
        } catch (const books::UpgradeNotAllowed& refused) {
            // Not a fault of the database: the text says what the user can do.
            session_.prompts().message(refused.message(), platform::MessageKind::Warning);
        } catch (const platform::db::DbError& error) {
            session_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        }
    }
    // Comes after the guard's block has closed, so the damaged file is already detached and the
    // shell shows no bookkeeping when the restore starts. std::exchange clears the offer first, so
    // no later opening restores it again. The opening still returns false.
    if (restoreOffered_) {
        const DamagedBooks::Backup backup = *std::exchange(restoreOffered_, std::nullopt);
        restore(backup);
    }
    return loaded;
}

bool BookkeepingLifecycle::booksHoldTogether()
{
    platform::db::Connection& connection = session_.UniDBConnection1();
    books::OpenSessions sessions(connection);
    // Only a bookkeeping with sessions still listed gets the full check; after a proper close the
    // opening skips it.
    if (!sessions.leftOpen())
        return true;
    QStringList faults;
    try {
        faults = books::BooksCheck(connection).faults();
    } catch (const platform::db::DbError& error) {
        // A check that cannot even read the books counts as a single fault carrying the database's
        // message, so the bookkeeping is still refused.
        faults << DamagedBooks::Unreadable.arg(error.message());
    }
    if (faults.isEmpty()) {
        try {
            // Reached only when the check found nothing, so sessions are forgotten only for books
            // that hold together.
            sessions.forgetGone();
        } catch (const platform::db::DbError& error) {
            // Left listed, the gone sessions cost the next opening the check again.
            if (platform::db::isConnectionLost(error))
                throw;
        }
        return true;
    }
    const QString database = session_.State().BH_FileName;
    // Backup profiles are matched against this folder: for a server database it is the login's
    // database folder, for a local file it is the file's own directory.
    const QString folder = platform::db::isServerDatabase(database) ? session_.DBLogin().databaseFolder()
                                                                     : QFileInfo(database).absolutePath();
    const DamagedBooks damaged(connection, folder, faults);
    // tell is true only when a backup exists and the bookkeeper agrees; openDatabase acts on the
    // offer once the opening is undone.
    if (damaged.tell(session_.prompts(), database))
        restoreOffered_ = damaged.lastBackup();
    // False either way, so the guard in openDatabase abandons the opening.
    return false;
}

void BookkeepingLifecycle::restore(const DamagedBooks::Backup& backup)
{
    exchange::TRestore& dialog = session_.Exchange().Restore();
    // The archive becomes the dialog's source and the folder its profile backs up becomes the
    // destination, then the restore runs as its button would.
    dialog.tvSource = backup.archive;
    dialog.tvDestination = backup.folder;
    session_.Exchange().mRestoreClick();
}

void BookkeepingLifecycle::enterSession()
{
    try {
        books::OpenSessions(session_.UniDBConnection1()).enter();
    } catch (const platform::db::DbError& error) {
        // A user who may only read the bookkeeping writes no session: he books nothing into it.
        if (platform::db::isConnectionLost(error))
            throw;
    }
}

void BookkeepingLifecycle::leaveSession()
{
    platform::db::Connection& connection = session_.UniDBConnection1();
    // A closed connection writes nothing, which is why abandonOpening and release call this before
    // they detach.
    if (!connection.isConnected())
        return;
    try {
        books::OpenSessions(connection).leave();
    } catch (const platform::db::DbError&) {
        // The session stays listed: the next opening checks the books, which is all it costs.
    }
}

bool BookkeepingLifecycle::loadOpenedBookkeeping()
{
    books::BookkeepingState& state = session_.State();
    // Before anything reads or writes more than it must: the upgrade's own reads of a torn page
    // would fail without saying what became of the books.
    if (!booksHoldTogether())
        return false;
    // May throw books::UpgradeNotAllowed, which openDatabase shows as a warning; the session is
    // entered only after the schema is current.
    books::upgradeSchema(session_.UniDBConnection1());
    enterSession();
    platform::db::recomputeIndexStatisticsIfGrown(session_.UniDBConnection1(), QStringLiteral("Buchung"));
    // Every false return here leaves the undoing of the opening to the guard in openDatabase.
    if (!readSettings())
        return false;
    books::ContoCollectionLoader& loader = session_.ContoLoader();
    if (!loader.LoadInCS() || !loader.LoadInEroeffnungList())
        return false;
    // An empty or blank ESR_Code finds no profile and leaves ESRObject empty.
    state.ESRObject = findEsrProfile(session_.UniDBConnection1(), state.ESR_Code);
    shell_.applyOpenedState(state);

    // One date serves both VAT activation and dunning, so both judge what is due against the same
    // day.
    const QDate today = session_.clock().today();
    activateNewVatRates(session_.DataModule1(), session_.prompts(), state.Kontenplan_ID, today);
    shell_.setStatusText(OpenStatusText);
    const QByteArray icon = dunningIcon();
    // Without the icon, neither side is dunned. An unreadable file has already shown its message;
    // an empty file skips dunning without one.
    if (!icon.isEmpty()) {
        // Debtors are dunned first, then creditors, with the same day count and icon for both.
        for (books::AccountKind side : {books::AccountKind::Debtor, books::AccountKind::Creditor}) {
            partners::escalateDunning(session_.UniDBConnection1(), *session_.ContoCollection(), session_.prompts(), side, today,
                            state.Glob2Mahntage, icon);
        }
    }
    shell_.restoreGridLayouts();
    return true;
}

// Back to the state before the opening: no collection, no connection, the shell as it was. A
// connection that fails to detach is detached all the same; its error is shown.
void BookkeepingLifecycle::abandonOpening(const QString& captionBefore)
{
    books::BookkeepingState& state = session_.State();
    // Cleared first, so no account or ESR profile of the abandoned database outlives the opening.
    session_.ContoCollection().reset();
    state.ESRObject.reset();
    state.BH_Open = false;
    state.BH_Opened = false;
    state.BH_FileName.clear();
    shell_.setCaption(captionBefore);
    shell_.setStatusText(ClosedStatusText);
    shell_.applyClosedState();
    // Must come before the detach: once the connection is closed, leaveSession writes nothing.
    leaveSession();
    try {
        session_.UniDBConnection1().detach();
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
    }
}

bool BookkeepingLifecycle::readSettings()
{
    // An absent settings row refuses the opening; a present row fills the state before any
    // cash-basis defaults are added.
    const auto row = session_.DataModule1().readBuchhaltung();
    if (!row) {
        session_.prompts().message(books::messages::dbErrorWith(QStringLiteral("Die Tabelle Buchhaltung ist leer.")),
                                   platform::MessageKind::Error);
        return false;
    }
    books::readSettingsRow(*row, session_.State());
    if (books::needsCashBasisDefaults(*row, session_.State()))
        fillCashBasisDefaults(*row);
    return true;
}

// Cash basis without its interim accounts: the missing ones come from the chart template.
void BookkeepingLifecycle::fillCashBasisDefaults(books::BuchhaltungRow row)
{
    books::BookkeepingState& state = session_.State();
    platform::db::Statement qryGetIstDatas(session_.UniDBConnection1(), QStringLiteral(
        "Select ErtragIstVKonto_Nr, ErtragIstVKonto, UStIstVKonto_Nr, UStIstVKonto from KontenPlan\n"
        "where KontenPlan_ID = :K"));
    // The template is the KontenPlan row of the bookkeeping's chart type; without one, neither the
    // table nor the state changes.
    qryGetIstDatas.setInt(QStringLiteral("K"), books::toDatabase(state.Kontenplan_ID)).execute();
    if (!qryGetIstDatas.next())
        return;
    // Fills only the fields the row lacks, and only from template columns that are not null; a
    // field already set is never overwritten. Example: a row that has ErtragIstVKonto_Nr but no
    // name takes only the name from column 1.
    const auto fill = [&](std::optional<int>& number, std::optional<QString>& name, int numberColumn, int nameColumn) {
        if (!number && !qryGetIstDatas.isNull(numberColumn))
            number = static_cast<int>(qryGetIstDatas.getInt(numberColumn));
        if (!name && !qryGetIstDatas.isNull(nameColumn))
            name = qryGetIstDatas.getString(nameColumn);
    };
    fill(row.ErtragIstVKonto_Nr, row.ErtragIstVKonto, 0, 1);
    fill(row.UStIstVKonto_Nr, row.UStIstVKonto, 2, 3);
    // Closed before the data module writes the row back over the same connection.
    qryGetIstDatas.close();
    // The row is a copy, so the filled values reach the table only through this update and the
    // state only through the lines below.
    session_.DataModule1().updateBuchhaltung(row);
    // A field the template could not fill either stays 0 or stays empty in the state.
    state.ErtragIstVKonto_Nr = row.ErtragIstVKonto_Nr.value_or(0);
    state.ErtragIstVKonto = row.ErtragIstVKonto.value_or(QString());
    state.UStIstVKonto_Nr = row.UStIstVKonto_Nr.value_or(0);
    state.UStIstVKonto = row.UStIstVKonto.value_or(QString());
}

QByteArray BookkeepingLifecycle::dunningIcon()
{
    // The icon file of the OpenItemState M state is looked up in the program folder.
    QFile file(session_.programFolder().filePath(books::iconFileOf(books::OpenItemState::M)));
    if (!file.open(QIODevice::ReadOnly)) {
        session_.prompts().message(QStringLiteral("Die Datei %1 kann nicht gelesen werden; es wird nicht gemahnt.")
                                       .arg(file.fileName()),
                                   platform::MessageKind::Error);
        return {};
    }
    return file.readAll();
}

void BookkeepingLifecycle::writeBackTexts()
{
    const books::BookkeepingState& state = session_.State();
    // Six dunning levels; each level's text is copied in level order for the write-back.
    std::array<std::optional<QString>, 6> texts;
    for (std::size_t level = 0; level < texts.size(); ++level)
        texts[level] = state.MahnungsText[level].Text;
    session_.DataModule1().writeBuchhaltungTexts(state.RechnungsText, texts);
}

bool BookkeepingLifecycle::sbCloseClick()
{
    shell_.setCaption(ClosedCaption);
    shell_.setStatusText(ClosedStatusText);
    if (session_.State().BH_Opened) {
        try {
            // Over a closed connection nothing is written and closing goes straight to release.
            if (session_.UniDBConnection1().isConnected()) {
                session_.DataModule1().UpdateSaldoPM();
                writeBackTexts();
            }
        } catch (const platform::db::DbError& error) {
            session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
            // Any other error leaves the bookkeeping open and returns false; a lost connection
            // falls through to release, because nothing more can be written.
            if (!platform::db::isConnectionLost(error))
                return false;
        }
    }
    release();
    return true;
}

void BookkeepingLifecycle::dropLostBookkeeping()
{
    shell_.setCaption(ClosedCaption);
    shell_.setStatusText(ClosedStatusText);
    release();
}

bool BookkeepingLifecycle::reopenAfterLostConnection()
{
    // Copied first: openDatabase writes BH_FileName and, if the opening fails, clears it, so the
    // name must not be read from the state by reference.
    const QString database = session_.State().BH_FileName;
    dropLostBookkeeping();
    return openDatabase(database);
}

void BookkeepingLifecycle::release()
{
    books::BookkeepingState& state = session_.State();
    // Only an open bookkeeping has collections and connections to give up; the flags and shell
    // below are reset either way.
    if (state.BH_Opened) {
        session_.ContoCollection().reset();
        state.ESRObject.reset();
        shell_.closeWorkingWindows();
        leaveSession();
        // Both connections are detached; an error from one that is still reachable propagates, and
        // one from a lost connection is ignored.
        for (platform::db::Connection* connection : {&session_.UniDBConnection1(), &session_.UniDBConnection2()}) {
            try {
                connection->detach();
            } catch (const platform::db::DbError& error) {
                // Over a connection that is gone detaching can only fail; it is detached all the same.
                if (!platform::db::isConnectionLost(error))
                    throw;
            }
        }
    }
    state.BH_New = false;
    state.BH_Open = false;
    state.BH_Opened = false;
    state.BH_NewPeriod = false;
    shell_.applyClosedState();
    session_.programFolder().restoreCurrentDirectory();
}

}  // namespace app
