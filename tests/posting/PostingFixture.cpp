/*
 * Defines the fixture's checks: the destructor fails the test on any unexpected prompt,
 * expectBooksBalance reports every book-invariant violation, and expectRolledBack checks that a
 * database error left the journal and all balances as they were.
 */
#include "PostingFixture.h"

#include "books/Messages.h"

namespace postingtest {

PostingFixture::~PostingFixture()
{
    EXPECT_TRUE(prompts.unexpected().isEmpty()) << prompts.unexpected().join(QLatin1Char('\n')).toStdString();
}

void PostingFixture::expectBooksBalance()
{
    const QStringList violations = bookViolations();
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

void PostingFixture::expectRolledBack(const posting::PostingOutcome& outcome, int journalBefore, Money totalBefore)
{
    EXPECT_EQ(outcome.result, posting::PostingResult::DatabaseError);
    EXPECT_EQ(prompts.messages(), QStringList{books::messages::kDbErrorRollback});
    prompts.clearMessages();
    EXPECT_EQ(rows("Buchung"), journalBefore);
    EXPECT_EQ(balanceTotal(), totalBefore);
    expectBooksBalance();
}

}  // namespace postingtest
