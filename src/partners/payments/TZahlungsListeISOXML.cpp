/*
 * Drives the creditor payment list for the credit-transfer export. The constructor opens a
 * PaymentOrderStore on the main connection, and reload fills Banks and Orders from it. bCTClick
 * checks the selected banks and the execution date, then has CreditTransferExport write the file.
 * toggleOrderFlag switches an order's flag first in the database and then in the grid row. The
 * click handlers catch database errors and show them as messages. Opening the window reloads first
 * and clears SelectedBanks, so each showing starts with no bank selected.
 */
#include "partners/payments/TZahlungsListeISOXML.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridData.h"
#include "platform/ui/DesktopShell.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QDir>

namespace partners::payments {

TZahlungsListeISOXML::TZahlungsListeISOXML(books::Context& context)
    : context_(context)
    , store_(context.UniDBConnection1())
{
}

void TZahlungsListeISOXML::mZahlBuchungenCreditTransferClick()
{
    try {
        // A failed read shows the error and does not open the window.
        reload();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    SelectedBanks.clear();
    context_.dialogs().showModal(*this);
}

void TZahlungsListeISOXML::reload()
{
    Banks = store_.banksForList();
    Orders = store_.ordersForList();
}

std::optional<QString> TZahlungsListeISOXML::bCTClick()
{
    platform::Prompts& prompts = context_.prompts();
    if (SelectedBanks.empty()) {
        prompts.message(kChooseBankText);
        return std::nullopt;
    }
    if (!dValuta.isValid()) {
        prompts.message(kChooseDateText);
        return std::nullopt;
    }
    const platform::ProgramFolder& folder = context_.programFolder();
    // The file is CT.xml and the folder CT_Export, both in the program folder. The creation time
    // comes from the context's clock.
    const CreditTransferRequest request{folder.filePath(QStringLiteral("CT.xml")),
                                        folder.filePath(QStringLiteral("CT_Export")),
                                        SelectedBanks,
                                        eMessageID,
                                        dValuta,
                                        context_.clock().now(),
                                        context_.State().BH_Firma};
    CreditTransferResult result;
    try {
        result = CreditTransferExport(context_.UniDBConnection1()).run(request);
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return std::nullopt;
    }
    if (result.kind == CreditTransferResult::Kind::Refused) {
        prompts.message(result.message, platform::MessageKind::Warning);
        return std::nullopt;
    }
    // The file is already written at this point, so a failed reload only reports its error and the
    // success message still follows.
    try {
        reload();
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Clearing the date makes the next export ask for a date again, through the check above.
    dValuta = QDate();
    prompts.message(kSuccessText + QLatin1Char('\n') + QDir::toNativeSeparators(result.filePath));
    // desktop_ is set only through setDesktopShell. Without it, the export folder is not opened.
    if (desktop_)
        desktop_().openDocument(request.exportFolder);
    return result.filePath;
}

bool TZahlungsListeISOXML::toggleOrderFlag(int orderRow, OrderFlag flag)
{
    if (!Orders || orderRow < 0 || orderRow >= Orders->rowCount())
        return false;
    // The flag picks the column: CreditTransfer uses DTA, the other flag uses DTA_ERSTELLT.
    const int column = Orders->columnIndex(flag == OrderFlag::CreditTransfer ? QStringLiteral("DTA")
                                                                                : QStringLiteral("DTA_ERSTELLT"));
    const auto* value = std::get_if<std::int64_t>(&Orders->value(orderRow, column));
    // An empty or non-integer cell counts as off, so the click turns it on, and any nonzero value
    // turns it off. Example: DTA 1 gives on = false, which is stored as 0.
    const bool on = !value || *value == 0;
    const auto* opNr = std::get_if<std::int64_t>(&Orders->value(orderRow, QStringLiteral("OP_NR")));
    try {
        // A row without an integer OP_NR is posted with 0 as its order number.
        store_.setFlag(flag, opNr ? static_cast<int>(*opNr) : 0, on);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // The grid cell changes only after the database write succeeded, so on an error both keep
    // their old value.
    Orders->setValue(orderRow, column, platform::db::Value(std::int64_t{on ? 1 : 0}));
    return true;
}

}  // namespace partners::payments
