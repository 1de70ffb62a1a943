/*
 * Gives tests a statements book and runER, which drives the income statement query like a user: it
 * clears BWA, shows the form, sets month, year and whole-period choice, then runs it.
 */
#pragma once

#include "StatementsFixture.h"

#include <gtest/gtest.h>

#include <QString>

namespace closingtest {

// The statements' book with the income query run by hand.
template <class Book>
class StatementsFixtureOn : public ::testing::Test {
protected:
    Book book;

    const closing::FigureRow& row(int kontoNr) { return book.row(kontoNr); }
    platform::Money pageSum(closing::StatementPage page, platform::Money closing::FigureRow::*column) { return book.pageSum(page, column); }
    void runER(int month, const QString& year = QStringLiteral("2025"), bool whole = false)
    {
        auto& query = book.statements().ERQuery();
        query.BWA = false;
        query.FormShow();
        // The radio group counts from zero, so runER(3) selects index 2.
        query.cxRadioGroup1 = month - 1;
        query.Year.cbJahr = year;
        query.cGesamtPeriode = whole;
        // The click handler runs only after the flag is set, so the form sees the whole-period
        // choice before the query runs.
        query.cGesamtPeriodeClick();
        query.cxButton1Click();
    }
};

}  // namespace closingtest
