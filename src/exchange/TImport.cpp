/*
 * Copies one table from a source bookkeeping into the open one. cxButton1Click asks for the file,
 * attaches it on the second connection with the login's parameters and checks it with
 * refusalOfSource before enabling the table and mode choices. cxButton2Click then copies the
 * chosen table in one transaction on the first connection, with a progress run. After that it
 * recomputes the index statistics, reloads the affected lists and reports the change. A failed
 * copy shows a message that names the unchanged table, and cxButton3Click detaches the source.
 */
#include "exchange/TImport.h"

#include "exchange/DatabaseFileHolds.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/tablecopy/TableCopier.h"
#include "books/tablecopy/TableKeys.h"
#include "platform/core/MoneyError.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {
namespace {


const QString kNoTable = QStringLiteral("Bitte wählen Sie eine Tabelle aus!");
const QString kDone = QStringLiteral("Import erfolgreich abgeschlossen!");
const QString kNotFirebird = QStringLiteral("Import-DB muss eine Firebird DB sein!");
const QString kOwnFile = QStringLiteral("Die Import-DB darf nicht die geöffnete Buchhaltung sein!");
const QString kNoBookkeeping = QStringLiteral("Die Import-DB ist keine Buchhaltung!");
const QString kOtherChart = QStringLiteral("Die Import-DB hat einen anderen Kontenplan als die geöffnete Buchhaltung!");

QString replaceQuestion(const QString& table)
{
    return QStringLiteral("Alle Zeilen der Tabelle %1 werden ersetzt. Fortfahren?").arg(table);
}

QString aborted(const QString& table, const QString& cause)
{
    return QStringLiteral("Der Import wurde abgebrochen, die Tabelle %1 ist unverändert:\n%2").arg(table, cause);
}


}  // namespace

TImport::TImport(books::Context& context, platform::Progress& progress)
    : context_(context)
    , progress_(progress)
{
    // The offered list does not depend on the source, so it is filled once here rather than in
    // FormShow.
    cxComboBox1Items = importTables();
}

const QStringList& TImport::importTables()
{
    return books::importableTables();
}

void TImport::FormShow()
{
    cxRadioGroup1 = 0;
    cxLabel2.clear();
    // The choices stay disabled until a source has been opened and accepted.
    disableChoice();
}

void TImport::disableChoice()
{
    cxComboBox1.clear();
    cxComboBox1Enabled = false;
    cxRadioGroup1Enabled = false;
    cxButton2Enabled = false;
}

void TImport::detachSource()
{
    platform::db::Connection& source = context_.UniDBConnection2();
    if (source.isConnected())
        source.detach();
}

void TImport::cxButton1Click()
{
    const std::optional<QString> file =
        context_.prompts().openFile(OpenCaption, context_.programFolder().filePath(QStringLiteral("DB")), FileFilter);
    if (!file)
        return;
    cxLabel2 = QDir::toNativeSeparators(*file);
    // A new file first clears and disables the old choice and drops any earlier source, so a
    // refused file leaves nothing attached and nothing to import.
    disableChoice();
    detachSource();
    // This check runs before attaching, so the open bookkeeping is never attached a second time as
    // its own source.
    if (context_.State().BH_Opened && isSameFile(*file, context_.State().BH_FileName)) {
        context_.prompts().message(kOwnFile, platform::MessageKind::Warning);
        return;
    }
    // The login's user and password, on the embedded engine also in multi-user mode: the source is
    // a file of this computer.
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.database = *file;
    // forcedWrites is left unset for the source instead of being copied from the login's
    // parameters.
    params.forcedWrites.reset();
    try {
        context_.UniDBConnection2().attach(params);
    } catch (const platform::db::DbError& error) {
        // Any other failure (held elsewhere, no access, wrong password) says what it is.
        context_.prompts().message(isNoDatabase(error) ? kNotFirebird : books::messages::dbErrorWith(error),
                                   platform::MessageKind::Error);
        return;
    }
    const QString refusal = refusalOfSource();
    if (!refusal.isEmpty()) {
        detachSource();
        context_.prompts().message(refusal, platform::MessageKind::Warning);
        return;
    }
    cxComboBox1Enabled = true;
    cxRadioGroup1Enabled = true;
}

