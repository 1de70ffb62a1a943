/*
 * Edits the lock date bound to TSperr's date field. OK runs the logic's OK handler and accepts
 * only if the logic has set Closed, so a refused date keeps the dialog open. Cancel runs its
 * handler and always rejects.
 */
#include "journal/ui/LockDateDialog.h"

#include "journal/BookingLock.h"

#include "platform/ui/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

LockDateDialog::LockDateDialog(TSperr& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TSperr::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TSperr::Label, this));
    auto* date = binder_.dateEdit(logic_.cxDateEdit1);
    date->setObjectName(QStringLiteral("cxDateEdit1"));
    layout->addWidget(date);
    const auto [ok, cancel, buttons] = platform::okCancelButtons(this);
    layout->addLayout(buttons);
    // The fixed size constraint holds the dialog at the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        if (logic_.Closed)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.cxButton2Click();
        reject();
    });
    date->setFocus();
}

}  // namespace journal
