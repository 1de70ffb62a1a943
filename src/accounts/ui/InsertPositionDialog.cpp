/*
 * Asks where a new tree element goes and reports the choice to a TInsertInTree as a code: 1 for
 * before the selected element, 2 for the end of the sublist, then accepts. Closing the window any
 * other way rejects without calling EinfuegePosition.
 */
#include "accounts/ui/InsertPositionDialog.h"

#include "accounts/TInsertInTree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

InsertPositionDialog::InsertPositionDialog(TInsertInTree& logic, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Einfügeposition"));
    auto* before = new QPushButton(QStringLiteral("Vor selektiertem Element"), this);
    auto* atEnd = new QPushButton(QStringLiteral("Ans Ende der Subliste"), this);
    atEnd->setObjectName(QStringLiteral("cxButton2"));
    // The button is hidden rather than disabled, so only one choice is offered when the flag is
    // off.
    atEnd->setVisible(logic.cxButton2_Enabled);
    connect(before, &QPushButton::clicked, this, [this, &logic] {
        logic.EinfuegePosition(1);
        accept();
    });
    connect(atEnd, &QPushButton::clicked, this, [this, &logic] {
        logic.EinfuegePosition(2);
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(before);
    buttons->addWidget(atEnd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Wo möchten Sie das neue Element einfügen?"), this));
    layout->addLayout(buttons);
}

}  // namespace accounts
