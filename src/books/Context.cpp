/*
 * Owns every part of the program's context in one Parts object behind a pointer, and hands out
 * references into it that stay valid as long as the Context lives. The constructor registers the
 * data module's datasets with the report engine and sets the built-in layout of one report. It
 * also makes the account collection's loader the first listener for changes, and the destructor
 * removes that listener.
 */
#include "books/Context.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/HoldingPrompts.h"
#include "platform/ui/ModalDialogs.h"

namespace books {

// Members are built in declaration order, not in the order of the initializers. dataModule takes
// both connections, contoLoader takes dataModule, prompts and contoCollection, and reports takes
// dialogs and clock. Each of these must therefore stay declared below the members it uses.
struct Context::Parts {
    Parts(platform::ProgramFolder folder, platform::Prompts& shownPrompts, std::unique_ptr<platform::Clock> theClock)
        : programFolder(std::move(folder))
        , prompts(shownPrompts)
        , clock(std::move(theClock))
        , dataModule(connection1, connection2)
        , contoLoader(dataModule, prompts, contoCollection)
        , reports(programFolder, dialogs, prompts, *clock)
    {
    }

    platform::ProgramFolder programFolder;
    platform::HoldingPrompts prompts;
    std::unique_ptr<platform::Clock> clock;
    platform::db::Connection connection1;
    platform::db::Connection connection2;
    BookkeepingState state;
    TDataModule1 dataModule;
    std::unique_ptr<TContoCollection> contoCollection;
    ContoCollectionLoader contoLoader;
    platform::ModalDialogs dialogs;
    BooksChanged booksChanged;
    platform::report::ReportEngine reports;
};

Context::Context(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                 std::unique_ptr<platform::Clock> clock)
    : parts_(std::make_unique<Parts>(std::move(programFolder), prompts, std::move(clock)))
{
    // The engine finds the data module's datasets by name only after this call, so the call runs
    // here, before any report is used.
    parts_->dataModule.Reports().registerDataSets(parts_->reports.DataSets());
    // The component named BilanzOneFilterReport is given ReportTables::bilanzOneFilterLayout as
    // its built-in layout.
    parts_->reports.component(QStringLiteral("BilanzOneFilterReport")).BuiltInLayout =
        &ReportTables::bilanzOneFilterLayout;
    // The collection shows the balances and the partners as the last commit left them; it
    // listens first, so that every window listening after it finds it so.
    balanceListener_ = parts_->booksChanged.listen([this](const BooksChange& change) {
        // Listeners are called in id order, so the balances and then followChange are done before
        // any later listener sees the change.
        parts_->contoLoader.refreshBalances(change);
        parts_->contoLoader.followChange(change);
    });
}

Context::~Context()
{
    // Removes the listener that captures this, while parts_ still exists. parts_ is destroyed only
    // after this body.
    parts_->booksChanged.forget(balanceListener_);
}

const platform::ProgramFolder& Context::programFolder() const { return parts_->programFolder; }
platform::Prompts& Context::prompts() { return parts_->prompts; }
platform::HoldingPrompts& Context::holdingPrompts() { return parts_->prompts; }
const platform::Clock& Context::clock() const { return *parts_->clock; }
platform::db::Connection& Context::UniDBConnection1() { return parts_->connection1; }
platform::db::Connection& Context::UniDBConnection2() { return parts_->connection2; }
BookkeepingState& Context::State() { return parts_->state; }
const BookkeepingState& Context::State() const { return parts_->state; }
TDataModule1& Context::DataModule1() { return parts_->dataModule; }
std::unique_ptr<TContoCollection>& Context::ContoCollection() { return parts_->contoCollection; }
ContoCollectionLoader& Context::ContoLoader() { return parts_->contoLoader; }
platform::ModalDialogs& Context::dialogs() { return parts_->dialogs; }
BooksChanged& Context::booksChanged() { return parts_->booksChanged; }
platform::report::ReportEngine& Context::Reports() { return parts_->reports; }

}  // namespace books