QString TImport::refusalOfSource()
{
    try {
        platform::db::Statement settings(context_.UniDBConnection2(),
                                         QStringLiteral("select KontenPlan_ID from Buchhaltung"));
        settings.execute();
        const platform::db::ClosingRows closing(settings);
        // No row or a null chart means the source is no bookkeeping; a second row also refuses, so
        // only exactly one settings row is accepted.
        if (!settings.next() || settings.isNull(0))
            return kNoBookkeeping;
        const std::int64_t chart = settings.getInt(0);
        if (settings.next())
            return kNoBookkeeping;
        // The source's chart is compared with the open bookkeeping's Kontenplan_ID; for example,
        // source 12 against open 14 gives kOtherChart.
        if (chart != static_cast<int>(context_.State().Kontenplan_ID))
            return kOtherChart;
    } catch (const platform::db::DbError&) {
        // No settings table: some other database.
        return kNoBookkeeping;
    }
    return {};
}

void TImport::cxComboBox1PropertiesCloseUp()
{
    cxButton2Enabled = !cxComboBox1.isEmpty();
}

void TImport::cxButton2Click()
{
    platform::Prompts& prompts = context_.prompts();
    // The table is checked again against the offered list, so a name outside it never reaches
    // TableCopier.
    if (cxComboBox1.isEmpty() || !importTables().contains(cxComboBox1)) {
        prompts.message(kNoTable, platform::MessageKind::Warning);
        return;
    }
    const QString table = cxComboBox1;
    const books::CopyMode mode = cxRadioGroup1 == 0 ? books::CopyMode::Replace : books::CopyMode::Add;
    // Only replacing asks first; adding copies at once.
    if (mode == books::CopyMode::Replace && !prompts.question(replaceQuestion(table)))
        return;
    try {
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        books::TableCopier copier(context_.UniDBConnection2(), context_.UniDBConnection1(), table);
        // checkLayout runs before counting and copying, so a layout mismatch throws TableCopyError
        // before any row is written.
        copier.checkLayout();
        platform::ProgressRun run(progress_, QStringLiteral("Import der Tabelle %1").arg(table), copier.countSourceRows());
        copier.copy(mode, [&run](std::int64_t done, std::int64_t) { run.step(done); });
        // The commit comes only after the whole copy; an exception leaves the guard uncommitted,
        // and the message then says the table is unchanged.
        transaction.commit();
    } catch (const books::TableCopyError& error) {
        prompts.message(aborted(table, error.message()), platform::MessageKind::Error);
        return;
    } catch (const platform::db::DbError& error) {
        prompts.message(aborted(table, platform::db::describeDbError(error)), platform::MessageKind::Error);
        return;
    } catch (const platform::MoneyError&) {
        prompts.message(aborted(table, books::messages::kAmountTooLarge), platform::MessageKind::Error);
        return;
    }
    // The statistics and the reloads run after the commit and outside the try.
    platform::db::recomputeIndexStatistics(context_.UniDBConnection1());
    reloadAfter(table);
    context_.booksChanged().report(books::BooksChange{{}, {table}, {}});
    prompts.message(kDone);
}

void TImport::reloadAfter(const QString& table)
{
    books::ContoCollectionLoader& loader = context_.ContoLoader();
    // Only these four tables have in-memory lists to reload; every other table is only reported.
    if (table == QLatin1String("Konto")) {
        loader.LoadInAktivenList();
        loader.LoadInPassivenList();
        loader.LoadInAufwandList();
        loader.LoadInErtragList();
        loader.LoadInEroeffnungList();
    } else if (table == QLatin1String("Debitoren")) {
        loader.LoadInDebitorenList();
    } else if (table == QLatin1String("Kreditoren")) {
        loader.LoadInKreditorenList();
    } else if (table == QLatin1String("Kosten_ST")) {
        loader.LoadInKSList();
    }
}

void TImport::cxButton3Click()
{
    detachSource();
}

}  // namespace exchange
