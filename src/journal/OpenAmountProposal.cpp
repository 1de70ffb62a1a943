#include "journal/OpenAmountProposal.h"

#include "journal/TBookingStapel.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/core/Clock.h"
#include "platform/db/ColumnMap.h"
#include "platform/ui/Prompts.h"

#include <QSet>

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

// A date column that may be empty; an empty one is an invalid date.
QDate dateOrNone(const Statement& rows, const QString& column)
{
    return rows.isNull(column) ? QDate() : rows.getDate(column);
}

// The amount column of a row in the partner's currency or in the base currency.
QString amountColumn(bool foreign, const char* foreignColumn, const char* baseColumn)
{
    return QString::fromLatin1(foreign ? foreignColumn : baseColumn);
}

}  // namespace

OpenAmountProposal::OpenAmountProposal(platform::db::Connection& connection) : connection_(connection) {}

void OpenAmountProposal::showNamedItem(TBookingStapel& stapel)
{
    const Side* side = sideOf(stapel);
    const QString beleg = stapel.eOPBeleg_Nr.Text().trimmed();
    if (!side || beleg.isEmpty())
        return;
    OffenerBasisBetrag = Money();
    OffenerBetrag = Money();
    propose(stapel, *side, beleg);
}

void OpenAmountProposal::eOPBeleg_NrExit(TBookingStapel& stapel)
{
    OffenerBasisBetrag = Money();
    OffenerBetrag = Money();
    const QString beleg = stapel.eOPBeleg_Nr.Text().trimmed();
    if (beleg.isEmpty()) {
        // Asked for only while the partner has an item to name.
        stapel.followPaymentPartner();
        if (!stapel.eOPBeleg_Nr.Enabled)
            return;
        stapel.context().prompts().message(kOPBelegFehltText, platform::MessageKind::Warning);
        stapel.FocusRequest = TBookingStapel::Focus::OpenItemReference;
        return;
    }
    const Side* side = sideOf(stapel);
    if (!side)
        return;
    if (!choosePartner(stapel, *side, beleg))
        return;
    propose(stapel, *side, beleg);
}

const OpenAmountProposal::Side* OpenAmountProposal::sideOf(const TBookingStapel& stapel)
{
    static const Side debtor{true, "Debitoren_OP", "Debitor_Nr", "SollKonto_Nr", "HabenKonto_Nr"};
    static const Side creditor{false, "Kreditoren_OP", "Kreditor_Nr", "HabenKonto_Nr", "SollKonto_Nr"};
    const books::TKonto* soll = stapel.cbSoll.current();
    const books::TKonto* haben = stapel.cbHaben.current();
    return haben && haben->isDebtor() ? &debtor : soll && soll->isCreditor() ? &creditor : nullptr;
}

void OpenAmountProposal::paymentPartnerChosen(TBookingStapel& stapel)
{
    const Side* side = sideOf(stapel);
    if (!side)
        return;
    const books::TKonto& partner = *(side->debtor ? stapel.cbHaben : stapel.cbSoll).current();
    const QString& base = stapel.context().State().AktBasisWaehrung;
    const bool foreign = partner.FremdWaehrung != base && partner.FremdWaehrung != QStringLiteral("e");
    // Items in a payment run ("B") are paid in the open-item window; the panel holds 50 rows.
    Statement items(connection_, QStringLiteral("Select first 50 Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Text1 "
                                                "from %1 where %2 = :Nr and OffenerBetrag <> 0 "
                                                "and coalesce(Status_Sign, '') <> 'B' order by BelegDatum, OP_Nr")
                                     .arg(side->items, side->partner));
    std::vector<OpenItemPanelRow> rows;
    for (items.setInt(QStringLiteral("Nr"), partner.Konto_Nr).execute(); items.next();) {
        const QString beleg = items.getString(QStringLiteral("Beleg"));
        if (beleg.isEmpty() || beleg == QStringLiteral("e"))
            continue;   // nothing a payment could name
        rows.push_back({dateOrNone(items, QStringLiteral("BelegDatum")),
                        items.getMoney(amountColumn(foreign, "OffenerBetrag", "OffenerBasisBetrag")),
                        items.getString(QStringLiteral("Text1")), beleg});
    }
    items.close();
    // Without an item there is nothing to name: the payment stands on its own.
    stapel.eOPBeleg_Nr.Enabled = !rows.empty();
    if (stapel.eOPBeleg_Nr.Text().trimmed().isEmpty())
        gOP = std::move(rows);
}

