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
    ~PostingFixture() override;

    // After every posting: the book invariants hold (see testsupport::BookInvariants).
    void expectBooksBalance();

    platform::ScriptedPrompts& prompts = PostingBookkeeping::prompts();
};

}  // namespace postingtest
