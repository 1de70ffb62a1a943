/*
 * Captures a free-standing cost booking. Init fills the pickers and clears the inputs. Each
 * bInsertClick checks the entry and stores the header, on the first line only, and a line inside
 * one savepoint; the line that brings the sum to the total also writes the postings and resets
 * through finish. SumBetrag, GesamtBetragCurr and New carry the progress between calls, and
 * AktKBuchungs_Nr names a stored booking not yet finished, which giveUpUnfinished removes.
 */
#include "journal/costs/TKostenBuchungsErfassung.h"

#include "journal/costs/CostDistribution.h"
#include "journal/costs/CostErrors.h"

#include "books/Context.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace journal {
namespace {

using platform::Money;
using platform::db::TransactionGuard;

// Account number 0 is left out; Init adds expense accounts before income accounts.
void addAccounts(std::vector<platform::Picker<books::TKonto>::Item>& items, const books::KontoList& list)
{
    for (const auto& konto : list) {
        if (konto->Konto_Nr != 0)
            items.push_back({QString::number(konto->Konto_Nr) + QLatin1Char(' ') + konto->Konto_Name, *konto});
    }
}

}  // namespace

TKostenBuchungsErfassung::TKostenBuchungsErfassung(books::Context& context)
    : context_(context)
    , store_(context.UniDBConnection1())
{
}

void TKostenBuchungsErfassung::Init()
{
    // Runs before the reset, so a half-captured booking is removed while AktKBuchungs_Nr still
    // names it.
    giveUpUnfinished();
    AktKBuchungs_Nr = 0;
    CSVKBookingsImport = false;
    Stapel = false;
    KBuchung_OK = false;
    Positions.clear();
    std::vector<platform::Picker<books::TKonto>::Item> kostenArten;
    cbKostenStelle.clear();
    cbKostenTraeger.clear();
    if (const auto& collection = context_.ContoCollection()) {
        addAccounts(kostenArten, collection->Aufwand_KList);
        addAccounts(kostenArten, collection->Ertrag_KList);
        fillCostPicker(cbKostenStelle, collection->KostenStellen_KList);
        fillCostPicker(cbKostenTraeger, collection->KostenTraeger_KList);
    }
    cbPKostenArt.clear();
    cbPKostenArt.addItems(std::move(kostenArten));
    clearInputs();
}

void TKostenBuchungsErfassung::clearInputs()
{
    SumBetrag = Money();
    GesamtBetragCurr = Money();
    New = true;
    cbPKostenArt.setItemIndex(-1);
    cxDateEdit1 = QDate();
    // The voucher number starts as the text "0", which passes the empty check in bInsertClick.
    ceBelegNr = QStringLiteral("0");
    ceGesamtBetrag.setValue(Money());
    cbKostenStelle.setItemIndex(-1);
    cbKostenTraeger.setItemIndex(-1);
    ceBetrag.setValue(Money());
    bInsert = true;
}

