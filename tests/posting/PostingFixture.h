#pragma once

#include "FixtureBookkeeping.h"

#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace postingtest {

// Constructed before the bookkeeping that keeps a reference to it.
struct ScriptedPromptsHolder {
    platform::ScriptedPrompts prompts;
};

// A test on the fixture bookkeeping, with the scripted prompts and the check of the books.
class PostingFixture : public testing::Test, public ScriptedPromptsHolder, public FixtureBookkeeping {
public:
    PostingFixture();
    ~PostingFixture() override;

    // After every posting: the ledger rows of each account add up to its balance (base and
    // foreign), debits equal credits over the chart accounts, and each partner's own account
    // equals what its bookings moved on the collective account.
    void expectBooksBalance();
};

}  // namespace postingtest
