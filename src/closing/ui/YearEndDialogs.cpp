/*
 * Builds the two year-end windows and registers them for the closing. `NewPeriodDialog` shows
 * three account and amount rows and a read-only total, all bound to `TNewPeriod`. It checks each
 * amount through the logic's `cxTextEditNExit` handlers when the amount is left forward.
 * `tabOrder_`, `unchecked_` and an event filter together decide whether a field was left forward.
 * OK calls `cxButton1Click` and closes only when the logic sets `Closed`, and Cancel goes through
 * `reject` to `cxButton2Click`. `NewPhaseDialog` is a form of company, designation and three dates
 * with OK alone, and `bindYearEndDialogs` hands both dialogs and a Qt progress object to the
 * year-end logic.
 */
#include "closing/ui/YearEndDialogs.h"

#include "closing/TNewPeriod.h"
#include "closing/TNewPhase.h"
#include "closing/YearEnd.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/QtProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace closing {

NewPeriodDialog::NewPeriodDialog(TNewPeriod& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TNewPeriod::Caption);
    auto* group = new QGroupBox(TNewPeriod::GroupCaption, this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Konto"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Betrag"), group), 0, 1);
    // Three rows, matching the sizes of `amounts_` and `unchecked_`. Amount names start at 2
    // because `cxCurrencyEdit1` is the total: row 0 gets `cxComboBox1` and `cxCurrencyEdit2`, and
    // row 2 gets `cxComboBox3` and `cxCurrencyEdit4`.
    for (int row = 0; row < 3; ++row) {
        QComboBox* picker = binder_.picker(logic_.picker(row));
        picker->setObjectName(QStringLiteral("cxComboBox%1").arg(row + 1));
        picker->setMinimumWidth(280);
        // The binder's end-of-editing callback for an amount leads to `left(row)`.
        QLineEdit* amount = binder_.amountEdit(logic_.amount(row), [this, row] { left(row); });
        amount->setObjectName(QStringLiteral("cxCurrencyEdit%1").arg(row + 2));
        amount->setAlignment(Qt::AlignRight);
        amounts_[static_cast<std::size_t>(row)] = amount;
        // Catches focus leaving an amount that was not edited, which sends no end-of-editing
        // callback.
        amount->installEventFilter(this);
        grid->addWidget(picker, row + 1, 0);
        grid->addWidget(amount, row + 1, 1);
        // `wentBackFrom` compares positions in this vector, so it must hold the widgets in tab
        // order: picker and amount for each row, then OK and Cancel.
        tabOrder_.push_back(picker);
        tabOrder_.push_back(amount);
    }
    grid->addWidget(new QLabel(QStringLiteral("Totalsumme"), group), 4, 0, Qt::AlignRight);
    total_ = logic_.cxCurrencyEdit1.toDisplayString();
    QLabel* total = binder_.shownText(total_);
    total->setObjectName(QStringLiteral("cxCurrencyEdit1"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(total, 4, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cxButton1"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cxButton2"));
    connect(ok_, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        // While the logic leaves `Closed` false the dialog stays open, and the refresh updates
        // whether OK is enabled.
        if (logic_.Closed)
            accept();
        refresh();
    });
    connect(cancel, &QPushButton::clicked, this, &NewPeriodDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->showMessage(TNewPeriod::StatusText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(status);
    tabOrder_.push_back(ok_);
    tabOrder_.push_back(cancel);
    platform::FormBinder::setTabOrder(tabOrder_);
    refresh();
    // The loop has already pushed six widgets, so the vector is never empty here and focus starts
    // on the first account.
    tabOrder_.front()->setFocus();
}

void NewPeriodDialog::refresh()
{
    binder_.refresh();
    ok_->setEnabled(logic_.cxButton1Enabled);
}

// An amount is checked when it is left forward. Going back to its account or an earlier row
// checks nothing (the amount may still be empty): the amount is checked when it is next left
// forward, and OK checks the whole distribution.
void NewPeriodDialog::left(int row)
{
    // Example: focus moves from row 1's amount (index 3) to its account (index 2); since 2 < 3 the
    // row is only marked. A move to row 2's account (index 4) runs the check.
    if (wentBackFrom(amounts_[static_cast<std::size_t>(row)])) {
        unchecked_[static_cast<std::size_t>(row)] = true;
        return;
    }
    check(row);
}

void NewPeriodDialog::check(int row)
{
    // Clearing the flag first stops the deferred check in `eventFilter` from running the same
    // check again.
    unchecked_[static_cast<std::size_t>(row)] = false;
    if (row == 0)
        logic_.cxTextEdit1Exit();
    else if (row == 1)
        logic_.cxTextEdit2Exit();
    else
        logic_.cxTextEdit3Exit();
    // After the exit handler, the refresh shows the new OK state. When the distribution now allows
    // OK, focus jumps straight to it.
    refresh();
    if (logic_.cxButton1Enabled)
        ok_->setFocus();
}

bool NewPeriodDialog::wentBackFrom(const QWidget* field) const
{
    // A widget outside the tab list maps to `end()`.
    const auto at = [this](const QWidget* widget) { return std::find(tabOrder_.begin(), tabOrder_.end(), widget); };
    const auto now = at(QApplication::focusWidget());
    // A focus widget outside the list, or no focus widget at all, counts as forward, so the amount
    // is checked.
    return now != tabOrder_.end() && now < at(field);
}

bool NewPeriodDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus loss is of interest; every event is still passed on below.
    if (event->type() == QEvent::FocusOut) {
        for (std::size_t row = 0; row < amounts_.size(); ++row) {
            if (watched != amounts_[row] || !unchecked_[row])
                continue;
            // Left unchanged, a field reports no end of editing: the check runs once the focus has
            // moved on, unless the field's own report has run it (or it went back again).
            QTimer::singleShot(0, this, [this, row] {
                // Re-tests the flag, since the field's own callback may have run the check in the
                // meantime.
                if (unchecked_[row] && !wentBackFrom(amounts_[row]))
                    check(static_cast<int>(row));
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NewPeriodDialog::reject()
{
    // The logic is told before the dialog closes; Escape also reaches `reject`.
    logic_.cxButton2Click();
    QDialog::reject();
}

NewPhaseDialog::NewPhaseDialog(TNewPhase& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TNewPhase::Caption);
    auto* form = new QFormLayout;
    QLineEdit* firma = binder_.lineEdit(logic_.cxTextEdit2);
    firma->setObjectName(QStringLiteral("cxTextEdit2"));
    QLineEdit* bezeichnung = binder_.lineEdit(logic_.cxTextEdit1);
    bezeichnung->setObjectName(QStringLiteral("cxTextEdit1"));
    QLineEdit* beginn = binder_.dateEdit(logic_.cxDateEdit1);
    beginn->setObjectName(QStringLiteral("cxDateEdit1"));
    QLineEdit* ende = binder_.dateEdit(logic_.cxDateEdit2);
    ende->setObjectName(QStringLiteral("cxDateEdit2"));
    QLineEdit* eroeffnung = binder_.dateEdit(logic_.cxDateEdit3);
    eroeffnung->setObjectName(QStringLiteral("cxDateEdit3"));
    form->addRow(QStringLiteral("Firma"), firma);
    form->addRow(QStringLiteral("Bezeichnung"), bezeichnung);
    form->addRow(QStringLiteral("Phase Beginn"), beginn);
    form->addRow(QStringLiteral("Phase Ende"), ende);
    form->addRow(QStringLiteral("Datum Eröffnung"), eroeffnung);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cxButton1"));
    // Enter in any field triggers OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        // When the logic rejects the input and leaves `Closed` false, the dialog stays open for
        // corrections.
        if (logic_.Closed)
            accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    platform::FormBinder::setTabOrder({firma, bezeichnung, beginn, ende, eroeffnung, ok});
    binder_.refresh();
    firma->setFocus();
}

void bindYearEndDialogs(platform::ModalDialogs& dialogs, YearEnd& yearEnd, QWidget* parent)
{
    platform::bindDialog<NewPeriodDialog>(dialogs, yearEnd.NewPeriod(), parent);
    platform::bindDialog<NewPhaseDialog>(dialogs, yearEnd.NewPhase(), parent);
    // The progress object goes to `yearEnd` through a `unique_ptr`, and the parent widget gives it
    // a window to belong to.
    yearEnd.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace closing
