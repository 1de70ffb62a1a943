/*
 * Lists the cost instances with the postings of saved bookings and deletes an instance that
 * nothing uses. FormShow reads both grids, falls back to empty ones on a database error, and keeps
 * `FocusedRow` inside the instance rows. The entry dialog's save callback rereads them while this
 * window is showing. A delete asks the writer whether the instance is in use, asks the user, and
 * lets the writer check again while deleting. Closing reloads the shared cost list when a book is
 * open.
 */
#include "accounts/costs/TKostenSTVerwaltung.h"

#include "accounts/costs/TKostenSTErfassung.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <utility>
#include <vector>

namespace accounts {

TKostenSTVerwaltung::TKostenSTVerwaltung(books::Context& context, TKostenSTErfassung& erfassung)
    : KostenST(std::make_shared<platform::grid::GridData>())
    , KostenSTPositions(std::make_shared<platform::grid::GridData>())
    , context_(context)
    , erfassung_(erfassung)
    , writer_(context.UniDBConnection1())
{
    // The lambda holds `this`, so the dialog's callback is only valid while this window lives.
    // Only a showing window rereads its rows after a save.
    erfassung_.setSaved([this] {
        if (Showing)
            FormShow();
    });
}

namespace {

// The postings of saved bookings in `Kosten_ST_Nr`, `ID` order. They come in table order and are
// sorted here: an ORDER BY would have the database sort every posting before handing out the
// first. Counted first, so that the rows are read into room made for them once.
std::shared_ptr<platform::grid::GridData> readPositions(platform::db::Connection& connection)
{
    platform::db::Statement count(connection, QStringLiteral("select count(*) from Kosten_ST_Positionen where Stapel = 0"));
    count.execute();
    // Stays 0 if the count returns no row. It only sets the room reserved for the rows, not how
    // many are read.
    int expected = 0;
    {
        const platform::db::ClosingRows closing(count);
        if (count.next())
            expected = static_cast<int>(count.getInt(0));
    }
    platform::db::Statement query(connection, QStringLiteral(
        "select ID, Kosten_ST_Nr, KBuchung_Nr, BelegDatum, KostenArt_Nr, Betrag, Stapel from Kosten_ST_Positionen "
        "where Stapel = 0"));
    auto positions = platform::grid::GridData::fromStatement(query, expected);

    // One key pair per row (`Kosten_ST_Nr`, then `ID`) is taken once, so the comparator never
    // reads the grid. For example, rows (ID 7, KS 20), (ID 3, KS 20), (ID 9, KS 10) sort to IDs 9,
    // 3, 7.
    std::vector<std::pair<std::int64_t, std::int64_t>> keys(static_cast<std::size_t>(positions->rowCount()));
    for (int row = 0; row < positions->rowCount(); ++row)
        keys[static_cast<std::size_t>(row)] = {positions->sortNumber(row, 1), positions->sortNumber(row, 0)};
    positions->sortRows([&keys](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
    return positions;
}

}  // namespace

void TKostenSTVerwaltung::KostenstellenClick()
{
    open();
}

void TKostenSTVerwaltung::FormShow()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    try {
        // If either read throws, both grids are emptied, so a new instance list is never shown
        // with old positions.
        KostenST = read(connection, QStringLiteral("select KS_Nr, KS_Name, Bemerkung, ST from Kosten_ST order by KS_Nr"));
        KostenSTPositions = readPositions(connection);
    } catch (const platform::db::DbError& error) {
        KostenST = std::make_shared<platform::grid::GridData>();
        KostenSTPositions = std::make_shared<platform::grid::GridData>();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // The focus is kept while it is in range. Otherwise it moves to the first row, or to -1 for an
    // empty list. For example, `FocusedRow` 5 after a delete leaves 5 rows (0 to 4) becomes 0.
    if (FocusedRow < 0 || FocusedRow >= KostenST->rowCount())
        FocusedRow = KostenST->rowCount() > 0 ? 0 : -1;
    reloaded();
}

void TKostenSTVerwaltung::cxButton1Click()
{
    // The inputs are emptied before the dialog opens; its save callback refreshes this window.
    erfassung_.FormShow();
    context_.dialogs().showModal(erfassung_);
}

bool TKostenSTVerwaltung::refuse(const QString& text)
{
    context_.prompts().message(text, platform::MessageKind::Warning);
    return false;
}

bool TKostenSTVerwaltung::cxButton3Click()
{
    // A missing focus and a `KS_Nr` cell that holds no integer both get the "choose" warning.
    if (FocusedRow < 0 || FocusedRow >= KostenST->rowCount())
        return refuse(kKostenstelleWaehlenText);
    const auto* nr = std::get_if<std::int64_t>(&KostenST->value(FocusedRow, QStringLiteral("KS_Nr")));
    if (!nr)
        return refuse(kKostenstelleWaehlenText);
    const int ksNr = static_cast<int>(*nr);
    // Postings get their own text; any other use gets the distribution text.
    const auto refusal = [this](books::CostInstanceUse use) {
        return refuse(use == books::CostInstanceUse::Postings ? kKostenstellePositionenText : kKostenstelleVerteilungText);
    };
    try {
        // The first check spares the user the question when the instance is already used.
        if (const books::CostInstanceUse use = writer_.useOf(ksNr); use != books::CostInstanceUse::None)
            return refusal(use);
        if (!context_.prompts().question(kKostenstelleLoeschenFrage))
            return false;
        // Checked again with the delete: something may have named it while the question was open.
        if (const books::CostInstanceUse use = writer_.remove(ksNr); use != books::CostInstanceUse::None)
            return refusal(use);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // Only after a delete are the shared cost list and this window read again. A refusal or a "no"
    // leaves both as they were.
    context_.ContoLoader().LoadInKSList();
    FormShow();
    return true;
}

void TKostenSTVerwaltung::FormClose()
{
    // `endShowing` is tested first, so it runs on every close. The reload also needs an open book
    // and a loaded collection.
    if (endShowing() && context_.State().BH_Opened && context_.ContoCollection())
        context_.ContoLoader().LoadInKSList();
}

void TKostenSTVerwaltung::clear()
{
    // Fresh empty grids replace the old ones rather than emptying them, so any holder of the old
    // pointers keeps its rows.
    KostenST = std::make_shared<platform::grid::GridData>();
    KostenSTPositions = std::make_shared<platform::grid::GridData>();
    FocusedRow = -1;
}

}  // namespace accounts
