// Users posting on the same accounts at the same moment through the embedded engine, each on a
// thread with a connection of its own.

#include "ConcurrentPosting.h"

namespace postingtest {
namespace {

class ConcurrentPostingTest : public testing::Test, public testsupport::PostingBookkeeping {};

TEST_F(ConcurrentPostingTest, OppositeBookingsOfTwoUsersDoNotStall)
{
    expectOppositeBookingsDoNotStall(*this, databaseParams(), 1000);
}

TEST_F(ConcurrentPostingTest, FourUsersOnFourSharedAccountsAllPost)
{
    expectFourWritersOnSharedAccountsAllPost(*this, databaseParams(), 500);
}

TEST_F(ConcurrentPostingTest, TwoUsersPayingOneItemSettleItOnce)
{
    expectEachItemPaidTwiceIsSettledOnce(*this, databaseParams(), 20);
}

}  // namespace
}  // namespace postingtest
