/*
 * Builds the standard dialog buttons: one that Enter never presses, and a right-aligned OK and
 * Abbrechen pair.
 */
#include "platform/ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace platform {

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Both flags are cleared, because an auto-default button would become the default while it has
    // the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

OkCancelButtons okCancelButtons(QDialog* dialog)
{
    auto* ok = named(new QPushButton(QStringLiteral("OK"), dialog), "cxButton1");
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("Abbrechen"), dialog), "cxButton2");
    // The row has no parent, so the caller must put it into the dialog's layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}

}  // namespace platform
