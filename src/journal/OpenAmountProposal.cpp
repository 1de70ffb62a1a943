#include "journal/OpenAmountProposal.h"

#include "journal/TBookingStapel.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TContoCollection.h"
#include "platform/core/Clock.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/ColumnMap.h"
#include "platform/ui/Prompts.h"

#include <QSet>

#include <algorithm>

namespace journal {

using platform::Money;
using platform::db::Statement;

// The debtor form and the creditor form of the same reads; the table and column names come
// from these two fixed forms only.
struct OpenAmountProposal::Side {
    bool debtor;
    QString items;      // Debitoren_OP / Kreditoren_OP
    QString partner;    // Debitor_Nr / Kreditor_Nr
    QString own;        // the pending column that names the partner for an invoice
    QString other;      // ... and for a payment
};

// The entry line's partner, the forms of its side and whether the line pays it or pays it back.
struct OpenAmountProposal::Line {
    const Side& side;
    const books::TKonto& partner;
    bool refund = false;
    bool foreign = false;

    // The picker that holds the partner: a debtor is credited by a payment, debited by a refund.
    posting::Picker<books::TKonto>& picker(TBookingStapel& stapel) const
    {
        return side.debtor != refund ? stapel.cbHaben : stapel.cbSoll;
    }
    // The pending column of the rows that make an item the line can name, under their voucher and
    // naming none: for a payment the invoices, for a refund the credit notes and payments.
    const QString& makers() const { return refund ? side.other : side.own; }
};

// The fields of a referenced item; a NULL column keeps the default.
struct OpenAmountProposal::Item {
    QDate BelegDatum;
    QString Text1;
    Money OffenerBetrag;
    Money OffenerBasisBetrag;
    QString Status_Sign;
    int Verrechnen = 0;
    std::optional<QDate> SkontoDatum;
};

namespace {

Money discounted(Money amount, double skontoSatz)
{
    return amount - amount.scaled(skontoSatz, 100);
}

bool namesNone(const QString& beleg)
{
    return beleg.isEmpty() || beleg == kKeinOPBeleg;
}

// The amount column of a row in the partner's currency or in the base currency.
QString amountColumn(bool foreign, const char* foreignColumn, const char* baseColumn)
{
    return QString::fromLatin1(foreign ? foreignColumn : baseColumn);
}

}  // namespace

OpenAmountProposal::OpenAmountProposal(platform::db::Connection& connection)
    : connection_(connection)
    , voucherLines_(connection)
    , namedItem_(connection)
{
}

void OpenAmountProposal::showNamedItem(TBookingStapel& stapel)
{
    const std::optional<Line> line = lineOf(stapel);
    const QString beleg = stapel.eOPBeleg_Nr.Text().trimmed();
    if (!line || namesNone(beleg))
        return;
    OffenerBasisBetrag = Money();
    OffenerBetrag = Money();
    propose(stapel, *line, beleg);
}

void OpenAmountProposal::eOPBeleg_NrExit(TBookingStapel& stapel)
{
    OffenerBasisBetrag = Money();
    OffenerBetrag = Money();
    const QString beleg = stapel.eOPBeleg_Nr.Text().trimmed();
    if (namesNone(beleg)) {
        // Asked for only while the partner has an item to name; "0" names none on purpose.
        stapel.followPaymentPartner();
        if (!stapel.eOPBeleg_Nr.Enabled || !beleg.isEmpty())
            return;
        stapel.context().prompts().message(kOPBelegFehltText, platform::MessageKind::Warning);
        stapel.FocusRequest = TBookingStapel::Focus::OpenItemReference;
        return;
    }
    const std::optional<Line> line = lineOf(stapel);
    if (!line)
        return;
    if (!choosePartner(stapel, *line, beleg))
        return;
    // The partner chosen may be another one than before.
    propose(stapel, *lineOf(stapel), beleg);
}

std::optional<OpenAmountProposal::Line> OpenAmountProposal::lineOf(TBookingStapel& stapel)
{
    static const Side debtor{true, "Debitoren_OP", "Debitor_Nr", "SollKonto_Nr", "HabenKonto_Nr"};
    static const Side creditor{false, "Kreditoren_OP", "Kreditor_Nr", "HabenKonto_Nr", "SollKonto_Nr"};
    const std::optional<posting::ItemReference> reference = posting::ItemReferenceOf(stapel.cbSoll.current(), stapel.cbHaben.current());
    if (!reference)
        return std::nullopt;
    const books::TKonto& partner = *reference->partner;
    const QString& base = stapel.context().State().AktBasisWaehrung;
    const bool foreign = partner.FremdWaehrung != base && partner.FremdWaehrung != QStringLiteral("e");
    return Line{reference->debtor() ? debtor : creditor, partner, reference->refund, foreign};
}

void OpenAmountProposal::paymentPartnerChosen(TBookingStapel& stapel)
{
    const std::optional<Line> line = lineOf(stapel);
    if (!line)
        return;
    std::vector<OpenItemPanelRow> rows = itemsToName(stapel, *line);
    // Without an item there is nothing to name: the booking stands on its own.
    stapel.eOPBeleg_Nr.Enabled = !rows.empty();
    if (namesNone(stapel.eOPBeleg_Nr.Text().trimmed()))
        gOP = std::move(rows);
}

// The items a payment can name: the partner's open items and credits, then its invoices pending in
// the user's batch under a voucher no posted item has; those a refund can name: its credit items,
// then its credit notes pending in the user's batch. Items in a payment run ("B") are paid in the
// open-item window. All of them, by voucher date, a pending row after the items posted on its day:
// where "Stapel buchen" puts its item, so that the list is the same before and after the batch is
// posted, whatever the payment's date.
std::vector<OpenItemPanelRow> OpenAmountProposal::itemsToName(const TBookingStapel& stapel, const Line& line)
{
    const Side& side = line.side;
    const int n = line.partner.Konto_Nr;
    Statement items(connection_, QStringLiteral("Select Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Text1 "
                                                "from %1 where %2 = :Nr and OffenerBetrag %3 0 "
                                                "and coalesce(Status_Sign, '') <> 'B' order by BelegDatum, OP_Nr")
                                     .arg(side.items, side.partner, line.refund ? QStringLiteral("<") : QStringLiteral("<>")));
    std::vector<OpenItemPanelRow> rows;
    QSet<QString> vouchers;
    for (items.setInt(QStringLiteral("Nr"), n).execute(); items.next();) {
        const QString beleg = items.getString(QStringLiteral("Beleg"));
        vouchers.insert(beleg);
        if (beleg.isEmpty() || beleg == QStringLiteral("e"))
            continue;   // nothing a payment could name
        rows.push_back({DateOrNone(items, QStringLiteral("BelegDatum")),
                        items.getMoney(amountColumn(line.foreign, "OffenerBetrag", "OffenerBasisBetrag")),
                        TextShown(items, QStringLiteral("Text1")), beleg});
    }
    items.close();
    // A row saved in the batch makes its item when the batch is posted (an invoice, for a refund a
    // credit note); its lines (a split's several) under one voucher are one item. Another user's
    // batch is posted by that user.
    Statement pending(connection_, QStringLiteral("Select Beleg_Nr, BelegDatum, BasisBetrag, Betrag, Text1 from CBuchung "
                                                  "where %1 = :Nr and coalesce(OPBeleg_Nr, '') in ('', '0') "
                                                  "and Benutzer = CURRENT_USER order by CBuchung_Nr").arg(line.makers()));
    const std::size_t posted = rows.size();
    for (pending.setInt(QStringLiteral("Nr"), n).execute(); pending.next();) {
        const QString beleg = pending.getString(QStringLiteral("Beleg_Nr")).trimmed();
        if (beleg.isEmpty() || vouchers.contains(beleg))
            continue;
        const Money amount = pending.getMoney(amountColumn(line.foreign, "Betrag", "BasisBetrag")) * (line.refund ? -1 : 1);
        const auto same = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(posted), rows.end(),
                                       [&](const OpenItemPanelRow& row) { return row.Beleg == beleg; });
        if (same != rows.end())
            same->Betrag += amount;
        else
            rows.push_back({DateOrNone(pending, QStringLiteral("BelegDatum")), amount,
                            TextShown(pending, QStringLiteral("Text1")), beleg});
    }
    pending.close();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const OpenItemPanelRow& a, const OpenItemPanelRow& b) { return a.Belegdatum < b.Belegdatum; });
    return rows;
}

