/*
 * Builds the rows that the backup and restore windows share and adds them to a given box layout in
 * call order: the two captioned trees side by side, the masked password field bound through the
 * FormBinder, and the OK and cancel buttons wired to callbacks.
 */
#include "exchange/ui/ArchiveDialogParts.h"

#include "platform/ui/FormBinder.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

void addTrees(QBoxLayout* layout, const CaptionedTree& left, const CaptionedTree& right)
{
    auto* trees = new QHBoxLayout;
    // Each tree gets its own column with its caption label above it; the braced list copies the
    // pairs, which hold only a pointer and a string.
    for (const CaptionedTree& tree : {left, right}) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(tree.second));
        column->addWidget(tree.first);
        trees->addLayout(column);
    }
    layout->addLayout(trees);
}

QLineEdit* addPasswordField(QBoxLayout* layout, platform::FormBinder& binder, QString& password)
{
    QLineEdit* field = binder.lineEdit(password);
    field->setObjectName(QStringLiteral("ePassword"));
    field->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Passwort"), field);
    layout->addLayout(form);
    return field;
}

void addOkCancel(QBoxLayout* layout, QDialog* dialog, std::function<bool()> okAccepted, std::function<void()> cancel)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("bOK"));
    auto* abort = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    abort->setObjectName(QStringLiteral("bCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    layout->addLayout(buttons);
    // OK closes the dialog only when okAccepted returns true; otherwise the window stays open with
    // its entries, so the bookkeeper can answer the logic's warning and correct them.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, okAccepted = std::move(okAccepted)] {
        if (okAccepted())
            dialog->accept();
    });
    // Cancel always runs the callback first and then rejects, so the logic learns of it before the
    // dialog ends.
    QObject::connect(abort, &QPushButton::clicked, dialog, [dialog, cancel = std::move(cancel)] {
        cancel();
        dialog->reject();
    });
}

}  // namespace exchange
