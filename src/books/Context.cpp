#include "books/Context.h"

namespace books {

Context::Context(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                 std::unique_ptr<platform::Clock> clock)
    : programFolder_(std::move(programFolder))
    , prompts_(prompts)
    , clock_(std::move(clock))
    , dataModule_(connection1_, connection2_)
    , contoLoader_(dataModule_, prompts_, contoCollection_)
    , reports_(programFolder_, dialogs_, prompts_, *clock_)
{
    dataModule_.Reports().registerDataSets(reports_.DataSets());
    reports_.component(QStringLiteral("BilanzOneFilterReport")).BuiltInLayout = &ReportTables::bilanzOneFilterLayout;
    // The collection shows the balances as the last commit left them.
    balanceListener_ = booksChanged_.listen([this](const BooksChange& change) {
        contoLoader_.refreshBalances(change);
    });
}

Context::~Context()
{
    booksChanged_.forget(balanceListener_);
}

}  // namespace books