// The chosen partner's item comes first; another partner is chosen only when it alone owns
// the voucher, by a posted item or by a row pending in the batch that makes it.
bool OpenAmountProposal::choosePartner(TBookingStapel& stapel, const Line& line, const QString& beleg)
{
    const Side& side = line.side;
    Statement owners(connection_, QStringLiteral("Select distinct %1 from %2 where Beleg = :Beleg").arg(side.partner, side.items));
    QSet<int> found;
    for (owners.setString(QStringLiteral("Beleg"), beleg).execute(); owners.next();)
        found.insert(static_cast<int>(owners.getInt(0)));
    owners.close();
    const auto& collection = stapel.context().ContoCollection();
    Statement made(connection_, QStringLiteral("Select distinct %1 from CBuchung where Beleg_Nr = :Beleg "
                                               "and coalesce(OPBeleg_Nr, '') in ('', '0') "
                                               "and Benutzer = CURRENT_USER").arg(line.makers()));
    for (made.setString(QStringLiteral("Beleg"), beleg).execute(); made.next();) {
        const books::TKonto* konto = collection ? collection->FindKonto(static_cast<int>(made.getInt(0))) : nullptr;
        if (konto && (side.debtor ? konto->isDebtor() : konto->isCreditor()))
            found.insert(konto->Konto_Nr);
    }
    made.close();
    auto& picker = line.picker(stapel);
    if (found.contains(line.partner.Konto_Nr))
        return true;
    if (found.isEmpty()) {
        // No item of the side has that voucher: the partner's is paid, or it has none. The
        // reference stays to be corrected, and the partner's items are listed to choose from.
        stapel.context().prompts().message(namedItem_.noItemText(line.partner, beleg), platform::MessageKind::Warning);
        stapel.FocusRequest = TBookingStapel::Focus::OpenItemReference;
        gOP = itemsToName(stapel, line);
        return false;
    }
    if (found.size() > 1) {
        stapel.context().prompts().message(kMehrereOPKontenText, platform::MessageKind::Warning);
        return false;
    }
    const int owner = *found.begin();
    for (int i = 0; i < picker.count(); ++i) {
        const books::TKonto& konto = picker.item(i).object;
        if (konto.Konto_Nr == owner && konto.isPartner()) {
            picker.setItemIndex(i);
            if (&picker == &stapel.cbHaben)
                stapel.cxComboBox2Click();
            else
                stapel.cxComboBox1Click();
            return true;
        }
    }
    return false;
}

