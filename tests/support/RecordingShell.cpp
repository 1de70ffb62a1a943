/*
 * Records each shell call by name in `calls` and keeps the VAT entry flags for the test to read.
 * Any database name is opened through the embedded engine.
 */
#include "support/RecordingShell.h"

#include "support/TempDatabase.h"

namespace testsupport {

platform::db::ConnectionParams RecordingShell::connectionParams(const QString& database) const
{
    return embeddedParams(database);
}

void RecordingShell::showNewBookkeepingDialog(app::TNewBH& dialog)
{
    calls << QStringLiteral("showNewBookkeepingDialog");
    // FormShow runs first, so the script finds the dialog as a user would see it.
    dialog.FormShow();
    if (dialogScript)
        dialogScript(dialog);
}

void RecordingShell::setVatStatementEntries(bool effektiv, bool saldo)
{
    calls << QStringLiteral("setVatStatementEntries");
    effektivEntry = effektiv;
    saldoEntry = saldo;
}

}  // namespace testsupport
