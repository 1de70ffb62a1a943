/*
 * Shows the status report logic's reMemo lines as read-only text in a dialog bound through
 * ModalDialogs. The constructor calls FormShow and fills the text at once. Each "Status lesen"
 * click calls bStatusClick and replaces the text with reMemo joined by newlines.
 * bindStatusReportDialog registers the dialog type for this logic.
 */
#include "partners/ui/StatusReportDialog.h"

#include "partners/payments/TStatusReport.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/ModalDialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partners::payments {

StatusReportDialog::StatusReportDialog(TStatusReport& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , logic_(logic)
    , memo_(platform::named(new QPlainTextEdit(this), "reMemo"))
{
    setObjectName(QStringLiteral("StatusReport"));
    setWindowTitle(TStatusReport::Caption);
    memo_->setReadOnly(true);
    auto* read = platform::named(platform::plainButton(QStringLiteral("Status lesen"), this), "bStatus");
    connect(read, &QPushButton::clicked, this, [this] {
        logic_.bStatusClick();
        memo_->setPlainText(logic_.reMemo.join(QLatin1Char('\n')));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(memo_, 1);
    resize(700, 500);
    // FormShow runs before the first fill, so the text shows the lines it prepared.
    logic_.FormShow();
    memo_->setPlainText(logic_.reMemo.join(QLatin1Char('\n')));
}

void bindStatusReportDialog(platform::ModalDialogs& dialogs, TStatusReport& logic, QWidget* parent)
{
    platform::bindDialog<StatusReportDialog>(dialogs, logic, parent);
}

}  // namespace partners::payments
