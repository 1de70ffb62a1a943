#pragma once

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/HoldingPrompts.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <memory>

namespace books {

// What the logic classes of the subsystems may reach: the program folder, the clock, the
// prompts, the two connections, the open bookkeeping's state, data module and account
// collection, the modal dialogs, and the notice that the books changed. A logic class takes this
// (or less), never the session; the session is one, and tests make a fresh one.
class Context {
public:
    Context(platform::ProgramFolder programFolder, platform::Prompts& prompts, std::unique_ptr<platform::Clock> clock);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    const platform::ProgramFolder& programFolder() const { return programFolder_; }
    platform::Prompts& prompts() { return prompts_; }
    // The same prompts, for a run that holds its messages back (`platform::HeldMessages`).
    platform::HoldingPrompts& holdingPrompts() { return prompts_; }
    const platform::Clock& clock() const { return *clock_; }

    // The connection that holds the open bookkeeping for the whole program.
    platform::db::Connection& UniDBConnection1() { return connection1_; }
    // The second connection, for work across two databases (new period, prior year, table import).
    platform::db::Connection& UniDBConnection2() { return connection2_; }

    // The state of the open bookkeeping.
    BookkeepingState& State() { return state_; }
    const BookkeepingState& State() const { return state_; }
    // The shared statements and table access of the open bookkeeping.
    TDataModule1& DataModule1() { return dataModule_; }
    // The account collection of the open bookkeeping; empty while none is open.
    std::unique_ptr<TContoCollection>& ContoCollection() { return contoCollection_; }
    ContoCollectionLoader& ContoLoader() { return contoLoader_; }

    // How each window is shown modally (widgets in the program, a scripted user in tests).
    platform::ModalDialogs& dialogs() { return dialogs_; }
    // Writers report here what they changed, after their commit.
    BooksChanged& booksChanged() { return booksChanged_; }
    // The report engine: datasets by user name, report components, load-and-show, designer.
    platform::report::ReportEngine& Reports() { return reports_; }

private:
    platform::ProgramFolder programFolder_;
    platform::HoldingPrompts prompts_;
    std::unique_ptr<platform::Clock> clock_;
    platform::db::Connection connection1_;
    platform::db::Connection connection2_;
    BookkeepingState state_;
    TDataModule1 dataModule_;
    std::unique_ptr<TContoCollection> contoCollection_;
    ContoCollectionLoader contoLoader_;
    platform::ModalDialogs dialogs_;
    BooksChanged booksChanged_;
    platform::report::ReportEngine reports_;
    int balanceListener_ = 0;
};

}  // namespace books