// The chosen partner's item comes first; another partner is chosen only when it alone owns
// the voucher.
bool OpenAmountProposal::choosePartner(TBookingStapel& stapel, const Side& side, const QString& beleg)
{
    Statement owners(connection_, QStringLiteral("Select distinct %1 from %2 where Beleg = :Beleg").arg(side.partner, side.items));
    QSet<int> found;
    for (owners.setString(QStringLiteral("Beleg"), beleg).execute(); owners.next();)
        found.insert(static_cast<int>(owners.getInt(0)));
    owners.close();
    auto& picker = side.debtor ? stapel.cbHaben : stapel.cbSoll;
    if (found.contains(picker.current()->Konto_Nr))
        return true;
    if (found.isEmpty()) {
        // No item has that voucher: the reference goes, and the partner's items are listed to
        // choose from.
        stapel.eOPBeleg_Nr.Text = QString();
        stapel.followPaymentPartner();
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
            if (side.debtor)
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

void OpenAmountProposal::propose(TBookingStapel& stapel, const Side& side, const QString& beleg)
{
    const books::TKonto& partner = *(side.debtor ? stapel.cbHaben : stapel.cbSoll).current();
    const int n = partner.Konto_Nr;
    const QString& base = stapel.context().State().AktBasisWaehrung;
    const bool foreign = partner.FremdWaehrung != base && partner.FremdWaehrung != QStringLiteral("e");
    // The discount window is judged by the entry's voucher date, as the engine judges it.
    const QDate date = stapel.cxDateEdit1.isValid() ? stapel.cxDateEdit1 : stapel.context().clock().today();

    auto pendingSums = [&](const QString& column, const QString& referenceColumn) {
        Statement sums(connection_, QStringLiteral("Select coalesce(sum(BasisBetrag), 0), coalesce(sum(Betrag), 0) from CBuchung "
                                                   "where %1 = :Nr and %2 = :Beleg")
                                        .arg(column, referenceColumn));
        sums.setInt(QStringLiteral("Nr"), n).setString(QStringLiteral("Beleg"), beleg).execute();
        sums.next();
        std::pair<Money, Money> result{sums.getMoney(0), sums.getMoney(1)};
        sums.close();
        return result;
    };
    const auto [payBase, payForeign] = pendingSums(side.other, QStringLiteral("OPBeleg_Nr"));

    const std::optional<Item> item = readItem(side, n, beleg);
    std::pair<Money, Money> proposal;
    if (item && item->Verrechnen == 5) {
        const bool inWindow = item->SkontoDatum && date <= *item->SkontoDatum;
        proposal = inWindow ? std::pair{discounted(item->OffenerBasisBetrag, partner.SkontoSatz),
                                        discounted(item->OffenerBetrag, partner.SkontoSatz)}
                            : std::pair{item->OffenerBasisBetrag, item->OffenerBetrag};
        const bool intoForeign = inWindow ? foreign : stapel.eFWBetrag.Enabled;
        proposeAmount(stapel, intoForeign, proposal);
        gOP = {{item->BelegDatum, intoForeign ? proposal.second : proposal.first, item->Text1}};
        return;
    }
    if (item && (item->Status_Sign == QStringLiteral("A") || item->Status_Sign == QStringLiteral("F"))
        && date <= item->BelegDatum.addDays(partner.SkontoTage)) {
        proposal = {discounted(item->OffenerBasisBetrag, partner.SkontoSatz) - payBase,
                    discounted(item->OffenerBetrag, partner.SkontoSatz) - payForeign};
    } else {
        Statement booked(connection_, QStringLiteral("Select coalesce(sum(SHBasis), 0), coalesce(sum(SH), 0) from KontoPosition "
                                                     "where Konto_Nr = :Nr and (Beleg_Nr = :Beleg or KostenStelle_ID = :Beleg)"));
        booked.setInt(QStringLiteral("Nr"), n).setString(QStringLiteral("Beleg"), beleg).execute();
        booked.next();
        // A partner's own ledger rows count in the direction of its balance: a debtor's invoice
        // and a creditor's invoice both plus, their payments minus.
        const Money bookedBase = booked.getMoney(0);
        const Money bookedForeign = booked.getMoney(1);
        booked.close();
        const auto [invBase, invForeign] = pendingSums(side.own, QStringLiteral("Beleg_Nr"));
        proposal = {bookedBase + invBase - payBase, bookedForeign + invForeign - payForeign};
        OffenerBasisBetrag = proposal.first;
        OffenerBetrag = proposal.second;
    }
    proposeAmount(stapel, foreign, proposal);
    fillPanel(n, beleg, foreign);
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

void OpenAmountProposal::fillPanel(int n, const QString& beleg, bool foreign)
{
    gOP.clear();
    Statement booked(connection_, QStringLiteral("Select BelegDatum, Text1, SHBasis, SH from KontoPosition where Konto_Nr = :Nr "
                                                 "and (Beleg_Nr = :Beleg or KostenStelle_ID = :Beleg) order by Buchung_Nr"));
    for (booked.setInt(QStringLiteral("Nr"), n).setString(QStringLiteral("Beleg"), beleg).execute(); booked.next();)
        gOP.push_back({dateOrNone(booked, QStringLiteral("BelegDatum")),
                       booked.getMoney(amountColumn(foreign, "SH", "SHBasis")), booked.getString(QStringLiteral("Text1"))});
    booked.close();
    Statement pending(connection_, QStringLiteral("Select BelegDatum, OPBeleg_Nr, Text1, BasisBetrag, Betrag from CBuchung "
                                                  "where (SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr) "
                                                  "and (Beleg_Nr = :Beleg or OPBeleg_Nr = :Beleg) order by CBuchung_Nr"));
    for (pending.setInt(QStringLiteral("Nr"), n).setString(QStringLiteral("Beleg"), beleg).execute(); pending.next();) {
        const Money amount = pending.getMoney(amountColumn(foreign, "Betrag", "BasisBetrag"));
        const bool payment = pending.getString(QStringLiteral("OPBeleg_Nr")) != QStringLiteral("0");
        gOP.push_back({dateOrNone(pending, QStringLiteral("BelegDatum")), payment ? -amount : amount,
                       pending.getString(QStringLiteral("Text1"))});
    }
    pending.close();
}

}  // namespace journal
