#pragma once

#include "books/datamodule/CBuchungRow.h"
#include "platform/core/Money.h"

#include <vector>

namespace journal {

// Whether an account grows by its debits (assets, expense, debtors) or by its credits
// (liabilities, revenue, creditors).
enum class AccountNature { Debit, Credit };

// The movement of the reconciliation account over the pending rows between the start row and the
// selected row, matched by account number and taken by `CBuchung_Nr` whatever order the grid
// shows. At or after the start row it counts the rows from the start row through the selected
// one; before it, the rows from the selected one up to the start row with the opposite sign, so
// that the start amount moves back. A debit of a debit-natured account adds.
//
//     rows 8 (bank debit 30.00), 9 (bank credit 20.00), 10 (bank debit 200.00), 11 (bank credit 50.00)
//     ReconciliationMovement(rows, 1020, Debit, 10, 11) == 150.00
//     ReconciliationMovement(rows, 1020, Debit, 10, 8)  == -10.00
platform::Money ReconciliationMovement(const std::vector<books::CBuchungRow>& rows, int kontoNr, AccountNature nature,
                                       int startNr, int selectedNr);

}  // namespace journal
