/*
 * Holds the reconciliation account picker, its sum and a reset button, bound to a Reconciliation
 * through a FormBinder. Picking an account, leaving the sum field and Reset each go through the
 * runner, which shows the whole window again. The picker also refuses a typed account for which
 * the logic gives a reason, and shows that reason as a warning at the picker.
 */
#include "journal/ui/ReconciliationBox.h"

#include "posting/Poster.h"

#include "journal/reconciliation/Reconciliation.h"

#include "platform/ui/DialogButtons.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace journal {

using platform::named;

ReconciliationBox::ReconciliationBox(Reconciliation& reconciliation, platform::Prompts& prompts, Runner run,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Abstimmkonto"), parent)
    , reconciliation_(reconciliation)
    , run_(std::move(run))
    , binder_(this)
{
    setObjectName(QStringLiteral("Abstimmkonto"));
    binder_.tellThrough(prompts);
    auto* layout = new QFormLayout(this);
    cbAbstimmkonto_ = named(binder_.picker(reconciliation_.cbAbstimmkonto), "cbAbstimmkonto");
    cbAbstimmkonto_->nameUnknown(posting::UnknownAccountText);
    cbAbstimmkonto_->setMinimumWidth(220);
    // The first callback asks the logic why a typed text is left out; the second shows that reason
    // as a warning attached to the picker.
    cbAbstimmkonto_->refuseLeftOut([this](const QString& typed) { return reconciliation_.leftOutReason(typed); },
                                   [this, &prompts](const QString& reason) {
                                       prompts.messageAbout(cbAbstimmkonto_, reason, platform::MessageKind::Warning);
                                   });
    // The picked account runs its handler through the binder; the window shows the result.
    connect(cbAbstimmkonto_, qOverload<int>(&QComboBox::activated), this, [this] { run_([] {}); });
    ceAbstimmSumme_ = named(
        binder_.amountEdit(reconciliation_.ceAbstimmSumme, [this] { run_([this] { reconciliation_.ceAbstimmSummeExit(); }); }),
        "ceAbstimmSumme");
    auto* bReset = named(platform::plainButton(QStringLiteral("Reset"), this), "bReset");
    connect(bReset, &QPushButton::clicked, this, [this] { run_([this] { reconciliation_.bResetClick(); }); });
    layout->addRow(cbAbstimmkonto_);
    layout->addRow(QStringLiteral("Abstimmsumme"), ceAbstimmSumme_);
    layout->addRow(bReset);
}

void ReconciliationBox::refresh()
{
    binder_.refresh();
    // The account's label is read from its start.
    if (auto* edit = cbAbstimmkonto_->lineEdit())
        edit->setCursorPosition(0);
}

// Tab order within the box: account, then sum; Reset is not part of it.
std::vector<QWidget*> ReconciliationBox::tabChain() const
{
    return {cbAbstimmkonto_, ceAbstimmSumme_};
}

void ReconciliationBox::focusAccount()
{
    cbAbstimmkonto_->setFocus();
}

}  // namespace journal
