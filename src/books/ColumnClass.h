#pragma once

#include <optional>

namespace books {

// The column class of an account (`Spalten_Nr` of `Konto` and of the chart templates). It has one
// meaning everywhere: a debtor's or creditor's personal account is class Personal, in the
// database and in memory alike.
enum class ColumnClass {
    Assets = 1,
    Liabilities = 2,
    Expense = 3,
    Revenue = 4,
    Opening = 5,
    Personal = 6,
};

// The class a stored `Spalten_Nr` names; none for any other number (a placeholder row with 0).
std::optional<ColumnClass> columnClassFromDatabase(int spaltenNr);
constexpr int toDatabase(ColumnClass columnClass) { return static_cast<int>(columnClass); }

// Assets and liabilities: the balance sheet. Expense and revenue: the income statement.
inline bool isBalanceSheet(ColumnClass c) { return c == ColumnClass::Assets || c == ColumnClass::Liabilities; }
inline bool isIncomeStatement(ColumnClass c) { return c == ColumnClass::Expense || c == ColumnClass::Revenue; }

}  // namespace books
