#include "closing/ui/YearEndDialogs.h"

#include "closing/TNewPeriod.h"
#include "closing/TNewPhase.h"
#include "closing/YearEnd.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/QtProgress.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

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
    std::vector<QWidget*> tabOrder;
    for (int row = 0; row < 3; ++row) {
        QComboBox* picker = binder_.picker(logic_.picker(row));
        picker->setObjectName(QStringLiteral("cxComboBox%1").arg(row + 1));
        picker->setMinimumWidth(280);
        QLineEdit* amount = binder_.amountEdit(logic_.amount(row), [this, row] { left(row); });
        amount->setObjectName(QStringLiteral("cxCurrencyEdit%1").arg(row + 2));
        amount->setAlignment(Qt::AlignRight);
        grid->addWidget(picker, row + 1, 0);
        grid->addWidget(amount, row + 1, 1);
        tabOrder.push_back(picker);
        tabOrder.push_back(amount);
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
    tabOrder.push_back(ok_);
    tabOrder.push_back(cancel);
    platform::FormBinder::setTabOrder(tabOrder);
    refresh();
    tabOrder.front()->setFocus();
}

void NewPeriodDialog::refresh()
{
    binder_.refresh();
    ok_->setEnabled(logic_.cxButton1Enabled);
}

void NewPeriodDialog::left(int row)
{
    if (row == 0)
        logic_.cxTextEdit1Exit();
    else if (row == 1)
        logic_.cxTextEdit2Exit();
    else
        logic_.cxTextEdit3Exit();
    refresh();
    if (logic_.cxButton1Enabled)
        ok_->setFocus();
}

void NewPeriodDialog::reject()
{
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
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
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
    yearEnd.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace closing
