/*
 * Stores recurring booking templates in `RBuchung` and backs the template list dialog. One column
 * map, built on first use, drives the select list, the insert statement, and the binding and
 * reading of rows, so its entries must match `RBuchungRow`'s fields. The list dialog loads all
 * templates when shown, keeps a focused index into them, and deletes the focused one from the
 * database and from its copy after the user confirms.
 */
#include "journal/RecurringTemplates.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/generators/Generators.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridTexts.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace journal {
namespace {

const platform::db::ColumnMap<RBuchungRow>& RBuchungColumns()
{
    static const platform::db::ColumnMap<RBuchungRow> columns = platform::db::ColumnMap<RBuchungRow>()
        .add("Bezeichnung", &RBuchungRow::Bezeichnung)
        .add("Soll", &RBuchungRow::Soll)
        .add("Haben", &RBuchungRow::Haben)
        .add("Text1", &RBuchungRow::Text1)
        .add("MwSt_Code", &RBuchungRow::MwSt_Code)
        .add("MwStID", &RBuchungRow::MwStID)
        .add("BasisBetrag", &RBuchungRow::BasisBetrag)
        .add("FremdWaehrung", &RBuchungRow::FremdWaehrung)
        .add("Betrag", &RBuchungRow::Betrag)
        .add("Beleg_Nr", &RBuchungRow::Beleg_Nr)
        .add("ID", &RBuchungRow::ID);
    return columns;
}

}  // namespace

RBuchungStore::RBuchungStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryReadAll(connection,
                 QStringLiteral("select %1 from RBuchung order by Bezeichnung, ID").arg(RBuchungColumns().selectList()))
    , QryInsert(connection, RBuchungColumns().insertSql(QStringLiteral("RBuchung")))
    , QryDelete(connection, QStringLiteral("delete from RBuchung where ID = :ID"))
{
}

std::vector<RBuchungRow> RBuchungStore::readAll()
{
    return RBuchungColumns().readAll(QryReadAll);
}

RBuchungRow RBuchungStore::insert(RBuchungRow row)
{
    // The key is drawn before binding, so the ID column in the insert gets it and the returned row
    // carries the stored key.
    row.ID = books::GetNextID(connection_, books::Generator::RBuchungId);
    RBuchungColumns().bind(QryInsert, row);
    QryInsert.execute();
    return row;
}

void RBuchungStore::remove(int id)
{
    QryDelete.setInt(QStringLiteral("ID"), id).execute();
}

TReturnBuchung::TReturnBuchung(books::Context& context, const platform::grid::GridTexts& texts)
    : context_(context)
    , texts_(texts)
    , store_(context.UniDBConnection1())
{
}

void TReturnBuchung::FormShow()
{
    try {
        Rows = store_.readAll();
    } catch (const platform::db::DbError& error) {
        Rows.clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Focus goes to the first row, or -1 when there are none, which also happens after a read
    // error.
    FocusedRow = Rows.empty() ? -1 : 0;
}

void TReturnBuchung::deleteFocused()
{
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size()))
        return;
    if (!context_.prompts().question(texts_.text(platform::grid::GridText::DeleteRecordQuestion)))
        return;
    try {
        store_.remove(Rows[static_cast<std::size_t>(FocusedRow)].ID);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    // The local copy loses the row only after the database delete succeeded.
    Rows.erase(Rows.begin() + FocusedRow);
    // Focus stays at the same position or moves to the new last row. For example, with 3 rows and
    // focus 2, the size becomes 2 and focus becomes min(2, 1) = 1. Deleting the only row gives -1.
    FocusedRow = std::min(FocusedRow, static_cast<int>(Rows.size()) - 1);
}

void TReturnBuchung::WiederkBuchungClick()
{
    context_.dialogs().showModal(*this);
}

}  // namespace journal
