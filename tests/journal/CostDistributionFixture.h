#pragma once

#include "CostBook.h"

#include "books/datamodule/CBuchungRow.h"
#include "platform/core/Money.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// The cost book for the distribution tests: the cost tables' invariants hold and nothing was said
// or asked unexpectedly after every test.
template <class Book>
class CostDistributionOn : public CostBookOn<Book>, public testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(this->costViolations(), QStringList());
        EXPECT_EQ(this->prompts().unexpected(), QStringList());
        EXPECT_EQ(this->prompts().messages(), QStringList());
    }
    const books::CBuchungRow& lastRow() { return this->stapel().PendingRows.back(); }
    platform::Money header(int kBuchungNr)
    {
        return this->amount(QStringLiteral("select GesamtBetrag from KostenBuchung where KBuchung_Nr = %1").arg(kBuchungNr));
    }
    platform::Money postings(int kBuchungNr, int kostenStNr)
    {
        return this->amount(QStringLiteral("select sum(Betrag) from Kosten_ST_Positionen where KBuchung_Nr = %1 and Kosten_ST_Nr = %2")
                          .arg(kBuchungNr)
                          .arg(kostenStNr));
    }
    int tableRows(const char* table) { return this->rows(table); }
};

}  // namespace testsupport
