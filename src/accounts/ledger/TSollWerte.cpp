/*
 * Holds the state of the budget target dialog, working on the `BudgetAccount` and `BudgetStore` it
 * shares with the ledger. `FormShow` clears the year and the months and marks the dialog unsaved.
 * "Speichern" validates and saves, and the development button copies developed months into the
 * edits. `EExit` tells the ledger afterwards whether to mark the account as budgeted.
 */
#include "accounts/ledger/TSollWerte.h"

#include "accounts/ledger/BudgetStore.h"
#include "accounts/ledger/TEntwicklung.h"

#include "books/Context.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QRegularExpression>

namespace accounts {

TSollWerte::TSollWerte(books::Context& context, BudgetStore& store, BudgetAccount& account, TEntwicklung& entwicklung)
    : context_(context)
    , store_(store)
    , account_(account)
    , entwicklung_(entwicklung)
{
}

void TSollWerte::FormShow()
{
    EExit = true;
    Closed = false;
    cxTextEdit1.clear();
    for (platform::AmountEdit& month : Months)
        month.setValue(platform::Money());
}

void TSollWerte::cxButton1Click()
{
    // Only a four-digit year gives the evaluation its month ends.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString jahr = cxTextEdit1.trimmed();
    // After trimming, "2024" and " 2024 " pass, while "24" or "2024a" are refused.
    if (!fourDigits.match(jahr).hasMatch()) {
        context_.prompts().message(YearMessage, platform::MessageKind::Warning);
        return;
    }
    MonthValues targets;
    for (std::size_t m = 0; m < Months.size(); ++m) {
        // One invalid month stops the save before anything is written, and the targets keep
        // January-first order.
        if (!Months[m].isValid()) {
            context_.prompts().message(platform::AmountEdit::InvalidMessage, platform::MessageKind::Warning);
            return;
        }
        targets[m] = Months[m].Value();
    }
    store_.saveTargets(account_.AktKonto_Nr, account_.AktKonto_Name, jahr, targets);
    // `EExit` turns false only here, after a successful save.
    EExit = false;
    Closed = true;
}

void TSollWerte::cxButton2Click()
{
    Closed = true;
}

void TSollWerte::cxButton3Click()
{
    context_.dialogs().showModal(entwicklung_);
    // A cancelled or unconfirmed development leaves the months as they were typed.
    if (!entwicklung_.Confirmed)
        return;
    for (std::size_t m = 0; m < Months.size(); ++m)
        Months[m].setValue(entwicklung_.MonthSollWerte[m]);
}

}  // namespace accounts
