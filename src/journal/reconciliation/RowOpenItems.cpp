/*
 * Chooses what the open-item panel beside the batch entry line shows for a pending row. markOf
 * classifies the entry by the side that carries a debtor or a creditor. For a debtor on the debit
 * side or a creditor on the credit side, offsetItem looks up the open item of the last voucher
 * number and, when it is marked for offsetting, shows it with the entry line. The Verrechnet flags
 * it sets make the opposite payment side keep that line and add the payment; otherwise the
 * voucher's open-item lines are shown. A database error is reported and leaves the panel as it
 * was.
 */
#include "journal/reconciliation/RowOpenItems.h"

#include "journal/TBookingStapel.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace journal {

using platform::Money;
using platform::db::Statement;

RowOpenItems::RowOpenItems(platform::db::Connection& connection)
    : qryVerrechnetDebi(connection, QStringLiteral("Select BelegDatum, Text1, OffenerBetrag, Verrechnen, SkontoDatum "
                                                   "from Debitoren_OP where Debitor_Nr = :D and Beleg = :B"))
    , qryVerrechnetKredi(connection, QStringLiteral("Select BelegDatum, Text1, OffenerBetrag, Verrechnen, SkontoDatum "
                                                    "from Kreditoren_OP where Kreditor_Nr = :D and Beleg = :B"))
    , voucherLines_(connection)
{
}

// Debit is tested before credit and debtor before creditor; a debtor on the debit side with a
// creditor on the credit side gives DSoll.
RowOpenItems::Mark RowOpenItems::markOf(const TBookingStapel& stapel)
{
    const books::TKonto* soll = stapel.cbSoll.current();
    const books::TKonto* haben = stapel.cbHaben.current();
    if (!soll || !haben)
        return Mark::None;
    if (soll->isDebtor())
        return Mark::DSoll;
    if (haben->isDebtor())
        return Mark::DHaben;
    if (soll->isCreditor())
        return Mark::KSoll;
    if (haben->isCreditor())
        return Mark::KHaben;
    return Mark::None;
}

// The entry line as a panel line: its voucher date, text and amount (the foreign amount while
// that field takes input).
OpenItemPanelRow RowOpenItems::entryLine(const TBookingStapel& stapel, int sign) const
{
    const Money amount = stapel.eFWBetrag.Enabled ? stapel.eFWBetrag.Value() : stapel.eBasisBetrag.Value();
    return {stapel.cxDateEdit1, amount * sign, stapel.cbStammText.Text};
}

std::optional<std::vector<OpenItemPanelRow>> RowOpenItems::offsetItem(const TBookingStapel& stapel, Statement& query,
                                                                      bool& verrechnet)
{
    // The query object tells the side: the debtor query uses the debit account and the creditor
    // query the credit account; markOf has already made sure both are chosen.
    const books::TKonto* partner = &query == &qryVerrechnetDebi ? stapel.cbSoll.current() : stapel.cbHaben.current();
    query.setInt(QStringLiteral("D"), partner->Konto_Nr).setString(QStringLiteral("B"), stapel.LastBeleg_Nr).execute();
    const platform::db::ClosingRows closing(query);
    // When no open item exists, nothing is returned and the flag keeps its earlier value.
    if (!query.next())
        return std::nullopt;
    const QString verrechnen = QStringLiteral("Verrechnen");
    // Only a non-null Verrechnen of 5 counts; the result is written back through the reference and
    // so stays in effect for later calls.
    verrechnet = !query.isNull(verrechnen) && query.getInt(verrechnen) == 5;
    if (!verrechnet)
        return std::nullopt;
    OpenItemPanelRow item{DateOrNone(query, QStringLiteral("BelegDatum")), query.getMoney(QStringLiteral("OffenerBetrag")),
                          TextShown(query, QStringLiteral("Text1"))};
    return std::vector<OpenItemPanelRow>{item, entryLine(stapel, 1)};
}

std::optional<std::vector<OpenItemPanelRow>> RowOpenItems::panelFor(const TBookingStapel& stapel,
                                                                    const books::CBuchungRow& row,
                                                                    const std::vector<OpenItemPanelRow>& shown)
{
    const Mark mark = markOf(stapel);
    if (mark == Mark::None)
        return std::nullopt;
    std::optional<std::vector<OpenItemPanelRow>> panel;
    if ((mark == Mark::DHaben && VerrechnetDebi) || (mark == Mark::KSoll && VerrechnetKredi)) {
        // The open item stays in the first line; the payment being entered goes beside it.
        std::vector<OpenItemPanelRow> lines(shown.begin(), shown.begin() + std::min<std::size_t>(shown.size(), 1));
        if (lines.empty())
            lines.push_back({});
        // The payment enters with its sign reversed; for example, a payment of 500.00 shows as
        // -500.00 beside the item.
        lines.push_back(entryLine(stapel, -1));
        panel = std::move(lines);
    } else if (mark == Mark::DSoll) {
        panel = offsetItem(stapel, qryVerrechnetDebi, VerrechnetDebi);
    } else if (mark == Mark::KHaben) {
        panel = offsetItem(stapel, qryVerrechnetKredi, VerrechnetKredi);
    }
    // While either flag is set the offset result wins, even when it holds no lines; refresh then
    // leaves the panel unchanged.
    if (VerrechnetDebi || VerrechnetKredi)
        return panel;
    // OPBeleg_Nr is used unless it is empty or "0", otherwise the row's own voucher number; debit
    // marks take the debit account, credit marks the credit account.
    const QString beleg = row.OPBeleg_Nr != QStringLiteral("0") && !row.OPBeleg_Nr.isEmpty() ? row.OPBeleg_Nr : row.Beleg_Nr;
    const int kontoNr = (mark == Mark::DSoll || mark == Mark::KSoll) ? row.SollKonto_Nr : row.HabenKonto_Nr;
    return voucherLines_.of(kontoNr, mark == Mark::DSoll || mark == Mark::DHaben, beleg, !row.Betrag.isZero());
}

void RowOpenItems::refresh(TBookingStapel& stapel, const books::CBuchungRow& row, OpenItemReferenceSeam& panel)
{
    try {
        if (auto lines = panelFor(stapel, row, panel.panelRows()))
            panel.showPanel(std::move(*lines));
    } catch (const platform::db::DbError& error) {
        stapel.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

}  // namespace journal
