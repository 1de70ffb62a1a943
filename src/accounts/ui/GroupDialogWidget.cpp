/*
 * Shows a group's name and number for a GroupDialog and writes each user edit straight back into
 * that object's fields. The logic supplies the caption, the two range bounds as text and whether
 * the number group is enabled, and the widget only mirrors them. The buttons hand their work to
 * the logic, and showValues copies the logic's fields back into the widgets. Closing by any path
 * calls FormClose before the dialog finishes.
 */
#include "accounts/ui/GroupDialogWidget.h"

#include "accounts/GroupDialog.h"
#include "accounts/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace accounts {

GroupDialogWidget::GroupDialogWidget(GroupDialog& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
{
    setWindowTitle(logic_.Caption);
    name_ = new QLineEdit(logic_.cxTextEdit1, this);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.cxTextEdit1 = text; });

    auto* numberBox = new QGroupBox(QStringLiteral("Gruppennummer"), this);
    numberBox->setEnabled(logic_.cxGroupBox1_Enabled);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Grösser gleich"), numberBox));
    range->addWidget(new QLabel(logic_.cxTextEdit2, numberBox));
    range->addWidget(new QLabel(QStringLiteral("und"), numberBox));
    range->addWidget(new QLabel(QStringLiteral("Kleiner gleich"), numberBox));
    range->addWidget(new QLabel(logic_.cxTextEdit3, numberBox));
    number_ = new QSpinBox(numberBox);
    // The range is 0 up to the largest int; the bound labels are text only and nothing here holds
    // the value to them.
    number_->setRange(0, std::numeric_limits<int>::max());
    number_->setValue(logic_.cxCurrencyEdit1);
    connect(number_, &QSpinBox::valueChanged, this, [this](int value) { logic_.cxCurrencyEdit1 = value; });
    auto* numberLayout = new QFormLayout(numberBox);
    numberLayout->addRow(range);
    numberLayout->addRow(QStringLiteral("Eingabe"), number_);

    // okCancelButtons receives three callbacks: OK runs cxButton1Click and returns
    // closeRequested(), Cancel runs cxButton2Click, and the third reloads the widgets through
    // showValues.
    auto* buttons = okCancelButtons(
        *this, [this] { logic_.cxButton1Click(); return logic_.closeRequested(); },
        [this] { logic_.cxButton2Click(); }, [this] { showValues(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(numberBox);
    layout->addLayout(buttons);
}

void GroupDialogWidget::showValues()
{
    // setText does not emit textEdited, so reloading the name never writes it back into the logic.
    name_->setText(logic_.cxTextEdit1);
    // Blocks valueChanged so reloading the number is not written back as if the user had changed
    // it.
    const QSignalBlocker blocker(number_);
    number_->setValue(logic_.cxCurrencyEdit1);
}

void GroupDialogWidget::done(int result)
{
    logic_.FormClose();
    QDialog::done(result);
}

}  // namespace accounts
