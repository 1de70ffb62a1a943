#pragma once

#include "support/PostingBookkeeping.h"

#include "books/Messages.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace postingtest {

using platform::Money;
using testsupport::m;

// A test on a posting bookkeeping of the test support (`testsupport::PostingBookkeeping`, or the
// same over the program's session), with its scripted prompts and the check of the books.
template <class Book>
class PostingFixtureOn : public testing::Test, public Book {
public:
    PostingFixtureOn() = default;
    explicit PostingFixtureOn(const books::BuchhaltungRow& settings) : Book(settings) {}
    ~PostingFixtureOn() override
    {
        EXPECT_TRUE(prompts.unexpected().isEmpty()) << prompts.unexpected().join(QLatin1Char('\n')).toStdString();
    }

    // After every posting: the book invariants hold (see testsupport::BookInvariants).
    void expectBooksBalance()
    {
        const QStringList violations = this->bookViolations();
        EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
    }
    // A booking that met a database error: the German message, and neither a journal row nor a
    // balance of it stays (`journalBefore` rows and `totalBefore` of all balances before it).
    void expectRolledBack(const posting::PostingOutcome& outcome, int journalBefore, Money totalBefore)
    {
        EXPECT_EQ(outcome.result, posting::PostingResult::DatabaseError);
        EXPECT_EQ(prompts.messages(), QStringList{books::messages::kDbErrorRollback});
        prompts.clearMessages();
        EXPECT_EQ(this->rows("Buchung"), journalBefore);
        EXPECT_EQ(this->balanceTotal(), totalBefore);
        expectBooksBalance();
    }

    platform::ScriptedPrompts& prompts = Book::prompts();
};

using PostingFixture = PostingFixtureOn<testsupport::PostingBookkeeping>;

}  // namespace postingtest
