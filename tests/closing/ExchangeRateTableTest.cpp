/*
 * Tests the exchange rate table page: what insertRow and postRow refuse and with which message,
 * how accepted rows are normalised and stored, that delete asks first, and that editClick reads
 * the table again. stored reads through a second KursTablePage on the same session, so checks see
 * what was written rather than the first page's own Course.
 */
#include "RevaluationFixture.h"

#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using closing::KursTablePage;
using closing::WechselkursRow;
using testsupport::m;

namespace {

const QString EUR = QStringLiteral("EUR");
const QString CHF = QStringLiteral("CHF");
const QString USD = QStringLiteral("USD");

class ExchangeRateTableTest : public ::testing::Test {
protected:
    closingtest::RevaluationBook book{false};
    KursTablePage& page() { return book.rates().KursTable(); }

    // The table as another user's page reads it.
    std::vector<WechselkursRow> stored()
    {
        // A fresh page each call; reading must succeed for the result to be meaningful.
        KursTablePage other(book.session());
        EXPECT_TRUE(other.readCourse());
        return other.Course;
    }
};

TEST_F(ExchangeRateTableTest, RefusesWhatWouldValueAccountsWrongly)
{
    // Leaves exactly one stored pair, EUR to CHF, for the duplicate cases to collide with.
    book.setRates({{EUR, CHF, {}, 1.08}});
    ASSERT_TRUE(page().readCourse());
    struct Case {
        const char* name;
        WechselkursRow row;
        QString message;
    };
    // Missing or equal codes and a zero, negative or NaN rate give kZweiWaehrungenText; an
    // infinite, tiny or huge rate gives kKursBereichText. "usd " equals USD and "eur" equals EUR,
    // so codes are compared trimmed and case-insensitive, and the reversed pair CHF to EUR counts
    // as stored too.
    const Case cases[] = {
        {"no_source", {QStringLiteral("  "), CHF, {}, 1.0}, closing::kZweiWaehrungenText},
        {"no_target", {USD, {}, {}, 1.0}, closing::kZweiWaehrungenText},
        {"same_codes", {QStringLiteral("usd "), USD, {}, 1.0}, closing::kZweiWaehrungenText},
        {"rate_zero", {USD, CHF, {}, 0.0}, closing::kZweiWaehrungenText},
        {"rate_negative", {USD, CHF, {}, -0.9}, closing::kZweiWaehrungenText},
        {"rate_not_a_number", {USD, CHF, {}, std::nan("")}, closing::kZweiWaehrungenText},
        {"rate_infinite", {USD, CHF, {}, HUGE_VAL}, closing::kKursBereichText},
        {"rate_below_the_table", {USD, CHF, {}, 1e-300}, closing::kKursBereichText},
        {"rate_above_the_table", {USD, CHF, {}, 100000001.0}, closing::kKursBereichText},
        {"pair_stored", {QStringLiteral("eur"), CHF, {}, 1.1}, closing::kPaarVorhandenText},
        {"pair_stored_reversed", {CHF, EUR, {}, 0.9}, closing::kPaarVorhandenText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.prompts().clearMessages();
        EXPECT_FALSE(page().insertRow(c.row));
        EXPECT_EQ(book.prompts().messages(), QStringList{c.message});
        // After every refusal the stored table is still the single EUR to CHF row.
        EXPECT_EQ(stored(), (std::vector<WechselkursRow>{{EUR, CHF, {}, 1.08}}));
    }
    // Editing a row into a pair another row holds is refused too.
    ASSERT_TRUE(page().insertRow({USD, CHF, {}, 0.9}));
    book.prompts().clearMessages();
    EXPECT_FALSE(page().postRow(1, {CHF, EUR, {}, 0.9}));
    EXPECT_EQ(book.prompts().messages(), QStringList{closing::kPaarVorhandenText});
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ExchangeRateTableTest, InsertsEditsAndDeletes)
{
    // Codes are stored trimmed and in capitals; the new row gets the focus.
    ASSERT_TRUE(page().insertRow({QStringLiteral(" usd"), QStringLiteral("chf "), QStringLiteral("Dollar"), 0.91234567}));
    EXPECT_EQ(stored(), (std::vector<WechselkursRow>{{EUR, CHF, QStringLiteral("Euro"), 1.08},
                                                     {USD, CHF, QStringLiteral("Dollar"), 0.91234567}}));
    EXPECT_EQ(page().FocusedRow, 1);

    // The edited rate is the one the engine converts at next.
    ASSERT_TRUE(page().postRow(0, {EUR, CHF, QStringLiteral("Euro"), 1.10}));
    book.poster().start();
    book.bookForeign(1025, 1020, "100.00");
    EXPECT_EQ(book.saldo(1025), m("110.00"));

    // Delete asks first; "Nein" keeps the rate, "Ja" removes the one focused when pressed.
    page().FocusedRow = 1;
    book.prompts().expectQuestion(false, QStringLiteral("Datensatz löschen?"));
    EXPECT_FALSE(page().Navigator.click());
    EXPECT_EQ(stored().size(), 2u);
    book.prompts().expectQuestion(true, QStringLiteral("Datensatz löschen?"));
    EXPECT_TRUE(page().Navigator.click());
    EXPECT_EQ(stored(), (std::vector<WechselkursRow>{{EUR, CHF, QStringLiteral("Euro"), 1.10}}));
    // After the delete the page's own Course is read again and matches the table.
    EXPECT_EQ(page().Course, stored());
    EXPECT_TRUE(book.prompts().unexpected().isEmpty());

    // The edit button reads the table again and stays on the focused pair.
    book.setRates({{EUR, CHF, {}, 1.2}, {USD, CHF, {}, 0.8}});
    page().FocusedRow = 0;
    page().editClick();
    EXPECT_EQ(page().Course.size(), 2u);
    EXPECT_EQ(page().Course[0].AktuellerWechselKurs, 1.2);
    EXPECT_EQ(page().FocusedRow, 0);
}

}  // namespace