std::optional<OpenAmountProposal::Item> OpenAmountProposal::readItem(const Side& side, int partnerNr, const QString& beleg)
{
    static const auto itemColumns = platform::db::ColumnMap<Item>()
        .add("BelegDatum", &Item::BelegDatum)
        .add("Text1", &Item::Text1)
        .add("OffenerBetrag", &Item::OffenerBetrag)
        .add("OffenerBasisBetrag", &Item::OffenerBasisBetrag)
        .add("Status_Sign", &Item::Status_Sign)
        .add("Verrechnen", &Item::Verrechnen)
        .add("SkontoDatum", &Item::SkontoDatum);
    Statement read(connection_, QStringLiteral("Select %1 from %2 where %3 = :Nr and Beleg = :Beleg")
                                    .arg(itemColumns.selectList(), side.items, side.partner));
    read.setInt(QStringLiteral("Nr"), partnerNr).setString(QStringLiteral("Beleg"), beleg).execute();
    const platform::db::ClosingRows closing(read);
    if (!read.next())
        return std::nullopt;
    Item item;
    itemColumns.read(read, item);
    return item;
}

std::pair<Money, Money> OpenAmountProposal::pendingSums(const QString& column, int partnerNr, const QString& beleg,
                                                        Counting counting)
{
    const QString condition = counting == Counting::Naming ? QStringLiteral("OPBeleg_Nr = :Beleg")
        : counting == Counting::CarryingOrNaming
            ? QStringLiteral("(Beleg_Nr = :Beleg or OPBeleg_Nr = :Beleg)")
            : QStringLiteral("(OPBeleg_Nr = :Beleg or (Beleg_Nr = :Beleg and coalesce(OPBeleg_Nr, '') in ('', '0')))");
    Statement sums(connection_, QStringLiteral("Select coalesce(sum(BasisBetrag), 0), coalesce(sum(Betrag), 0) from CBuchung "
                                               "where %1 = :Nr and %2").arg(column, condition));
    sums.setInt(QStringLiteral("Nr"), partnerNr).setString(QStringLiteral("Beleg"), beleg).execute();
    const platform::db::ClosingRows closing(sums);
    sums.next();
    return {sums.getMoney(0), sums.getMoney(1)};
}

