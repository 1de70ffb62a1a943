#pragma once

#include "support/PostingBookkeeping.h"

#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace postingtest {

using platform::Money;
using testsupport::m;

// A test on the posting bookkeeping of the test support, with its scripted prompts and the check
// of the books.
class PostingFixture : public testing::Test, public testsupport::PostingBookkeeping {
public:
    PostingFixture() = default;
    explicit PostingFixture(const books::BuchhaltungRow& settings) : PostingBookkeeping(settings) {}
    ~PostingFixture() override;

    // After every posting: the book invariants hold (see testsupport::BookInvariants).
    void expectBooksBalance();
    // A booking that met a database error: the German message, and neither a journal row nor a
    // balance of it stays (`journalBefore` rows and `totalBefore` of all balances before it).
    void expectRolledBack(const posting::PostingOutcome& outcome, int journalBefore, Money totalBefore);

    platform::ScriptedPrompts& prompts = PostingBookkeeping::prompts();
};

}  // namespace postingtest
