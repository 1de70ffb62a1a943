/*
 * Keeps the rate table Wechselkurs editable from the rate page. readCourse loads every row into
 * Course and keeps the focus on the previously focused pair. store checks, writes and rereads one
 * row, and the navigator callbacks delete the pair that was focused when the button was pressed.
 * Each write first passes normalised and RateRowRefusal. Inside the write's transaction, store
 * refuses a pair that already exists in either direction. Database errors are shown as a message
 * and end in a false result, or on delete in a reread.
 */
#include "closing/ExchangeRateTable.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"
#include "posting/ExchangeRateLookup.h"

namespace closing {

using platform::db::Statement;

namespace {

const platform::db::ColumnMap<WechselkursRow>& rateColumns()
{
    // Built once on first use. selectList supplies the select's column list, and readAll fills the
    // fields from the result by these names.
    static const auto columns = platform::db::ColumnMap<WechselkursRow>()
        .add("AusgangsWaehrung", &WechselkursRow::AusgangsWaehrung)
        .add("ZielWaehrung", &WechselkursRow::ZielWaehrung)
        .add("Text", &WechselkursRow::Text)
        .add("AktuellerWechselKurs", &WechselkursRow::AktuellerWechselKurs);
    return columns;
}

}  // namespace

WechselkursRow normalised(WechselkursRow row)
{
    // Turns " usd " into "USD", so key comparisons and the duplicate check see one spelling.
    row.AusgangsWaehrung = row.AusgangsWaehrung.trimmed().toUpper();
    row.ZielWaehrung = row.ZielWaehrung.trimmed().toUpper();
    return row;
}

// Expects a normalised row, since " chf" and "CHF" would otherwise count as two different codes.
// The first failing check decides the message.
std::optional<QString> RateRowRefusal(const WechselkursRow& row)
{
    // `!(rate > 0)` also refuses a rate that is not a number.
    if (row.AusgangsWaehrung.isEmpty() || row.ZielWaehrung.isEmpty() || row.AusgangsWaehrung == row.ZielWaehrung
        || !(row.AktuellerWechselKurs > 0.0))
        return kZweiWaehrungenText;
    // Every conversion reads the rate in either direction, so both must stay finite amounts.
    if (!posting::ExchangeRate::holds(row.AktuellerWechselKurs))
        return kKursBereichText;
    return std::nullopt;
}

KursTablePage::KursTablePage(books::Context& context)
    : Navigator(context.prompts())
    , context_(context)
{
    // Routes the delete button's callbacks into this page: every button click goes to the
    // navigator handler, and the confirmed delete goes to deletePressed.
    Navigator.onButtonClick = [this](int index, bool& cancel) { cxGrid9DBTableView1NavigatorButtonsButtonClick(index, cancel); };
    Navigator.deleteRecord = [this] { deletePressed(); };
}

bool KursTablePage::readCourse()
{
    // The focused pair is captured before Course is replaced, because the new read can shift row
    // indices.
    std::optional<WechselkursRow> focused;
    if (FocusedRow >= 0 && FocusedRow < static_cast<int>(Course.size()))
        focused = Course[static_cast<std::size_t>(FocusedRow)];
    try {
        Statement select(context_.UniDBConnection1(),
                         QStringLiteral("select %1 from Wechselkurs order by AusgangsWaehrung, ZielWaehrung")
                             .arg(rateColumns().selectList()));
        Course = rateColumns().readAll(select);
    } catch (const platform::db::DbError& error) {
        // Course and FocusedRow stay as they were after a failed read.
        showDbError(error);
        return false;
    }
    focusOn(focused);
    return true;
}

void KursTablePage::focusOn(const std::optional<WechselkursRow>& key)
{
    // Falls back to the first row, or -1 on an empty table, when no key is given or the pair no
    // longer exists.
    FocusedRow = Course.empty() ? -1 : 0;
    for (std::size_t i = 0; key && i < Course.size(); ++i)
        if (Course[i].sameKey(*key))
            FocusedRow = static_cast<int>(i);
}

bool KursTablePage::pairTaken(const WechselkursRow& row, const std::optional<WechselkursRow>& old)
{
    // Matches the pair in both directions, e.g. entering EUR to CHF also finds a stored CHF to EUR
    // row.
    Statement select(context_.UniDBConnection1(), QStringLiteral(
        "select AusgangsWaehrung, ZielWaehrung from Wechselkurs "
        "where (AusgangsWaehrung = :Von and ZielWaehrung = :Nach) or (AusgangsWaehrung = :Nach and ZielWaehrung = :Von)"));
    select.setString(QStringLiteral("Von"), row.AusgangsWaehrung).setString(QStringLiteral("Nach"), row.ZielWaehrung);
    select.execute();
    while (select.next()) {
        const WechselkursRow found{select.getString(0), select.getString(1), {}, 0.0};
        // While editing, the row's own old pair is no conflict. Any other match, or any match at
        // all for a new row, is one.
        if (!old || !found.sameKey(*old))
            return true;
    }
    return false;
}

bool KursTablePage::store(const std::optional<WechselkursRow>& old, const WechselkursRow& entered)
{
    const WechselkursRow row = normalised(entered);
    // Refused rows are reported before any database access.
    if (const auto refusal = RateRowRefusal(row)) {
        context_.prompts().message(*refusal, platform::MessageKind::Warning);
        return false;
    }
    try {
        // Runs the duplicate check and the write in one transaction that is committed only after
        // the write.
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        if (pairTaken(row, old)) {
            context_.prompts().message(kPaarVorhandenText, platform::MessageKind::Warning);
            return false;
        }
        // The update selects by the old key, so an edit may also change the pair itself.
        Statement write(context_.UniDBConnection1(),
                        old ? QStringLiteral("update Wechselkurs set AusgangsWaehrung = :Von, ZielWaehrung = :Nach, "
                                             "Text = :Text, AktuellerWechselKurs = :Kurs "
                                             "where AusgangsWaehrung = :AltVon and ZielWaehrung = :AltNach")
                            : QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, "
                                             "AktuellerWechselKurs) values (:Von, :Nach, :Text, :Kurs)"));
        write.setString(QStringLiteral("Von"), row.AusgangsWaehrung)
            .setString(QStringLiteral("Nach"), row.ZielWaehrung)
            .setString(QStringLiteral("Text"), row.Text)
            .setDouble(QStringLiteral("Kurs"), row.AktuellerWechselKurs);
        if (old)
            write.setString(QStringLiteral("AltVon"), old->AusgangsWaehrung)
                .setString(QStringLiteral("AltNach"), old->ZielWaehrung);
        write.execute();
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        showDbError(error);
        return false;
    }
    // Resetting the focus stops readCourse from restoring the old position, then focusOn moves it
    // to the stored, normalised pair.
    FocusedRow = -1;
    readCourse();
    focusOn(row);
    return true;
}