// What is open of the voucher: its booked rows, plus what is pending on the partner's own side
// (an invoice carrying it, a refund naming it), less the payments pending against it. A payment
// proposes it, a refund what it pays back of a credit.
void OpenAmountProposal::propose(TBookingStapel& stapel, const Line& line, const QString& beleg)
{
    const Side& side = line.side;
    const books::TKonto& partner = line.partner;
    const int n = partner.Konto_Nr;
    const bool foreign = line.foreign;
    // The discount window is judged by the entry's voucher date, as the engine judges it.
    const QDate date = stapel.cxDateEdit1.isValid() ? stapel.cxDateEdit1 : stapel.context().clock().today();
    // A refund pays back what the credit notes pending in the batch make of a credit item too.
    const auto [payBase, payForeign] =
        pendingSums(side.other, n, beleg, line.refund ? Counting::MakingOrNaming : Counting::Naming);

    if (!line.refund) {
        const std::optional<Item> item = readItem(side, n, beleg);
        if (item && item->Verrechnen == 5) {
            const bool inWindow = item->SkontoDatum && date <= *item->SkontoDatum;
            const std::pair<Money, Money> proposal =
                inWindow ? std::pair{discounted(item->OffenerBasisBetrag, partner.SkontoSatz),
                                     discounted(item->OffenerBetrag, partner.SkontoSatz)}
                         : std::pair{item->OffenerBasisBetrag, item->OffenerBetrag};
            const bool intoForeign = inWindow ? foreign : stapel.eFWBetrag.Enabled;
            proposeAmount(stapel, intoForeign, proposal);
            gOP = {{item->BelegDatum, intoForeign ? proposal.second : proposal.first, platform::NoneMarker::shown(item->Text1)}};
            return;
        }
        if (item && (item->Status_Sign == QStringLiteral("A") || item->Status_Sign == QStringLiteral("F"))
            && date <= item->BelegDatum.addDays(partner.SkontoTage)) {
            proposeAmount(stapel, foreign, {discounted(item->OffenerBasisBetrag, partner.SkontoSatz) - payBase,
                                            discounted(item->OffenerBetrag, partner.SkontoSatz) - payForeign});
            gOP = voucherLines_.of(n, side.debtor, beleg, foreign);
            return;
        }
    }
    Statement booked(connection_, QStringLiteral("Select coalesce(sum(SHBasis), 0), coalesce(sum(SH), 0) from KontoPosition "
                                                 "where Konto_Nr = :Nr and (Beleg_Nr = :Beleg or KostenStelle_ID = :Beleg)"));
    booked.setInt(QStringLiteral("Nr"), n).setString(QStringLiteral("Beleg"), beleg).execute();
    booked.next();
    // A partner's own ledger rows count in the direction of its balance: a debtor's invoice
    // and a creditor's invoice both plus, their payments minus.
    const Money bookedBase = booked.getMoney(0);
    const Money bookedForeign = booked.getMoney(1);
    booked.close();
    const auto [ownBase, ownForeign] = pendingSums(side.own, n, beleg, Counting::CarryingOrNaming);
    OffenerBasisBetrag = bookedBase + ownBase - payBase;
    OffenerBetrag = bookedForeign + ownForeign - payForeign;
    const std::pair<Money, Money> open{OffenerBasisBetrag, OffenerBetrag};
    proposeAmount(stapel, foreign, line.refund ? std::pair{-open.first, -open.second} : open);
    gOP = voucherLines_.of(n, side.debtor, beleg, foreign);
}

// A foreign amount comes with its base amount at today's rate, as if it had been typed. An amount
// the bookkeeper typed before naming the item stays: the panel shows what is open beside it.
void OpenAmountProposal::proposeAmount(TBookingStapel& stapel, bool foreign, const std::pair<Money, Money>& proposal)
{
    const Money shown = foreign ? stapel.eFWBetrag.Value() : stapel.eBasisBetrag.Value();
    if (!shown.isZero() && !stapel.AmountProposed)
        return;
    if (foreign) {
        stapel.eFWBetrag.setValue(proposal.second);
        stapel.eFWBetragExit();
    } else {
        stapel.eBasisBetrag.setValue(proposal.first);
    }
    stapel.AmountProposed = true;
}

}  // namespace journal
