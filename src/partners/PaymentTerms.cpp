/*
 * Stores and edits the payment terms. ZahlungszielStore reads and writes the Zahlungsziele table
 * through column maps, and termRefusal holds the checks both windows share. The entry dialog
 * inserts new terms, and the list edits and deletes them in place. The list hands the entry a
 * saved callback in its constructor, so each insert rereads the list and focuses the last row.
 * Both windows catch database errors, show them as a message and return false; each dialog gets
 * FormShow before showModal.
 */
#include "partners/PaymentTerms.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/generators/Generators.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridTexts.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/NumberInput.h"
#include "platform/ui/Prompts.h"

namespace partners {

using platform::db::Statement;

namespace {

using platform::db::ColumnMap;

// The columns the window writes.
const ColumnMap<ZahlungszielRow>& termColumns()
{
    // Z_Nr is among the written columns, so an insert binds the generated number and an update
    // binds it for its where clause.
    static const auto columns = ColumnMap<ZahlungszielRow>()
        .add("Z_Nr", &ZahlungszielRow::Z_Nr)
        .add("Bezeichnung", &ZahlungszielRow::Bezeichnung)
        .add("N_Tage", &ZahlungszielRow::N_Tage)
        .add("S_Tage", &ZahlungszielRow::S_Tage)
        .add("S_Prozent", &ZahlungszielRow::S_Prozent);
    return columns;
}

// ... and those it reads.
const ColumnMap<ZahlungszielRow>& readColumns()
{
    // Copies the written map and adds A_Prozent. A read fills A_Prozent, but no insert or update
    // touches it.
    static const ColumnMap<ZahlungszielRow> columns =
        ColumnMap<ZahlungszielRow>(termColumns()).add("A_Prozent", &ZahlungszielRow::A_Prozent);
    return columns;
}

Statement& bindTerm(Statement& statement, const ZahlungszielRow& row)
{
    // Binds every column of termColumns, so the update's named parameters must match those names,
    // :Z_Nr included.
    termColumns().bind(statement, row);
    return statement;
}

}  // namespace

ZahlungszielStore::ZahlungszielStore(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<ZahlungszielRow> ZahlungszielStore::readAll()
{
    // Rows come in Z_Nr order. The saved callback's focus on the last row lands on the new term
    // only if its number is the highest.
    Statement select(connection_, QStringLiteral("select %1 from Zahlungsziele order by Z_Nr")
                                      .arg(readColumns().selectList()));
    return readColumns().readAll(select);
}

ZahlungszielRow ZahlungszielStore::insert(ZahlungszielRow row)
{
    // Whatever Z_Nr the caller set is replaced by the generator's next number. The returned row
    // carries that number.
    row.Z_Nr = books::GetNextID(connection_, books::Generator::ZNr);
    Statement insert(connection_, termColumns().insertSql(QStringLiteral("Zahlungsziele")));
    bindTerm(insert, row).execute();
    return row;
}

void ZahlungszielStore::update(const ZahlungszielRow& row)
{
    Statement update(connection_, QStringLiteral("update Zahlungsziele set Bezeichnung = :Bezeichnung, N_Tage = :N_Tage, "
                                                 "S_Tage = :S_Tage, S_Prozent = :S_Prozent where Z_Nr = :Z_Nr"));
    bindTerm(update, row).execute();
}

void ZahlungszielStore::remove(int zNr)
{
    Statement remove(connection_, QStringLiteral("delete from Zahlungsziele where Z_Nr = :Z_Nr"));
    remove.setInt(QStringLiteral("Z_Nr"), zNr).execute();
}

// The checks run in order and only the first failure is returned. For example, a blank Bezeichnung
// with S_Prozent 150 yields kBezeichnungText alone. 0 and 100 percent are both accepted.
std::optional<QString> termRefusal(const ZahlungszielRow& row)
{
    if (row.Bezeichnung.trimmed().isEmpty())
        return kBezeichnungText;
    if (row.N_Tage < 0 || row.S_Tage < 0)
        return kTageText;
    if (row.S_Prozent < 0 || row.S_Prozent > 100)
        return kProzentText;
    // A discount without days could never be taken.
    if (row.S_Prozent > 0 && row.S_Tage == 0)
        return kSkontoTageText;
    return std::nullopt;
}

namespace {

bool showDbError(platform::Prompts& prompts, const platform::db::DbError& error)
{
    prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    return false;
}

}  // namespace

TZahlZielErfassung::TZahlZielErfassung(books::Context& context)
    : context_(context)
    , store_(context.UniDBConnection1())
{
}

void TZahlZielErfassung::FormShow()
{
    // Only the tick, the editable flag and the closed state are reset. The fields keep the values
    // startNextTerm left or the last input.
    cNoSkonto = false;
    DiscountEditable = true;
    Closed = false;
}

void TZahlZielErfassung::cNoSkontoClick()
{
    // Ticking zeroes the discount days and percentage. Unticking leaves them at zero and only
    // reopens the fields.
    if (cNoSkonto) {
        eSkontoTage = 0;
        eSkontoProzent = QStringLiteral("0");
    }
    DiscountEditable = !cNoSkonto;
}

bool TZahlZielErfassung::cxButton1Click()
{
    // With the tick the percentage text is not parsed at all, so leftover unparsable text cannot
    // block the save.
    const std::optional<double> prozent = cNoSkonto ? 0.0 : platform::parseRate(eSkontoProzent);
    if (!prozent) {
        context_.prompts().message(platform::rateErrorMessage(QStringLiteral("Prozent")), platform::MessageKind::Warning);
        return false;
    }
    // The store assigns Z_Nr on insert, and A_Prozent stays empty. With the tick the discount days
    // are forced to 0 whatever the field holds.
    const ZahlungszielRow row{0, eBezeichnung, eNettoTage, cNoSkonto ? 0 : eSkontoTage, *prozent, std::nullopt};
    if (const auto refusal = termRefusal(row)) {
        context_.prompts().message(*refusal, platform::MessageKind::Warning);
        return false;
    }
    try {
        store_.insert(row);
    } catch (const platform::db::DbError& error) {
        return showDbError(context_.prompts(), error);
    }
    // The fields are cleared and the callback runs only after a successful insert. A refused or
    // failed save keeps the input for correction.
    startNextTerm();
    if (saved_)
        saved_();
    return true;
}

// The next term starts fresh: no name, 30 days net, no discount, and "Kein Skonto" unticked, so
// that a discount can be typed without first taking back the last term's tick.
void TZahlZielErfassung::startNextTerm()
{
    eBezeichnung.clear();
    eNettoTage = 30;
    eSkontoTage = 0;
    eSkontoProzent = QStringLiteral("0");
    cNoSkonto = false;
    DiscountEditable = true;
}

TZahlungszieleList::TZahlungszieleList(books::Context& context, TZahlZielErfassung& entry)
    : context_(context)
    , entry_(entry)
    , store_(context.UniDBConnection1())
{
    // The saved term shows at once, focused.
    entry_.setSaved([this] {
        readRows();
        // If the reread fails and the list is empty, FocusedRow becomes -1.
        FocusedRow = static_cast<int>(Rows.size()) - 1;
        if (rowsRead_)
            rowsRead_();
    });
}

void TZahlungszieleList::Zahlungszieleverwaltung1Click()
{
    FormShow();
    context_.dialogs().showModal(*this);
}

void TZahlungszieleList::FormShow()
{
    readRows();
    FocusedRow = Rows.empty() ? -1 : 0;
    if (rowsRead_)
        rowsRead_();
}

void TZahlungszieleList::readRows()
{
    // Rows are cleared first, so a failed read leaves an empty list, not stale rows, after the
    // error message.
    Rows.clear();
    try {
        Rows = store_.readAll();
    } catch (const platform::db::DbError& error) {
        report(error);
    }
}

void TZahlungszieleList::cxButton1Click()
{
    entry_.FormShow();
    context_.dialogs().showModal(entry_);
    // FormClose runs after the modal dialog returns, however it was closed.
    entry_.FormClose();
}

bool TZahlungszieleList::postRow(int row, const ZahlungszielRow& edited)
{
    if (row < 0 || row >= static_cast<int>(Rows.size()))
        return false;
    ZahlungszielRow changed = edited;
    // The number comes from the row being edited, so an edit cannot retarget another term.
    changed.Z_Nr = Rows[static_cast<std::size_t>(row)].Z_Nr;   // "Z Nr" is read-only
    if (const auto refusal = termRefusal(changed)) {
        context_.prompts().message(*refusal, platform::MessageKind::Warning);
        return false;
    }
    try {
        store_.update(changed);
    } catch (const platform::db::DbError& error) {
        return report(error);
    }
    // The cached row changes only after the store succeeds. A refused or failed post keeps the old
    // values.
    Rows[static_cast<std::size_t>(row)] = changed;
    return true;
}

bool TZahlungszieleList::deleteFocused()
{
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size()))
        return false;
    if (!context_.prompts().question(platform::grid::GridTexts().text(platform::grid::GridText::DeleteRecordQuestion)))
        return false;
    try {
        store_.remove(Rows[static_cast<std::size_t>(FocusedRow)].Z_Nr);
    } catch (const platform::db::DbError& error) {
        return report(error);
    }
    Rows.erase(Rows.begin() + FocusedRow);
    // Focus stays at the same index, now the following term, or moves to the new last row. For
    // example, with 3 rows and focus 2, it becomes min(2, 1) = 1. Deleting the only row gives -1.
    FocusedRow = std::min(FocusedRow, static_cast<int>(Rows.size()) - 1);
    return true;
}

bool TZahlungszieleList::report(const platform::db::DbError& error)
{
    // Returns false so that callers can return its result directly.
    return showDbError(context_.prompts(), error);
}

}  // namespace partners
