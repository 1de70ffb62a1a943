/*
 * Checks that DateText::format writes day.month.year with two-digit day and month even under a US
 * English default locale, and gives an empty text for an invalid date. It checks that parse takes
 * only real calendar dates with a four-digit year. It checks that parseTyped also accepts a
 * two-digit year, read as a year of the 2000s.
 */
#include "platform/core/DateText.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace DateText = platform::DateText;

TEST(DateText, FormatsIndependentOfLocale)
{
    // The default locale is put back at the end. EXPECT_EQ doesn't return on failure, so the
    // restore still runs when a check fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DateText::format(QDate(2026, 3, 5)), "05.03.2026");
    EXPECT_EQ(DateText::format(QDate(2026, 12, 31)), "31.12.2026");
    EXPECT_EQ(DateText::format(QDate()), "");
    QLocale::setDefault(saved);
}

TEST(DateText, ParsesStrictly)
{
    EXPECT_EQ(DateText::parse("05.03.2026"), QDate(2026, 3, 5));
    EXPECT_EQ(DateText::parse("5.3.2026"), QDate(2026, 3, 5));
    EXPECT_EQ(DateText::parse(" 29.02.2024 "), QDate(2024, 2, 29));
    for (const char* bad : {"29.02.2026", "2026-03-05", "05.03.26", "e", "", "aa.bb.cccc", "05.13.2026", "1.1.2026x"})
        EXPECT_FALSE(DateText::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(DateText, ParsesTypedDatesWithAShortYear)
{
    EXPECT_EQ(DateText::parseTyped("25.02.2026"), QDate(2026, 2, 25));
    EXPECT_EQ(DateText::parseTyped("1.3.26"), QDate(2026, 3, 1));
    EXPECT_EQ(DateText::parseTyped("31.12.99"), QDate(2099, 12, 31));
    for (const char* bad : {"1.3.2", "1.3.202", "31.02.26", "..26", "1.3.", ""})
        EXPECT_FALSE(DateText::parseTyped(QString::fromLatin1(bad)).has_value()) << bad;
}