bool KursTablePage::insertRow(const WechselkursRow& row)
{
    return store(std::nullopt, row);
}

bool KursTablePage::postRow(int row, const WechselkursRow& edited)
{
    // An out-of-range row returns false without a message.
    if (row < 0 || row >= static_cast<int>(Course.size()))
        return false;
    return store(Course[static_cast<std::size_t>(row)], edited);
}

void KursTablePage::editClick()
{
    bool cancel = false;
    // Reuses the navigator handler with the edit index; the cancel flag is ignored here.
    cxGrid9DBTableView1NavigatorButtonsButtonClick(kEditButtonIndex, cancel);
}

void KursTablePage::cxGrid9DBTableView1NavigatorButtonsButtonClick(int buttonIndex, bool& cancel)
{
    if (buttonIndex != platform::grid::GridDeleteButton::kButtonIndex && buttonIndex != kEditButtonIndex)
        return;
    // Cleared first, so a press without a focused row leaves no pair for deletePressed.
    pressed_.reset();
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Course.size())) {
        cancel = true;
        return;
    }
    // For delete, this copy is what deletePressed removes after the confirmation, whatever is
    // focused by then.
    pressed_ = Course[static_cast<std::size_t>(FocusedRow)];
    if (buttonIndex == kEditButtonIndex)
        readCourse();
}

void KursTablePage::deletePressed()
{
    // Without a remembered pair there is nothing to delete.
    if (!pressed_)
        return;
    try {
        Statement remove(context_.UniDBConnection1(), QStringLiteral(
            "delete from Wechselkurs where AusgangsWaehrung = :Von and ZielWaehrung = :Nach"));
        remove.setString(QStringLiteral("Von"), pressed_->AusgangsWaehrung)
            .setString(QStringLiteral("Nach"), pressed_->ZielWaehrung);
        remove.execute();
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
    // The pair is forgotten and the table reread, even after a failed delete.
    pressed_.reset();
    readCourse();
}

void KursTablePage::cxButton19Click()
{
    if (printPreview)
        printPreview();
}

void KursTablePage::showDbError(const platform::db::DbError& error)
{
    context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
}

}  // namespace closing
