/*
 * Builds the OK and Abbrechen row for a dialog and wires both buttons to the given callbacks. The
 * returned layout has no parent and is meant to be added to the dialog's own layout.
 */
#include "accounts/ui/OkCancelButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace accounts {

QHBoxLayout* okCancelButtons(QDialog& dialog, std::function<bool()> ok, std::function<void()> cancel,
                             std::function<void()> showValues)
{
    auto* okButton = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancelButton = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    // Makes Enter in the dialog press OK.
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &dialog, [&dialog, ok, showValues] {
        // A false result keeps the dialog open and refreshes its fields through showValues.
        if (ok())
            dialog.accept();
        else
            showValues();
    });
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, [&dialog, cancel] {
        cancel();
        dialog.reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    return buttons;
}

}  // namespace accounts
