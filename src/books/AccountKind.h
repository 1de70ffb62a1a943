#pragma once

namespace books {

// What an account of the collection is. Debtors and creditors are partners: each has a personal
// account under its own number, while a collective account stands for it on the general ledger.
enum class AccountKind {
    Ledger,     // a chart account of classes 1 to 4
    Debtor,
    Creditor,
    Opening,    // an opening-balance account of class 5
};

}  // namespace books
