#include "journal/split/SplitMerge.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/TDataModule1.h"
#include "posting/CashBasisVat.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/NewOpenItem.h"
#include "platform/db/ColumnMap.h"

#include <algorithm>

namespace journal::split {

using platform::Money;
using platform::NumberRun;
using platform::runsOf;
using platform::db::Statement;

namespace {

const QString kSplitText = QStringLiteral("Split-Buchung");

// The item tables of the two partner kinds; names come from these two forms only.
struct PartnerForm {
    books::AccountKind side;
    QString items;
    QString partner;
};
const PartnerForm kDebtors{books::AccountKind::Debtor, QStringLiteral("Debitoren_OP"), QStringLiteral("Debitor_Nr")};
const PartnerForm kCreditors{books::AccountKind::Creditor, QStringLiteral("Kreditoren_OP"), QStringLiteral("Kreditor_Nr")};

// A line's journal row: each field from the column of the same name (`Soll`, `Haben` for the
// account texts).
const platform::db::ColumnMap<TSBooking>& lineColumns()
{
    static const auto columns = platform::db::ColumnMap<TSBooking>()
        .add("Buchung_Nr", &TSBooking::Buchung_Nr)
        .add("BuchungsDatum", &TSBooking::BuchungsDatum)
        .add("BelegDatum", &TSBooking::BelegDatum)
        .add("SollKonto_Nr", &TSBooking::SollKonto_Nr)
        .add("HabenKonto_Nr", &TSBooking::HabenKonto_Nr)
        .add("Soll", &TSBooking::SollKonto)
        .add("Haben", &TSBooking::HabenKonto)
        .add("Text1", &TSBooking::Text1)
        .add("BasisBetrag", &TSBooking::BasisBetrag)
        .add("MwSt_Code", &TSBooking::MwSt_Code)
        .add("FremdWaehrung", &TSBooking::Fremdwaehrung)
        .add("Betrag", &TSBooking::Betrag)
        .add("Netto", &TSBooking::Netto)
        .add("MwSt", &TSBooking::MwSt);
    return columns;
}

std::vector<int> numbersOf(const std::vector<TSBooking>& lines)
{
    std::vector<int> numbers;
    for (const TSBooking& line : lines)
        numbers.push_back(line.Buchung_Nr);
    return numbers;
}

void forEachRun(Statement& statement, const std::vector<NumberRun>& runs)
{
    for (const NumberRun& run : runs)
        statement.setInt(QStringLiteral("First"), run.first).setInt(QStringLiteral("Last"), run.last).execute();
}

const PartnerForm* partnerFormOf(const SBookingInfoRow& info)
{
    if (info.ContoType == QStringLiteral("D") && info.SumContoSpalte == 1)
        return &kDebtors;
    if (info.ContoType == QStringLiteral("K") && info.SumContoSpalte == 2)
        return &kCreditors;
    return nullptr;
}

}  // namespace

SBookingInfoRow SplitInfoOf(const books::TKonto& sum, bool debitLines, const QString& baseCurrency)
{
    SBookingInfoRow info;
    info.SumConto = sum.Konto_Nr;
    info.SumContoName = sum.Konto_Name;
    info.ContoType = sum.isDebtor() ? QStringLiteral("D") : sum.isCreditor() ? QStringLiteral("K") : QStringLiteral("S");
    info.SumContoSpalte = sum.ledgerColumnNr();
    info.SollHaben = debitLines ? QStringLiteral("H") : QStringLiteral("S");
    const QString& code = sum.FremdWaehrung;
    info.FW = !code.isEmpty() && code != QStringLiteral("e") && code != baseCurrency ? 1 : 0;
    return info;
}

std::array<TS_OPMerged, 6> MergedSlots(const std::vector<MergeItem>& items, double skontoSatz)
{
    std::array<TS_OPMerged, 6> shares{};
    std::size_t filled = 0;
    for (const MergeItem& item : items) {
        if (item.MwSt_Prozent == 0.0)
            continue;
        // Both kept to four decimals, rounded half to even.
        const Money discount = item.OffenerBasisBetrag.scaled(skontoSatz, 100);
        const Money share = discount.scaled(item.MwSt_Prozent, 100 + item.MwSt_Prozent);
        if (filled < shares.size()) {
            shares[filled++] = {item.MwSt_Konto_Nr, item.MwStKonto_Name, share, item.MwSt_Prozent, item.OffenerBasisBetrag};
            continue;
        }
        auto same = std::find_if(shares.begin(), shares.end(), [&](const TS_OPMerged& slot) {
            return slot.MwSt_Konto_Nr == item.MwSt_Konto_Nr && slot.MwSt_Prozent == item.MwSt_Prozent;
        });
        if (same == shares.end())
            throw SplitRefused(kSechsMwStKontenText);
        same->Betrag += share;
        same->Brutto += item.OffenerBasisBetrag;
    }
    // A credit without a rate taken in (a credit item typed under the voucher before) lowers the
    // discount the merged item earns: the shares shrink with it, as if it reduced each rate alike.
    Money rated;
    Money credits;
    for (const MergeItem& item : items) {
        if (item.MwSt_Prozent != 0.0)
            rated += item.OffenerBasisBetrag;
        else if (item.OffenerBasisBetrag < Money())
            credits += item.OffenerBasisBetrag;
    }
    if (credits < Money() && rated > Money()) {
        const Money left = std::max(rated + credits, Money());
        for (TS_OPMerged& slot : shares) {
            slot.Betrag = slot.Betrag.inProportion(left, rated);
            slot.Brutto = slot.Brutto.inProportion(left, rated).roundedToCents();
        }
    }
    return shares;
}

SplitMerge::ItemStatements::ItemStatements(platform::db::Connection& connection, const QString& items,
                                           const QString& partner)
    : read(connection, QStringLiteral("Select OffenerBetrag, OffenerBasisBetrag, MwSt_Konto_Nr, MwStKonto_Name, MwSt_Prozent, "
                                      "BelegDatum, MahnDatum, OP_Nr from %1 where %2 = :P and Beleg = :B order by OP_Nr")
                           .arg(items, partner))
    , remove(connection, QStringLiteral("Delete from %1 where %2 = :P and Beleg = :B").arg(items, partner))
{
}

SplitMerge::SplitMerge(books::Context& context)
    : context_(context)
    , journal_(context.UniDBConnection1(), context.DataModule1())
    , icons_(context.programFolder())
    , positionIds_(context.UniDBConnection1(), books::Generator::BookingPositionsId)
    , debtorItemNr_(context.UniDBConnection1(), books::Generator::DopNr)
    , creditorItemNr_(context.UniDBConnection1(), books::Generator::KopNr)
    , debtorItems_(context.UniDBConnection1(), kDebtors.items, kDebtors.partner)
    , creditorItems_(context.UniDBConnection1(), kCreditors.items, kCreditors.partner)
    , QryLines(context.UniDBConnection1(),
               QStringLiteral("Select %1 from Buchung where Beleg_Nr = :B and Split = 1 order by Buchung_Nr")
                   .arg(lineColumns().selectList()))
    , QryDelLines(context.UniDBConnection1(), QStringLiteral("Delete from Buchung where Buchung_Nr between :First and :Last"))
    , QryInsertBooking(
          context.UniDBConnection1(),
          QStringLiteral("insert into Buchung (Buchung_Nr, BuchungsDatum, BelegDatum, SollKonto_Nr, Soll, HabenKonto_Nr, Haben, "
                         "Text1, BasisBetrag, FremdWaehrung, Kurs, Betrag, Beleg_Nr, Split, OP_Nr) values (:Nr, :BuchungsDatum, "
                         ":BelegDatum, :SollKonto_Nr, :Soll, :HabenKonto_Nr, :Haben, :Text1, :BasisBetrag, :FremdWaehrung, "
                         ":Kurs, :Betrag, :Beleg_Nr, 1, :OP_Nr)"))
    , QryInsertPosition(
          context.UniDBConnection1(),
          QStringLiteral("insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, GegenKonto, BasisBetrag, Betrag, Text, FW, "
                         "MwSt_Code, Netto, MwSt) values (:ID, :Nr, :GegenKonto_Nr, :GegenKonto, :BasisBetrag, :Betrag, :Text, "
                         ":FW, :MwSt_Code, :Netto, :MwSt)"))
    // A line's rows on its accounts are found by the booking's index alone ("Konto_Nr + 0"): the
    // account's index would add every row the account has in the year to each look-up (and
    // grouping by the bare column would walk that index whole).
    , QryLedgerSums(context.UniDBConnection1(),
                    QStringLiteral("Select Konto_Nr + 0 as Konto, count(*) as Zeilen, sum(SHBasis) as Basis, sum(SH) as FW from KontoPosition "
                                   "where Buchung_Nr between :First and :Last and Konto_Nr + 0 in (:K, :C) group by 1"))
    , QryDelLedgerRows(context.UniDBConnection1(),
                       QStringLiteral("Delete from KontoPosition where Buchung_Nr between :First and :Last and Konto_Nr + 0 in (:K, :C)"))
    , QryRenumberLedger(context.UniDBConnection1(),
                        QStringLiteral("Update KontoPosition set Buchung_Nr = :M where Buchung_Nr between :First and :Last "
                                       "and Buchung_Nr <> :M"))
    , rowWriter_(context.UniDBConnection1(), journal_, context.booksChanged(), context.prompts())
    , settlements_(context, journal_, rowWriter_)
{
}

int SplitMerge::merge(const SBookingInfoRow& info, const std::vector<int>& before)
{
    const std::vector<TSBooking> lines = readLines(info.Beleg, before);
    if (lines.size() < 2)
        return 0;
    const std::vector<NumberRun> runs = runsOf(numbersOf(lines));
    Money sum;
    for (const TSBooking& line : lines)
        sum += line.BasisBetrag;
    Money openForeign;
    const std::optional<int> opNr = replaceItems(info, lines, openForeign);
    if (opNr)
        holdLines(info, lines, *opNr);
    forEachRun(QryDelLines, runs);
    writeMergedBooking(info, lines, sum, opNr, opNr ? std::optional<Money>(openForeign) : std::nullopt);
    replaceLedgerRows(info, lines, runs);
    journal_.noteTables({QStringLiteral("Buchung"), QStringLiteral("BookingPositions")});
    return lines.front().Buchung_Nr;
}

std::vector<TSBooking> SplitMerge::readLines(const QString& beleg, const std::vector<int>& before)
{
    std::vector<TSBooking> lines;
    QryLines.setString(QStringLiteral("B"), beleg).execute();
    platform::db::ClosingRows closing(QryLines);
    while (QryLines.next()) {
        TSBooking line;
        lineColumns().read(QryLines, line);
        if (std::find(before.begin(), before.end(), line.Buchung_Nr) == before.end())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The sum account partner's items of the voucher become one item in state "A" with the voucher's
// text, the sums, the VAT shares in its shares and the partner's discount date; returns its number.
std::optional<int> SplitMerge::replaceItems(const SBookingInfoRow& info, const std::vector<TSBooking>& lines,
                                             Money& openForeign)
{
    const PartnerForm* form = partnerFormOf(info);
    if (!form)
        return std::nullopt;
    const bool debtor = form->side == books::AccountKind::Debtor;
    Statement& items = (debtor ? debtorItems_ : creditorItems_).read;
    std::vector<MergeItem> merged;
    std::vector<int> replaced;
    Money openBase;
    std::optional<QDate> belegDatum;
    std::optional<QDate> mahnDatum;
    items.setInt(QStringLiteral("P"), info.SumConto).setString(QStringLiteral("B"), info.Beleg).execute();
    platform::db::ClosingRows closing(items);
    while (items.next()) {
        if (merged.empty()) {
            if (!items.isNull(QStringLiteral("BelegDatum")))
                belegDatum = items.getDate(QStringLiteral("BelegDatum"));
            if (!items.isNull(QStringLiteral("MahnDatum")))
                mahnDatum = items.getDate(QStringLiteral("MahnDatum"));
        }
        const Money base = items.getMoney(QStringLiteral("OffenerBasisBetrag"));
        openForeign += items.getMoney(QStringLiteral("OffenerBetrag"));
        openBase += base;
        replaced.push_back(static_cast<int>(items.getInt(QStringLiteral("OP_Nr"))));
        merged.push_back({base, static_cast<int>(items.getInt(QStringLiteral("MwSt_Konto_Nr"))),
                          items.getString(QStringLiteral("MwStKonto_Name")), items.getDouble(QStringLiteral("MwSt_Prozent"))});
    }
    if (merged.empty())
        return std::nullopt;
    books::TContoCollection& accounts = *context_.ContoCollection();
    const books::TKonto* partner = debtor ? accounts.FindDebitorKonto(info.SumConto) : accounts.FindKreditorKonto(info.SumConto);
    if (!partner)
        throw platform::db::DbError(QStringLiteral("Das Konto %1 der Split-Buchung fehlt.").arg(info.SumConto));
    const std::array<TS_OPMerged, 6> shares = MergedSlots(merged, partner->SkontoSatz);

    Statement& remove = (debtor ? debtorItems_ : creditorItems_).remove;
    remove.setInt(QStringLiteral("P"), info.SumConto).setString(QStringLiteral("B"), info.Beleg).execute();

    const int opNr = (debtor ? debtorItemNr_ : creditorItemNr_).next();
    // The first line's text, as the bookkeeper typed it for the voucher, names the item in every list.
    books::OpenItemRow item = posting::NewOpenItem(opNr, *partner, info.Beleg, lines.front().Text1,
                                                   belegDatum.value_or(QDate()), openBase, openForeign);
    if (!belegDatum)
        item.SkontoDatum.reset();
    item.BelegDatum = belegDatum;
    item.MahnDatum = mahnDatum;
    item.S_MwSt = shares[0].MwSt_Konto_Nr != 0 ? 1 : 0;
    for (std::size_t j = 0; j < shares.size() && shares[j].MwSt_Konto_Nr != 0; ++j) {
        item.MwSt_Nr[j] = shares[j].MwSt_Konto_Nr;
        item.MwSt[j] = shares[j].MwStKonto_Name;
        item.SkontoMwSt[j] = shares[j].Betrag.roundedToCents();  // the item keeps cents
        item.MwSt_Prozent_Slot[j] = shares[j].MwSt_Prozent;
        item.ZahlBasisBetrag_Slot[j] = shares[j].Brutto.roundedToCents();
    }
    context_.DataModule1().OpenItems().insert(form->side, item, icons_.icon(books::StatusIcons::Open));
    journal_.noteTables({form->items});
    // What the replaced items held (an earlier invoice or credit note of the voucher) stays with the merged item.
    settlements_.carry(form->side, replaced, opNr);
    return opNr;
}

// The merged item holds each line at its rate: its net on its account and its tax on the code's
// tax account (lines without VAT at no rate). Under the cash basis a debtor's invoice lines with
// VAT park their own rows on the output-tax and the revenue account on the interim accounts, as the
// engine parks a single invoice.
void SplitMerge::holdLines(const SBookingInfoRow& info, const std::vector<TSBooking>& lines, int opNr)
{
    const PartnerForm* form = partnerFormOf(info);
    const bool debtor = form->side == books::AccountKind::Debtor;
    const bool parks = debtor && !context_.State().SollVersteuerung;
    // Lines on the partner's debit are a debtor's invoice and a creditor's credit note.
    const bool invoice = debtor == (info.SollHaben == QStringLiteral("S"));
    std::vector<posting::HeldAmount> held;
    const auto add = [&](int kontoNr, Money amount, Money rate) {
        if (kontoNr != 0 && !amount.isZero())
            held.push_back({kontoNr, 0, invoice ? amount : -amount, rate});
    };
    // A partner kept in a foreign currency: each line's rows stand for its foreign amount.
    const bool foreign = rateOf(lines.front().Fremdwaehrung) != 0.0;
    const auto standsFor = [&](const TSBooking& line) {
        return foreign ? std::optional<Money>(invoice ? line.Betrag : -line.Betrag) : std::nullopt;
    };
    Money stands;
    for (const TSBooking& line : lines) {
        const int counter = line.SollKonto_Nr == info.SumConto ? line.HabenKonto_Nr : line.SollKonto_Nr;
        // A line with a code holds at its rate also where its tax rounded to 0.00, as an invoice of
        // the engine does; only a line without a code holds at no rate.
        const posting::TMwStDataDA* code = settlements_.vatCodes().code(line.MwSt_Code);
        if (!code) {
            add(counter, line.BasisBetrag, Money());
            stands += standsFor(line).value_or(Money());
            continue;
        }
        const Money rate = posting::ParkedRate(code->Prozent);
        if (parks && invoice && code->Umsatzsteuer_Konto_Nr != 0 && !line.Netto.isZero()) {
            settlements_.parkWrittenRows({opNr, line.Buchung_Nr, info.Beleg, info.SumConto, code->Umsatzsteuer_Konto_Nr,
                                          line.HabenKonto_Nr, rate},
                                         standsFor(line));
            continue;
        }
        // A code naming both tax accounts moves its tax between them: only the net is the partner's.
        const bool taxBetweenAccounts = code->namesBothTaxAccounts() && code->Skonto == 0;
        const int taxNr = debtor ? (code->Umsatzsteuer_Konto_Nr != 0 ? code->Umsatzsteuer_Konto_Nr : code->Vorsteuer_Konto_Nr)
                                 : (code->Vorsteuer_Konto_Nr != 0 ? code->Vorsteuer_Konto_Nr : code->Umsatzsteuer_Konto_Nr);
        add(counter, line.Netto, rate);
        if (!taxBetweenAccounts)
            add(taxNr, line.MwSt, rate);
        stands += standsFor(line).value_or(Money());
    }
    settlements_.hold(form->side, opNr, held, foreign ? std::optional<Money>(stands) : std::nullopt);
}

double SplitMerge::rateOf(const QString& currency)
{
    const QString& base = context_.State().AktBasisWaehrung;
    if (currency.isEmpty() || currency == QStringLiteral("e") || currency == base)
        return 0.0;
    posting::ExchangeRateLookup rates(context_.UniDBConnection1());
    const std::optional<posting::Conversion> conversion = rates.convert(Money::fromWhole(1), base, currency);
    return conversion ? conversion->Kurs : 0.0;
}

void SplitMerge::writeMergedBooking(const SBookingInfoRow& info, const std::vector<TSBooking>& lines, Money sum,
                                    std::optional<int> opNr, std::optional<Money> openForeign)
{
    const TSBooking& first = lines.front();
    const bool sumInSoll = info.SollHaben == QStringLiteral("S");
    const double kurs = rateOf(first.Fremdwaehrung);
    QryInsertBooking.setInt(QStringLiteral("Nr"), first.Buchung_Nr)
        .setDate(QStringLiteral("BuchungsDatum"), first.BuchungsDatum)
        .setDate(QStringLiteral("BelegDatum"), first.BelegDatum)
        .setInt(QStringLiteral("SollKonto_Nr"), sumInSoll ? info.SumConto : 0)
        .setString(QStringLiteral("Soll"), sumInSoll ? first.SollKonto : QString())
        .setInt(QStringLiteral("HabenKonto_Nr"), sumInSoll ? 0 : info.SumConto)
        .setString(QStringLiteral("Haben"), sumInSoll ? QString() : first.HabenKonto)
        .setString(QStringLiteral("Text1"), kSplitText)
        .setMoney(QStringLiteral("BasisBetrag"), sum)
        .setString(QStringLiteral("FremdWaehrung"), first.Fremdwaehrung)
        .setDouble(QStringLiteral("Kurs"), kurs)
        .setString(QStringLiteral("Beleg_Nr"), info.Beleg)
        .setInt(QStringLiteral("OP_Nr"), opNr.value_or(0));
    Money foreign;
    if (kurs != 0.0 && openForeign) {
        foreign = *openForeign;
    } else if (kurs != 0.0 && !partnerFormOf(info)) {
        for (const TSBooking& line : lines)
            foreign += line.Betrag;
    }
    QryInsertBooking.setMoney(QStringLiteral("Betrag"), foreign).execute();
    int id = positionIds_.firstOf(static_cast<int>(lines.size()));
    for (const TSBooking& line : lines) {
        QryInsertPosition.setInt(QStringLiteral("ID"), id++)
            .setInt(QStringLiteral("Nr"), first.Buchung_Nr)
            .setInt(QStringLiteral("GegenKonto_Nr"), sumInSoll ? line.HabenKonto_Nr : line.SollKonto_Nr)
            .setString(QStringLiteral("GegenKonto"), sumInSoll ? line.HabenKonto : line.SollKonto)
            .setMoney(QStringLiteral("BasisBetrag"), line.BasisBetrag)
            .setMoney(QStringLiteral("Betrag"), line.Betrag)
            .setString(QStringLiteral("Text"), line.Text1)
            .setString(QStringLiteral("FW"), line.Fremdwaehrung)
            .setString(QStringLiteral("MwSt_Code"), line.MwSt_Code)
            .setMoney(QStringLiteral("Netto"), line.Netto)
            .setMoney(QStringLiteral("MwSt"), line.MwSt)
            .execute();
    }
}

// One ledger row each on the sum account and the collective account in place of the lines'
// rows there (their sum unchanged, so no balance moves); the lines' other rows take the merged
// booking's number, so no ledger row names a deleted booking.
void SplitMerge::replaceLedgerRows(const SBookingInfoRow& info, const std::vector<TSBooking>& lines,
                                   const std::vector<NumberRun>& runs)
{
    const int mergedNr = lines.front().Buchung_Nr;
    struct Merged {
        int kontoNr;
        QString name;
        int spalte;
        bool personal;
        int count = 0;
        Money base;
        Money foreign;
    };
    const books::BookkeepingState& state = context_.State();
    std::vector<Merged> accounts{{info.SumConto, info.SumContoName, info.SumContoSpalte, partnerFormOf(info) != nullptr}};
    if (info.ContoType == QStringLiteral("D"))
        accounts.push_back({state.DebitorKonto_Nr, state.DebitorKonto, 1, false});
    else if (info.ContoType == QStringLiteral("K"))
        accounts.push_back({state.KreditorKonto_Nr, state.KreditorKonto, 2, false});
    // The lines' rows on both accounts in one read, and in one delete below.
    for (const NumberRun& run : runs) {
        QryLedgerSums.setInt(QStringLiteral("First"), run.first)
            .setInt(QStringLiteral("Last"), run.last)
            .setInt(QStringLiteral("K"), accounts.front().kontoNr)
            .setInt(QStringLiteral("C"), accounts.back().kontoNr)
            .execute();
        platform::db::ClosingRows closing(QryLedgerSums);
        while (QryLedgerSums.next()) {
            const auto kontoNr = QryLedgerSums.getInt(QStringLiteral("Konto"));
            for (Merged& account : accounts) {
                if (account.kontoNr != kontoNr)
                    continue;
                account.count += static_cast<int>(QryLedgerSums.getInt(QStringLiteral("Zeilen")));
                account.base += QryLedgerSums.getMoney(QStringLiteral("Basis"));
                account.foreign += QryLedgerSums.getMoney(QStringLiteral("FW"));
            }
        }
    }
    // An account with fewer than two such rows keeps its row.
    std::erase_if(accounts, [](const Merged& account) { return account.count < 2; });
    if (!accounts.empty()) {
        QryDelLedgerRows.setInt(QStringLiteral("K"), accounts.front().kontoNr).setInt(QStringLiteral("C"), accounts.back().kontoNr);
        forEachRun(QryDelLedgerRows, runs);
    }

    const TSBooking& first = lines.front();
    const bool debit = info.SollHaben == QStringLiteral("S");
    for (const Merged& account : accounts) {
        posting::LedgerRow row;
        row.Konto_Nr = account.kontoNr;
        row.Konto_Name = account.name;
        row.BelegDatum = info.BelegDatum.isValid() ? info.BelegDatum : first.BelegDatum;
        row.BuchungsDatum = info.BuchungsDatum.isValid() ? info.BuchungsDatum : first.BuchungsDatum;
        row.Beleg_Nr = info.Beleg;
        row.Text1 = kSplitText;
        row.personal = account.personal;
        // A side's amount as the journal writer states it: plus where the side raises the
        // account (debit on assets and expense, credit on liabilities and revenue), else minus.
        const bool raises = (account.spalte == 1 || account.spalte == 3) == debit;
        (debit ? row.SollBasis : row.HabenBasis) = raises ? account.base : -account.base;
        row.SHBasis = account.base;
        if (!account.foreign.isZero()) {
            (debit ? row.Soll : row.Haben) = raises ? account.foreign : -account.foreign;
            row.SH = account.foreign;
            row.FremdWaehrung = first.Fremdwaehrung;
        }
        journal_.addLedgerRow(mergedNr, row);
    }
    QryRenumberLedger.setInt(QStringLiteral("M"), mergedNr);
    forEachRun(QryRenumberLedger, runs);
}

}  // namespace journal::split
