#include "journal/split/SplitEntry.h"

#include "journal/AccountPickerLists.h"
#include "journal/TBookingStapel.h"
#include "journal/split/SplitMerge.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/generators/Generators.h"
#include "platform/core/Clock.h"
#include "platform/ui/Prompts.h"

namespace journal::split {

using platform::Money;

SplitEntry::SplitEntry(platform::db::Connection& connection)
    : connection_(connection)
    , QryInfoExists(connection, QStringLiteral("Select count(*) from SBookingInfo where Beleg = :B"))
    , QryInsertInfo(connection,
                    QStringLiteral("insert into SBookingInfo (ID, BuchungsDatum, BelegDatum, Beleg, SumConto, SumContoName, "
                                   "ContoType, SumContoSpalte, SollHaben, FW) values (:ID, :BuchungsDatum, :BelegDatum, :Beleg, "
                                   ":SumConto, :SumContoName, :ContoType, :SumContoSpalte, :SollHaben, :FW)"))
    , QryS_Sum(connection, QStringLiteral("Select Count(*), Sum(BasisBetrag) as CurrentSum from CBuchung where Beleg_Nr = :B"))
    , QryS_SumFW(connection, QStringLiteral("Select Count(*), Sum(Betrag) as CurrentSum from CBuchung where Beleg_Nr = :B"))
{
}

void SplitEntry::cSollSplitClick(TBookingStapel& stapel)
{
    boxChanged(stapel, true);
}

void SplitEntry::cHabenSplitClick(TBookingStapel& stapel)
{
    boxChanged(stapel, false);
}

// Checking a box starts its kind (the other box unchecked, a new voucher); unchecking the last
// one ends the entry. Either leaves the voucher being entered, which asks first while its lines
// fall short of the total; kept on, the boxes stand as they stood.
void SplitEntry::boxChanged(TBookingStapel& stapel, bool soll)
{
    bool& box = soll ? cSollSplit : cHabenSplit;
    bool& other = soll ? cHabenSplit : cSollSplit;
    if (box) {
        if (other && !mayLeaveVoucher(stapel)) {
            box = false;
            return;
        }
        other = false;
        start(stapel, soll);
    } else if (!other) {
        if (!mayLeaveVoucher(stapel)) {
            box = true;
            return;
        }
        end(stapel);
    }
}

bool SplitEntry::mayLeaveVoucher(TBookingStapel& stapel)
{
    const auto [lines, sum] = savedLines(stapel);
    if (lines == 0 || sum == ceTotalSplitBetrag.Value())
        return true;
    return stapel.context().prompts().question(
        kSplitBeendenText.arg(sum.toDisplayString(), ceTotalSplitBetrag.Value().toDisplayString()));
}

std::pair<int, Money> SplitEntry::savedLines(TBookingStapel& stapel)
{
    platform::db::Statement& query = foreignSum(stapel) ? QryS_SumFW : QryS_Sum;
    query.setString(QStringLiteral("B"), stapel.eBeleg_Nr).execute();
    const platform::db::ClosingRows closing(query);
    query.next();
    return {static_cast<int>(query.getInt(0)), query.isNull(1) ? Money() : query.getMoney(1)};
}

void SplitEntry::bExitSplitClick(TBookingStapel& stapel)
{
    if (!active(stapel)) {
        reset();
        return;
    }
    end(stapel);
}

void SplitEntry::reset()
{
    cSollSplit = false;
    cHabenSplit = false;
    ceTotalSplitBetrag.setValue(Money());
    ceCurrentSplitBetrag = Money();
    eBeleg_NrReadOnly = false;
    cbSollTabStop = true;
    cbHabenTabStop = true;
}

// A voucher no row carries yet, locked; the pickers hold the split's accounts; changing a line goes through
// the split. Automatic numbering stays as the bookkeeping has it: the first line draws the voucher,
// the others carry it.
void SplitEntry::start(TBookingStapel& stapel, bool soll)
{
    books::Context& context = stapel.context();
    stapel.cxCheckBox1 = true;
    stapel.proposeBelegNr();
    eBeleg_NrReadOnly = true;
    cbSollTabStop = true;
    cbHabenTabStop = true;
    stapel.bBuchungUndo = false;
    stapel.cbSoll.clear();
    stapel.cbHaben.clear();
    const auto& collection = context.ContoCollection();
    if (!collection)
        return;
    stapel.cbSoll.addItems(AccountItems(soll ? AccountList::SplitExpense : AccountList::SplitMoneyOrDebtor, *collection,
                                        context.State()));
    stapel.cbHaben.addItems(AccountItems(soll ? AccountList::SplitMoneyOrCreditor : AccountList::SplitRevenue,
                                         *collection, context.State()));
}

void SplitEntry::end(TBookingStapel& stapel)
{
    reset();
    stapel.bBuchungUndo = true;
    stapel.RefillAccountPickers();
    // The next free number is shown again.
    if (stapel.context().State().AutoBelegNr)
        stapel.proposeBelegNr();
}

const books::TKonto* SplitEntry::sumAccount(const TBookingStapel& stapel) const
{
    return cSollSplit ? stapel.cbHaben.current() : stapel.cbSoll.current();
}

bool SplitEntry::foreignSum(const TBookingStapel& stapel) const
{
    return totalCurrency(stapel) != stapel.context().State().AktBasisWaehrung;
}

std::optional<QString> SplitEntry::refusal(const TBookingStapel& stapel) const
{
    if (!active(stapel))
        return std::nullopt;
    if (ceTotalSplitBetrag.Value().isZero())
        return kGesamtbetragFehltText;
    if (stapel.eBasisBetrag.Value() <= Money())
        return kBetragGroesserNullText;
    if (const posting::TMwStDataDA* code = stapel.cbMwSt.current(); code && code->namesBothTaxAccounts())
        return kSplitCodeText;
    return std::nullopt;
}

// In the save's transaction: the voucher's info row with its sum account, once per voucher.
void SplitEntry::writeInfoRow(TBookingStapel& stapel)
{
    if (!active(stapel))
        return;
    const books::TKonto* sum = sumAccount(stapel);
    if (!sum)
        return;
    (cSollSplit ? cbHabenTabStop : cbSollTabStop) = false;
    const SBookingInfoRow info = SplitInfoOf(*sum, cSollSplit, stapel.context().State().AktBasisWaehrung);
    foreign_ = info.FW == 1;
    const std::int64_t id = books::GetNextID(connection_, books::Generator::SBookingInfoId);
    QryInfoExists.setString(QStringLiteral("B"), stapel.eBeleg_Nr).execute();
    QryInfoExists.next();
    const bool exists = QryInfoExists.getInt(0) > 0;
    QryInfoExists.close();
    if (exists)
        return;
    QryInsertInfo.setInt(QStringLiteral("ID"), id)
        .setDate(QStringLiteral("BuchungsDatum"), stapel.context().clock().today())
        .setDate(QStringLiteral("BelegDatum"), stapel.cxDateEdit1)
        .setString(QStringLiteral("Beleg"), stapel.eBeleg_Nr)
        .setInt(QStringLiteral("SumConto"), info.SumConto)
        .setString(QStringLiteral("SumContoName"), info.SumContoName)
        .setString(QStringLiteral("ContoType"), info.ContoType)
        .setInt(QStringLiteral("SumContoSpalte"), info.SumContoSpalte)
        .setString(QStringLiteral("SollHaben"), info.SollHaben)
        .setInt(QStringLiteral("FW"), info.FW)
        .execute();
}

// A deleted line of the voucher counts the lines again; the entry ends with the last of them.
// Other rows, a line of an earlier split among them, leave the entry as it is.
void SplitEntry::removed(TBookingStapel& stapel, const books::CBuchungRow& row)
{
    if (row.Split == 1 && row.Beleg_Nr == stapel.eBeleg_Nr)
        saved(stapel);
}

// After a line was written, changed or deleted: the voucher's running sum, the rest proposed,
// and the end at the total (or when no line of the voucher is left).
void SplitEntry::saved(TBookingStapel& stapel)
{
    if (!active(stapel))
        return;
    foreign_ = foreignSum(stapel);
    const auto [lines, sum] = savedLines(stapel);
    if (lines == 0) {
        end(stapel);
        return;
    }
    ceCurrentSplitBetrag = sum;
    const Money total = ceTotalSplitBetrag.Value();
    if (sum == total) {
        end(stapel);
        return;
    }
    // What the next line has left; beyond the total no line has anything left, and the empty row
    // shows no amount.
    if (sum < total) {
        if (foreign_)
            stapel.eFWBetrag.setValue(total - sum);
        else
            stapel.eBasisBetrag.setValue(total - sum);
        return;
    }
    const QString currency = totalCurrency(stapel);
    stapel.context().prompts().message(
        kUebersteigtText + QLatin1Char('\n') + kUebersteigtSummenText.arg(currency, sum.toDisplayString(), total.toDisplayString()),
        platform::MessageKind::Warning);
}

QString SplitEntry::totalCurrency(const TBookingStapel& stapel) const
{
    const QString& base = stapel.context().State().AktBasisWaehrung;
    const books::TKonto* sum = sumAccount(stapel);
    return sum && SplitInfoOf(*sum, cSollSplit, base).FW == 1 ? sum->FremdWaehrung : base;
}

QString SplitEntry::totalCaption(const TBookingStapel& stapel) const
{
    return kGesamtbetragCaption.arg(totalCurrency(stapel));
}

}  // namespace journal::split
