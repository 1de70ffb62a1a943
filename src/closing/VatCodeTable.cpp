/*
 * Lists the VAT codes of the current chart type and routes new, change and delete through the
 * shared editor dialog. reload rereads the rows and restores the focus. The button handlers check
 * ButtonsEnabled and the focused row. Successful saves or deletes reload the list, and a delete
 * also reports the change of the chart's VAT table.
 */
#include "closing/VatCodeTable.h"

#include "books/Messages.h"
#include "books/BooksChanged.h"
#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/MwStDAErfassung.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace closing {

const QStringList& VatCodeTable::protectedCodes()
{
    // This fixed list is checked in bDelUStSatz before any database access.
    static const QStringList codes{
        QStringLiteral("E8"),  QStringLiteral("E38"),  QStringLiteral("E25"),  QStringLiteral("E0"),
        QStringLiteral("ES8"), QStringLiteral("ES38"), QStringLiteral("ES25"), QStringLiteral("I8"),
        QStringLiteral("I38"), QStringLiteral("I25"),  QStringLiteral("V8"),   QStringLiteral("V38"),
        QStringLiteral("V25"), QStringLiteral("V0"),   QStringLiteral("VS8"),  QStringLiteral("VS38"),
        QStringLiteral("VS25")};
    return codes;
}

VatCodeTable::VatCodeTable(books::Context& context, StatementShell shell, TMwStDAErfassung& editor)
    : context_(context), shell_(std::move(shell)), editor_(editor)
{
}

void VatCodeTable::reload(const QString& code)
{
    const books::ChartType chart = context_.State().Kontenplan_ID;
    // The buttons work only when the chart type has VAT tables. bDelUStSatz relies on this before
    // dereferencing chartTables.
    ButtonsEnabled = books::chartTables(chart).has_value();
    Rows = context_.DataModule1().readMwSt(chart);
    // Focus goes to the first row, then to the last row whose code matches. An empty code keeps
    // row 0.
    FocusedRow = Rows.empty() ? -1 : 0;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (!code.isEmpty() && Rows[i].Code == code)
            FocusedRow = static_cast<int>(i);
}

void VatCodeTable::sbMWSTClick()
{
    shell_.setStatusText(StatementViews::StatusLine);
    try {
        reload();
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return;
    }
    shell_.setLastTS(QStringLiteral("MwStTableCH"));
    shell_.showVatCodes();
}

void VatCodeTable::MehrwertsteuerTabelle2Click()
{
    sbMWSTClick();
    cxButton14Click();
}

void VatCodeTable::cxButton14Click()
{
    // PrintGrid stays empty until the page's widget sets it; printing does nothing before that.
    if (PrintGrid)
        PrintGrid();
}

void VatCodeTable::showEditor()
{
    editor_.FormShow();
    context_.dialogs().showModal(editor_);
    // FormClose runs once the modal dialog returns, whether it saved or not.
    editor_.FormClose();
}

void VatCodeTable::bNeuerUStSatz()
{
    if (!ButtonsEnabled)
        return;
    editor_.startNew();
    showEditor();
    // The list is reloaded only after a save, focusing the saved code.
    if (editor_.Saved)
        reload(editor_.savedCode());
}

void VatCodeTable::bUpdateUStSatz()
{
    if (!ButtonsEnabled)
        return;
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size())) {
        context_.prompts().message(SelectMessage);
        return;
    }
    editor_.startEdit(Rows[static_cast<std::size_t>(FocusedRow)]);
    showEditor();
    if (editor_.Saved)
        reload(editor_.savedCode());
}

void VatCodeTable::bDelUStSatz()
{
    if (!ButtonsEnabled || FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size()))
        return;
    const QString code = Rows[static_cast<std::size_t>(FocusedRow)].Code;
    // Protected codes are refused before the in-use check, so they never reach the database.
    if (protectedCodes().contains(code)) {
        context_.prompts().message(ProtectedMessage);
        return;
    }
    try {
        auto& store = context_.DataModule1().VatCodes();
        if (store.codeInUse(code)) {
            context_.prompts().message(InUseMessage);
            return;
        }
        const books::ChartType chart = context_.State().Kontenplan_ID;
        // The change is reported only when deleteMwSt returns true, but the list is reloaded
        // either way.
        if (store.deleteMwSt(chart, code))
            context_.booksChanged().report(books::BooksChange{{}, {books::chartTables(chart)->vatCodes}, {}});
        reload();
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
    }
}

}  // namespace closing
