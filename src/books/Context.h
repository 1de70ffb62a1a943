#pragma once

#include <memory>

namespace platform {
class Clock;
class HoldingPrompts;
class ModalDialogs;
class ProgramFolder;
class Prompts;
}
namespace platform::db {
class Connection;
}
namespace platform::report {
class ReportEngine;
}

namespace books {

struct BookkeepingState;
class BooksChanged;
class ContoCollectionLoader;
class TContoCollection;
class TDataModule1;

// What the logic classes of the subsystems may reach: the program folder, the clock, the
// prompts, the two connections, the open bookkeeping's state, data module and account
// collection, the modal dialogs, and the notice that the books changed. A logic class takes this
// (or less), never the session; the session is one, and tests make a fresh one.
//
// Only declared here, so that a change to a store or the report engine recompiles only the files
// that use it: a caller includes the header of each part it reaches.
class Context {
public:
    Context(platform::ProgramFolder programFolder, platform::Prompts& prompts, std::unique_ptr<platform::Clock> clock);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    const platform::ProgramFolder& programFolder() const;
    platform::Prompts& prompts();
    // The same prompts, for a run that holds its messages back (`platform::HeldMessages`).
    platform::HoldingPrompts& holdingPrompts();
    const platform::Clock& clock() const;

    // The connection that holds the open bookkeeping for the whole program.
    platform::db::Connection& UniDBConnection1();
    // The second connection, for work across two databases (new period, prior year, table import).
    platform::db::Connection& UniDBConnection2();

    // The state of the open bookkeeping.
    BookkeepingState& State();
    const BookkeepingState& State() const;
    // The shared statements and table access of the open bookkeeping.
    TDataModule1& DataModule1();
    // The account collection of the open bookkeeping; empty while none is open.
    std::unique_ptr<TContoCollection>& ContoCollection();
    ContoCollectionLoader& ContoLoader();

    // How each window is shown modally (widgets in the program, a scripted user in tests).
    platform::ModalDialogs& dialogs();
    // Writers report here what they changed, after their commit.
    BooksChanged& booksChanged();
    // The report engine: datasets by user name, report components, load-and-show, designer.
    platform::report::ReportEngine& Reports();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    int balanceListener_ = 0;
};

}  // namespace books