void TKostenBuchungsErfassung::bInsertClick()
{
    KBuchung_OK = false;
    platform::Prompts& prompts = context_.prompts();
    if (cbKostenStelle.ItemIndex() < 0 && cbKostenTraeger.ItemIndex() < 0) {
        prompts.message(kDatenVervollstaendigenText, platform::MessageKind::Warning);
        return;
    }
    // The header fields are checked only for the first line; later lines reuse header_ and
    // GesamtBetragCurr, so changes to them in mid-booking have no effect.
    if (New && (!cbPKostenArt.current() || !cxDateEdit1.isValid() || ceBelegNr.isEmpty() || !ceGesamtBetrag.isValid()
                || ceGesamtBetrag.Value().roundedToCents().isZero())) {
        prompts.message(kDatenVervollstaendigenText, platform::MessageKind::Warning);
        return;
    }
    // A line names its cost centre; nothing is written or counted without one.
    if (cbKostenStelle.ItemIndex() < 0) {
        prompts.message(kKostenstelleLeerText, platform::MessageKind::Warning);
        return;
    }
    if (!ceBetrag.isValid()) {
        prompts.message(platform::AmountEdit::InvalidMessage, platform::MessageKind::Warning);
        return;
    }
    const Money total = New ? ceGesamtBetrag.Value().roundedToCents() : GesamtBetragCurr;
    // A line left at 0 takes what the others leave of the total.
    const Money amount = ceBetrag.Value().isZero() ? total - SumBetrag : ceBetrag.Value().roundedToCents();
    KostenPositionRow line = chosenLine(cbKostenStelle, cbKostenTraeger, amount);
    KostenBuchungRow header = header_;
    if (New) {
        header.KostenArt_Nr = cbPKostenArt.current()->Konto_Nr;
        header.BelegDatum = cxDateEdit1;
        header.Beleg_Nr = ceBelegNr;
        header.GesamtBetrag = total;
        header.Stapel = Stapel ? 1 : 0;
    }
    std::vector<KostenPositionRow> lines = Positions;
    // The line that completes the booking is stored with its postings in one transaction.
    const bool completes = SumBetrag + amount == total;
    try {
        // The cost-booking import runs the whole file in one transaction: a savepoint of it here.
        TransactionGuard transaction(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                     platform::db::Nesting::Savepoint);
        // Only the first line inserts the header and takes its new number; every line then points
        // at that number.
        if (New)
            header.KBuchung_Nr = store_.insertHeader(header);
        line.KBuchung_Nr = header.KBuchung_Nr;
        line.ID = store_.insertLine(line);
        lines.push_back(line);
        if (completes)
            store_.writePostings(header, lines, 1);
        transaction.commit();
    } catch (const std::exception& error) {
        showCostWriteError(context_.prompts(), error);
        return;
    }
    // State changes only after the commit, so a failed write leaves the sums, the lines and New as
    // they were, and the entry can be tried again.
    header_ = header;
    AktKBuchungs_Nr = header.KBuchung_Nr;
    GesamtBetragCurr = total;
    New = false;
    SumBetrag += amount;
    Positions = std::move(lines);
    cbKostenStelle.setItemIndex(-1);
    cbKostenTraeger.setItemIndex(-1);
    ceBetrag.setValue(Money());
    // KBuchung_OK becomes true only here, through finish; a line that does not complete the
    // booking leaves it false from the top of this method.
    if (completes)
        finish();
}

// "Speichern": the postings of the lines stored so far, written anew.
void TKostenBuchungsErfassung::cxButton1Click()
{
    if (AktKBuchungs_Nr == 0)
        return;
    try {
        TransactionGuard transaction(context_.UniDBConnection1());
        // The old postings go first so they are not doubled; unlike bInsertClick, this writes the
        // postings even when the lines fall short of the total.
        store_.QryDelKSPositions(AktKBuchungs_Nr);
        store_.writePostings(header_, Positions, 1);
        transaction.commit();
    } catch (const std::exception& error) {
        showCostWriteError(context_.prompts(), error);
        return;
    }
    finish();
}

// The booking is finished: ready for the next one.
void TKostenBuchungsErfassung::finish()
{
    AktKBuchungs_Nr = 0;
    header_ = KostenBuchungRow();
    Positions.clear();
    clearInputs();
    KBuchung_OK = true;
}

void TKostenBuchungsErfassung::cxGrid1DBTableView1NavigatorButtonsButtonClick(int line)
{
    if (line < 0 || line >= static_cast<int>(Positions.size()))
        return;
    // Copied before the erase so that its amount can still be taken off SumBetrag.
    const KostenPositionRow removed = Positions[static_cast<std::size_t>(line)];
    try {
        // The line is deleted by its ID without a transaction; the list and the sum change only
        // when the delete succeeded.
        store_.deleteLine(removed.ID);
    } catch (const std::exception& error) {
        showCostWriteError(context_.prompts(), error);
        return;
    }
    Positions.erase(Positions.begin() + line);
    SumBetrag -= removed.Betrag;
    bInsert = true;
}

void TKostenBuchungsErfassung::cxButton3Click()
{
    FormClose();
}

void TKostenBuchungsErfassung::FormClose()
{
    giveUpUnfinished();
}

// A cost booking whose postings were never written goes with its lines.
void TKostenBuchungsErfassung::giveUpUnfinished()
{
    if (AktKBuchungs_Nr == 0)
        return;
    const int unfinished = AktKBuchungs_Nr;
    // The state is cleared before the delete, so a failed delete is reported but the capture is
    // reset anyway.
    AktKBuchungs_Nr = 0;
    Positions.clear();
    New = true;
    SumBetrag = Money();
    try {
        TransactionGuard transaction(context_.UniDBConnection1());
        store_.removeCostBooking(unfinished);
        transaction.commit();
    } catch (const std::exception& error) {
        showCostWriteError(context_.prompts(), error);
    }
}

}  // namespace journal
