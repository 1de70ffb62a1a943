/*
 * Keeps the booking master texts in `Buchungstext` and lets the "Buchungs-Stammtexte" dialog edit
 * them. BuchungstextStore runs one statement per operation and lets database errors propagate.
 * TBTexte catches them, shows them through `report`, and changes its in-memory `Rows` only after
 * the store call succeeded. It then sorts the rows by text again and keeps the focus on the row
 * just touched.
 */
#include "journal/BookingTexts.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/generators/Generators.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridTexts.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace journal {

BuchungstextStore::BuchungstextStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryReadAll(connection, QStringLiteral("select ID, Text from Buchungstext order by Text, ID"))
    , QryInsert(connection, QStringLiteral("insert into Buchungstext (Text, ID) values (:Text, :ID)"))
    , QryUpdate(connection, QStringLiteral("update Buchungstext set Text = :Text where ID = :ID"))
    , QryDelete(connection, QStringLiteral("delete from Buchungstext where ID = :ID"))
{
}

std::vector<BuchungstextRow> BuchungstextStore::readAll()
{
    QryReadAll.execute();
    std::vector<BuchungstextRow> rows;
    while (QryReadAll.next())
        rows.push_back({static_cast<int>(QryReadAll.getInt(0)), QryReadAll.getString(1)});
    return rows;
}

BuchungstextRow BuchungstextStore::insert(const QString& text)
{
    // The key is drawn from the generator before the insert, so the returned row carries the ID it
    // was stored under.
    const BuchungstextRow row{books::GetNextID(connection_, books::Generator::BuchungstextNr), text};
    QryInsert.setString(QStringLiteral("Text"), row.Text).setInt(QStringLiteral("ID"), row.ID).execute();
    return row;
}

void BuchungstextStore::update(const BuchungstextRow& row)
{
    QryUpdate.setString(QStringLiteral("Text"), row.Text).setInt(QStringLiteral("ID"), row.ID).execute();
}

void BuchungstextStore::remove(int id)
{
    QryDelete.setInt(QStringLiteral("ID"), id).execute();
}

TBTexte::TBTexte(books::Context& context, const platform::grid::GridTexts& texts)
    : context_(context)
    , texts_(texts)
    , store_(context.UniDBConnection1())
{
}

void TBTexte::StammtexteClick()
{
    FormShow();
    context_.dialogs().showModal(*this);
}

void TBTexte::FormShow()
{
    try {
        Rows = store_.readAll();
    } catch (const platform::db::DbError& error) {
        Rows.clear();
        report(error);
    }
    // Focus on the first row, or -1 when there is none, including after a failed read.
    FocusedRow = Rows.empty() ? -1 : 0;
}

bool TBTexte::report(const platform::db::DbError& error)
{
    // A too-long text is only a warning with the database's own message. Every other error is
    // shown as an error. Returning false lets callers return the result directly.
    if (dynamic_cast<const platform::db::TextTooLong*>(&error))
        context_.prompts().message(error.message(), platform::MessageKind::Warning);
    else
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    return false;
}

// Keeps the ascending order and the focus on the row with `focusId` (0: none).
void TBTexte::sortRows(int focusId)
{
    // The sort is stable, so rows with equal text keep their current order.
    std::stable_sort(Rows.begin(), Rows.end(), [](const BuchungstextRow& a, const BuchungstextRow& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
    const auto at = std::find_if(Rows.begin(), Rows.end(), [focusId](const auto& row) { return row.ID == focusId; });
    // Example: rows "Bank" and "Miete", then "Kasse" with ID 7 pushed at the end; after sorting it
    // stands at index 1, so FocusedRow is 1. An unknown `focusId` such as 0 falls back to the
    // first row.
    FocusedRow = at == Rows.end() ? (Rows.empty() ? -1 : 0) : static_cast<int>(at - Rows.begin());
}

bool TBTexte::insertText(const QString& text)
{
    try {
        Rows.push_back(store_.insert(text));
    } catch (const platform::db::DbError& error) {
        return report(error);
    }
    // `Rows.back()` is still the row just inserted, because the sort comes after it.
    sortRows(Rows.back().ID);
    return true;
}

bool TBTexte::changeText(int row, const QString& text)
{
    if (row < 0 || row >= static_cast<int>(Rows.size()))
        return false;
    // Edits a copy, so `Rows` keeps the old text if the update throws.
    BuchungstextRow changed = Rows[static_cast<std::size_t>(row)];
    changed.Text = text;
    try {
        store_.update(changed);
    } catch (const platform::db::DbError& error) {
        return report(error);
    }
    Rows[static_cast<std::size_t>(row)] = changed;
    sortRows(changed.ID);
    return true;
}

bool TBTexte::deleteFocused()
{
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size()))
        return false;
    // Declining the grid's question returns false without a message, as an invalid focus does.
    if (!context_.prompts().question(texts_.text(platform::grid::GridText::DeleteRecordQuestion)))
        return false;
    try {
        store_.remove(Rows[static_cast<std::size_t>(FocusedRow)].ID);
    } catch (const platform::db::DbError& error) {
        return report(error);
    }
    Rows.erase(Rows.begin() + FocusedRow);
    // The focus keeps its index, or moves to the new last row. Example: three rows, focus 2
    // deleted, two left, min(2, 1) gives 1. An emptied list gives -1.
    FocusedRow = std::min(FocusedRow, static_cast<int>(Rows.size()) - 1);
    return true;
}

}  // namespace journal
