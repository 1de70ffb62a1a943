#pragma once

#include "accounts/ledger/BudgetDevelopment.h"

#include "platform/ui/AmountEdit.h"

#include <array>

namespace books {
class Context;
}

namespace accounts {

class BudgetStore;
class TEntwicklung;

// The account whose budget the ledger's budget buttons work on.
struct BudgetAccount {
    int AktKonto_Nr = 0;
    QString AktKonto_Name;
    QString AktJahr;
};

// "Sollwerte": the year and twelve monthly targets of the budget of `AktKonto_Nr`. It always opens
// empty; "Speichern" replaces the account's budget (one row per account), "Entwicklung Sollwerte"
// fills the months from the development dialog.
class TSollWerte {
public:
    TSollWerte(books::Context& context, BudgetStore& store, BudgetAccount& account, TEntwicklung& entwicklung);

    static inline const QString YearMessage = QStringLiteral("Bitte geben Sie das Jahr an!");

    QString Caption = QStringLiteral("Sollwerte");
    QString cxTextEdit1;  // "Jahr (4st)"
    // The month edits, January first (the window names them cxCurrencyEdit1, 2, 5, 9, 10, 11 for
    // January to June and 3, 4, 12, 8, 7, 6 for July to December).
    std::array<platform::AmountEdit, 12> Months;
    bool EExit = true;  // true while not saved
    bool Closed = false;

    void FormShow();
    void cxButton1Click();  // "Speichern"
    void cxButton2Click();  // "Abbrechen"
    void cxButton3Click();  // "Entwicklung Sollwerte"

private:
    books::Context& context_;
    BudgetStore& store_;
    BudgetAccount& account_;
    TEntwicklung& entwicklung_;
};

}  // namespace accounts
