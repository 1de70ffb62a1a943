/*
 * Drives the cost-distribution panel of a booking batch in two modes. In a capture, a pending
 * row's carrier has no key, so the user splits the row's net into lines before the row is saved;
 * capture_ holds the net, sign, account and voucher, the header is inserted with the first line,
 * and saved() ends the capture. Outside a capture, a stored cost booking is edited, and each line
 * change rewrites its postings in one transaction, only once the lines add up to the total or its
 * negation. Carriers with a key are split automatically by distributeWithKey. giveUpCapture
 * deletes an unfinished capture's booking.
 */
#include "journal/costs/CostDistribution.h"

#include "journal/TBookingStapel.h"
#include "journal/costs/CostErrors.h"
#include "journal/costs/CostPickers.h"

#include "books/ChartType.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

#include <functional>

namespace journal {
namespace {

using platform::Money;
using platform::db::DbError;
using platform::db::TransactionGuard;

// The sum is unrounded; an empty list gives zero.
Money sumOf(const std::vector<KostenPositionRow>& lines)
{
    Money sum;
    for (const KostenPositionRow& line : lines)
        sum += line.Betrag;
    return sum;
}

// +1 when the lines add up to the total, -1 when to its negation (a reversal), 0 when neither.
int completionSign(const std::vector<KostenPositionRow>& lines, Money total)
{
    // Empty lines or a zero total never count as complete. Example: for a total of 100.00, lines
    // of 60.00 + 40.00 give 1, a total of -100.00 with the same lines gives -1, and 60.00 alone
    // gives 0.
    if (lines.empty() || total.isZero())
        return 0;
    const Money sum = sumOf(lines).roundedToCents();
    if (sum == total.roundedToCents())
        return 1;
    if (sum == -total.roundedToCents())
        return -1;
    return 0;
}

}  // namespace

// The store shares the batch's connection, so its writes join the TransactionGuards opened on that
// connection here.
CostDistribution::CostDistribution(TBookingStapel& stapel)
    : stapel_(stapel)
    , store_(stapel.context().UniDBConnection1())
{
}

// --- Window --------------------------------------------------------------------------------

void CostDistribution::Init()
{
    // An open capture is given up first, because the pickers and the current booking are reset
    // below.
    giveUpCapture();
    const auto& collection = stapel_.context().ContoCollection();
    cbKostenstelle.clear();
    cbKostenTraeger.clear();
    // Without a loaded collection the pickers stay empty.
    if (collection) {
        fillCostPicker(cbKostenstelle, collection->KostenStellen_KList);
        fillCostPicker(cbKostenTraeger, collection->KostenTraeger_KList);
    }
    ceBetrag.setValue(Money());
    AktKBuchungs_Nr = 0;
    // Number 0 puts the panel into its no-booking state with lines not editable.
    showCostBooking(0);
}

void CostDistribution::collectionReloaded()
{
    if (const auto& collection = stapel_.context().ContoCollection()) {
        // Only done when a collection is loaded; otherwise the pickers keep their items.
        refillCostPicker(cbKostenstelle, collection->KostenStellen_KList);
        refillCostPicker(cbKostenTraeger, collection->KostenTraeger_KList);
    }
}

void CostDistribution::FormClose()
{
    // Closing the window abandons an unfinished capture, along with its stored booking.
    giveUpCapture();
}

void CostDistribution::giveUpCapture()
{
    if (!capture_)
        return;
    // Taken before the reset. A capture still marked new has inserted no header, so 0 skips the
    // deletion below.
    const int abandoned = KostenCapture_New ? 0 : AktKBuchungs_Nr;
    capture_.reset();
    lockBooking(false);
    stapel_.KostenManuellVerteilt = false;
    if (stapel_.ReplacedRow) {
        // The change of a row that waited for this distribution is given up with it.
        stapel_.ReplacedRow.reset();
        stapel_.bResetUndoClick();
    }
    KostenCapture_New = true;
    AktKBuchungs_Nr = 0;
    if (abandoned == 0)
        return;
    try {
        TransactionGuard transaction(stapel_.context().UniDBConnection1());
        // The panel state is already reset before this point, so a DbError here is only shown and
        // does not restore the capture.
        store_.removeCostBooking(abandoned);
        transaction.commit();
    } catch (const DbError& error) {
        showCostWriteError(stapel_.context().prompts(), error);
    }
}

void CostDistribution::lockBooking(bool locked)
{
    BookingFieldsLocked = locked;
    // The batch grid is enabled exactly when the booking fields are unlocked.
    stapel_.cxGrid1 = !locked;
}

// --- What the panel shows ------------------------------------------------------------------

Money CostDistribution::lineTarget(const std::vector<KostenPositionRow>& lines) const
{
    // During a capture the target is the unsigned net. Outside one, a negative total whose lines
    // are not negative targets its negation: a total of -50.00 with lines summing 50.00, or no
    // lines at all, gives 50.00.
    if (capture_)
        return capture_->net;
    const Money total = shownTotal_.value_or(Money());
    // The lines of a reversal (a negative total) add up to its negation.
    return total.isNegative() && !sumOf(lines).isNegative() ? -total : total;
}

bool CostDistribution::complete(const std::vector<KostenPositionRow>& lines) const
{
    return completionSign(lines, lineTarget(lines)) != 0;
}

void CostDistribution::showState()
{
    SumBetrag = sumOf(Positions);
    Tint = complete(Positions) ? CostTint::Complete : CostTint::Incomplete;
}

void CostDistribution::showLines(std::vector<KostenPositionRow> lines)
{
    Positions = std::move(lines);
    // Focus goes to the last line, or -1 when there are none.
    FocusedLine = Positions.empty() ? -1 : static_cast<int>(Positions.size()) - 1;
}

void CostDistribution::showCostBooking(int kBuchungNr)
{
    // Ignored during a capture, so selecting an item in the list cannot replace the lines being
    // captured.
    if (capture_)
        return;
    AktKBuchungs_Nr = kBuchungNr;
    KostenCapture_New = kBuchungNr == 0;
    Positions.clear();
    FocusedLine = -1;
    shownTotal_.reset();
    SumBetrag = Money();
    if (kBuchungNr == 0) {
        LinesEditable = false;
        ceNettoKostenBetrag = Money();
        GesamtBetragCurr = Money();
        Tint = CostTint::None;
        return;
    }
    LinesEditable = true;
    try {
        const std::optional<KostenBuchungRow> header = store_.readHeader(kBuchungNr);
        // A missing header leaves a zero total, which is never complete, so the tint becomes
        // Incomplete.
        shownTotal_ = header ? header->GesamtBetrag : Money();
        showLines(store_.lines(kBuchungNr));
    } catch (const DbError& error) {
        // After an error the panel keeps whatever was read before it; an unset total reads as zero
        // below.
        showCostWriteError(stapel_.context().prompts(), error);
    }
    ceNettoKostenBetrag = shownTotal_.value_or(Money());
    GesamtBetragCurr = lineTarget(Positions);
    showState();
}

// --- Lines ---------------------------------------------------------------------------------

void CostDistribution::bInsertClick()
{
    if (cbKostenstelle.ItemIndex() < 0 && cbKostenTraeger.ItemIndex() < 0) {
        stapel_.context().prompts().message(kDatenVervollstaendigenText, platform::MessageKind::Warning);
        return;
    }
    // A line names its cost centre; nothing is written or counted without one.
    if (cbKostenstelle.ItemIndex() < 0) {
        stapel_.context().prompts().message(kKostenstelleLeerText, platform::MessageKind::Warning);
        return;
    }
    // Outside a capture a stored booking must be shown before lines can be added to it.
    if (!capture_ && AktKBuchungs_Nr == 0) {
        stapel_.context().prompts().message(kKostenbuchungWaehlenText, platform::MessageKind::Warning);
        return;
    }
    if (!ceBetrag.isValid()) {
        stapel_.context().prompts().message(platform::AmountEdit::InvalidMessage, platform::MessageKind::Warning);
        return;
    }
    // A line left at 0 takes what the others leave of the total.
    const Money amount = ceBetrag.Value().isZero() ? lineTarget(Positions) - sumOf(Positions) : ceBetrag.Value().roundedToCents();
    if (amount.isZero())
        return;
    KostenPositionRow line = chosenLine(cbKostenstelle, cbKostenTraeger, amount);
    std::vector<KostenPositionRow> lines;
    try {
        TransactionGuard transaction(stapel_.context().UniDBConnection1());
        // The first line of a new capture also inserts the header. Its total carries the carrier's
        // sign: a net of 100.00 with sign -1 stores -100.00, while the lines add up to +100.00,
        // which completionSign accepts as -1.
        if (capture_ && KostenCapture_New) {
            KostenBuchungRow header;
            header.KostenArt_Nr = capture_->kontoNr;
            header.BelegDatum = capture_->belegDatum;
            // The booking's voucher is drawn with its first cost line; its save then carries it.
            capture_->belegNr = stapel_.voucherForSaving();
            header.Beleg_Nr = capture_->belegNr;
            header.GesamtBetrag = capture_->net * capture_->sign;
            header.Stapel = Stapel ? 1 : 0;
            AktKBuchungs_Nr = store_.insertHeader(header);
        }
        line.KBuchung_Nr = AktKBuchungs_Nr;
        store_.insertLine(line);
        lines = store_.lines(AktKBuchungs_Nr);
        // A stored cost booking gets its postings again only when complete.
        if (!capture_)
            store_.QryDelKSPositions(AktKBuchungs_Nr);
        transaction.commit();
    } catch (const std::exception& error) {
        // The header insert is rolled back with the transaction, so its number is dropped and the
        // next line inserts a new header. Any std::exception is caught here, not only DbError.
        if (capture_ && KostenCapture_New)
            AktKBuchungs_Nr = 0;
        showCostWriteError(stapel_.context().prompts(), error);
        return;
    }
    KostenCapture_New = false;
    cbKostenstelle.setItemIndex(-1);
    cbKostenTraeger.setItemIndex(-1);
    ceBetrag.setValue(Money());
    showLines(std::move(lines));
    showState();
    // A completing line saves at once: in a capture it stores the pending row, otherwise it writes
    // the postings. An incomplete booking disables the grid and asks for focus on the total.
    if (Tint == CostTint::Complete) {
        SaveKBookingClick();
    } else {
        stapel_.cxGrid1 = false;
        stapel_.FocusRequest = TBookingStapel::Focus::CostTotal;
    }
}

void CostDistribution::chooseLine(const KostenPositionRow& line)
{
    // The pickers and the amount are filled from the line so that a deleted line can be entered
    // again.
    cbKostenstelle.setItemIndex(indexOfCostNumber(cbKostenstelle, line.KostenStelle_Nr));
    cbKostenTraeger.setItemIndex(line.KostenTraeger_Nr > 0 ? indexOfCostNumber(cbKostenTraeger, line.KostenTraeger_Nr) : -1);
    ceBetrag.setValue(line.Betrag);
}

const KostenPositionRow* CostDistribution::focusedLine()
{
    // The pointer points into Positions and is no longer valid once Positions is replaced, so
    // callers copy the line before changeLine.
    if (FocusedLine < 0 || FocusedLine >= static_cast<int>(Positions.size())) {
        stapel_.context().prompts().message(kKostenbuchungWaehlenText, platform::MessageKind::Warning);
        return nullptr;
    }
    return &Positions[static_cast<std::size_t>(FocusedLine)];
}

bool CostDistribution::changeLine(int kBuchungNr, const std::function<void()>& change)
{
    std::vector<KostenPositionRow> lines;
    try {
        TransactionGuard transaction(stapel_.context().UniDBConnection1());
        // The change, the reread and the posting rewrite commit together. On a DbError the shown
        // lines are untouched and the method returns false.
        change();
        lines = store_.lines(kBuchungNr);
        rewritePostings(kBuchungNr, lines);
        transaction.commit();
    } catch (const DbError& error) {
        showCostWriteError(stapel_.context().prompts(), error);
        return false;
    }
    AktKBuchungs_Nr = kBuchungNr;
    KostenCapture_New = false;
    showLines(std::move(lines));
    showState();
    return true;
}

// A capture whose lines became complete stores its row; a saved row's booking keeps the grid
// disabled until complete.
void CostDistribution::afterLineChange()
{
    if (capture_ && Tint == CostTint::Complete)
        SaveKBookingClick();
    else
        stapel_.cxGrid1 = !capture_ && Tint == CostTint::Complete;
}

void CostDistribution::cxButton77Click()
{
    const KostenPositionRow* focused = focusedLine();
    if (!focused)
        return;
    const KostenPositionRow line = *focused;
    // Deletes the line, then reloads it into the inputs for editing and moves focus to the cost
    // centre.
    if (!changeLine(line.KBuchung_Nr, [&] { store_.deleteLine(line.ID); }))
        return;
    chooseLine(line);
    afterLineChange();
    stapel_.FocusRequest = TBookingStapel::Focus::CostCentre;
}

void CostDistribution::cxButton3Click()
{
    const KostenPositionRow* focused = focusedLine();
    if (!focused)
        return;
    const KostenPositionRow line = *focused;
    if (changeLine(line.KBuchung_Nr, [&] { store_.deleteLine(line.ID); }))
        afterLineChange();
}

void CostDistribution::cxGridDBTableView1DataControllerDataChanged(int line, Money betrag)
{
    // Grid changes are ignored while SelChange is false, as during bNoVerteilungClick, and for
    // line indexes out of range.
    if (!stapel_.SelChange || line < 0 || line >= static_cast<int>(Positions.size()))
        return;
    // A line cannot be set to zero; its stored amount stays.
    if (betrag.roundedToCents().isZero()) {
        stapel_.context().prompts().message(kBetragNichtNullText, platform::MessageKind::Warning);
        return;
    }
    const KostenPositionRow changed = Positions[static_cast<std::size_t>(line)];
    if (!changeLine(changed.KBuchung_Nr, [&] { store_.updateLineAmount(changed.ID, betrag); }))
        return;
    FocusedLine = line;
    afterLineChange();
}

void CostDistribution::rewritePostings(int kBuchungNr, const std::vector<KostenPositionRow>& lines)
{
    // A capture writes no postings until its row is saved. Otherwise postings are always deleted
    // and written again only when the lines are complete, so an incomplete booking has none.
    if (capture_)
        return;
    store_.QryDelKSPositions(kBuchungNr);
    if (complete(lines))
        writePostingsOf(kBuchungNr);
}

void CostDistribution::writePostingsOf(int kBuchungNr)
{
    // Works from the stored header and lines, not from Positions.
    const std::optional<KostenBuchungRow> header = store_.readHeader(kBuchungNr);
    if (!header)
        return;
    const std::vector<KostenPositionRow> lines = store_.lines(kBuchungNr);
    // Example: a stored total of -100.00 with lines of +100.00 gives -1, so every posting is
    // negated.
    int sign = completionSign(lines, header->GesamtBetrag);
    // A header without the sign of its class (a booking of neither expense nor revenue).
    if (sign == 0)
        sign = 1;
    store_.writePostings(*header, lines, sign);
}

void CostDistribution::SaveKBookingClick()
{
    // Saving a complete capture hands the pending row's save to the batch with
    // KostenManuellVerteilt set.
    if (capture_) {
        // The capture is complete: the pending row is stored with the postings.
        lockBooking(false);
        stapel_.KostenManuellVerteilt = true;
        stapel_.OKBtnClick();
        stapel_.Booking_Undo = false;
        return;
    }
    // With no booking shown there is nothing to save.
    if (AktKBuchungs_Nr == 0)
        return;
    try {
        TransactionGuard transaction(stapel_.context().UniDBConnection1());
        rewritePostings(AktKBuchungs_Nr, Positions);
        transaction.commit();
    } catch (const DbError& error) {
        showCostWriteError(stapel_.context().prompts(), error);
        return;
    }
    KBuchung_OK = true;
    showState();
    stapel_.cxGrid1 = true;
    stapel_.FocusRequest = TBookingStapel::Focus::VoucherDate;
}

void CostDistribution::bNoVerteilungClick()
{
    if (stapel_.FocusedRow < 0 || stapel_.FocusedRow >= static_cast<int>(stapel_.PendingRows.size()))
        return;
    books::CBuchungRow& row = stapel_.PendingRows[static_cast<std::size_t>(stapel_.FocusedRow)];
    if (row.KostenBuchung_Nr == 0)
        return;
    books::CBuchungRow changed = row;
    changed.KostenBuchung_Nr = 0;
    // SelChange is turned off so grid callbacks during the update are ignored; every path below
    // turns it back on.
    stapel_.SelChange = false;
    try {
        TransactionGuard transaction(stapel_.context().UniDBConnection1());
        store_.removeCostBooking(row.KostenBuchung_Nr);
        // The update fails when the row is no longer in the batch; the rollback then undoes the
        // booking's removal too.
        if (!stapel_.context().DataModule1().PendingBookings().update(changed)) {
            transaction.rollback();
            stapel_.SelChange = true;
            stapel_.context().prompts().message(kNichtMehrImStapelText, platform::MessageKind::Warning);
            return;
        }
        transaction.commit();
    } catch (const DbError& error) {
        stapel_.SelChange = true;
        showCostWriteError(stapel_.context().prompts(), error);
        return;
    }
    // The row in memory changes only after the commit, and RowsRevision marks the changed rows.
    row = changed;
    ++stapel_.RowsRevision;
    stapel_.SelChange = true;
    stapel_.cxGrid1DBTableView1SelectionChanged();
    stapel_.FocusRequest = TBookingStapel::Focus::VoucherDate;
}

// --- The save of a pending row -------------------------------------------------------------

bool CostDistribution::startHandDistribution(TBookingStapel& stapel)
{
    const std::optional<CostCarrier> carrier = FindCostCarrier(stapel.cbSoll.current(), stapel.cbHaben.current());
    // Only a carrier without a key starts a capture; carriers with a key are split by
    // distributeWithKey.
    if (!carrier || carrier->keyNr() != 0)
        return false;
    giveUpCapture();
    Capture capture;
    capture.kontoNr = carrier->konto->Konto_Nr;
    capture.sign = carrier->sign();
    // The net is rounded and kept, and distributeByKey refuses the save when the row's net changes
    // later.
    capture.net = stapel.AktKostenNettoBetrag.roundedToCents();
    capture.belegDatum = stapel.cxDateEdit1;
    capture.belegNr = stapel.eBeleg_Nr;
    capture_ = capture;
    // The carrier's column goes on the side it was found on, and the other side gets 0.
    const int spalte = books::toDatabase(carrier->konto->Spalte);
    AktSollSpalte = carrier->soll ? spalte : 0;
    AktHabenSpalte = carrier->soll ? 0 : spalte;
    Stapel = stapel.cxCheckBox1;
    KostenCapture_New = true;
    AktKBuchungs_Nr = 0;
    Positions.clear();
    FocusedLine = -1;
    shownTotal_.reset();
    SumBetrag = Money();
    ceNettoKostenBetrag = stapel.AktKostenNettoBetrag;
    GesamtBetragCurr = capture.net;
    Tint = CostTint::Incomplete;
    LinesEditable = true;
    lockBooking(true);
    stapel.KostenManuellVerteilt = true;
    stapel.FocusRequest = TBookingStapel::Focus::CostTotal;
    return true;
}

bool CostDistribution::needsNewDistribution(const TBookingStapel& stapel, const books::CBuchungRow& row) const
{
    const std::optional<CostCarrier> now = FindCostCarrier(stapel.cbSoll.current(), stapel.cbHaben.current());
    if (!now)
        return false;
    // A carrier without a stored booking always needs one.
    if (row.KostenBuchung_Nr == 0)
        return true;
    // The stored account number on the side where the carrier is now. Example: same debit account,
    // stored base 200.00 and now 210.00 gives true.
    const int storedCarrier = (now->soll ? row.SollKonto_Nr : row.HabenKonto_Nr);
    const bool sameCarrier = storedCarrier == now->konto->Konto_Nr;
    const bool sameAmount = row.BasisBetrag == stapel.eBasisBetrag.Value().roundedToCents()
        && platform::NoneMarker::fromStored(row.MwSt_Code) == stapel.cbMwSt.Text();
    return !sameCarrier || !sameAmount;
}

int CostDistribution::distributeByKey(TBookingStapel& stapel)
{
    if (capture_) {
        // Example: a net of 100.00 captured and 120.00 at save time is refused, as are incomplete
        // lines.
        if (!complete(Positions) || capture_->net != stapel.AktKostenNettoBetrag.roundedToCents())
            throw SaveRefused(kDatenVervollstaendigenText);
        writePostingsOf(AktKBuchungs_Nr);
        // The capture's booking number goes onto the row being saved.
        return AktKBuchungs_Nr;
    }
    const std::optional<CostCarrier> carrier = FindCostCarrier(stapel.cbSoll.current(), stapel.cbHaben.current());
    // 0 means no cost booking: there is no carrier, or its key number is 0.
    if (!carrier || carrier->keyNr() == 0)
        return 0;
    return distributeWithKey(stapel, *carrier);
}

int CostDistribution::distributeWithKey(TBookingStapel& stapel, const CostCarrier& carrier)
{
    // The same refusal covers every failure: a missing key, no shares, or an unknown centre or
    // object.
    const QString refusal = books::kKeyNotPossibleText.arg(carrier.keyNr());
    const std::optional<CostKey> key = store_.readKey(carrier.keyNr());
    if (!key)
        throw SaveRefused(refusal);
    std::vector<books::KeyQuantity> mengen;
    for (const books::KeyLine& line : key->lines)
        mengen.push_back(line.Menge.units());
    const Money net = stapel.AktKostenNettoBetrag.roundedToCents();
    // The shares are indexed like key->lines; nullopt refuses the save.
    const std::optional<std::vector<Money>> shares = books::CostKeyShares(net, key->GesamtMenge, mengen);
    if (!shares)
        throw SaveRefused(refusal);
    // The key's lines name their cost centres and objects by number; each must exist.
    std::vector<KostenPositionRow> lines;
    for (std::size_t i = 0; i < key->lines.size(); ++i) {
        const books::KeyLine& keyLine = key->lines[i];
        const int centre = indexOfCostNumber(cbKostenstelle, keyLine.KostenStelle_Nr);
        const int object = keyLine.KostenTraeger_Nr != 0 ? indexOfCostNumber(cbKostenTraeger, keyLine.KostenTraeger_Nr) : -1;
        // A centre is required; an object is checked only when the key line names one.
        if (centre < 0 || (keyLine.KostenTraeger_Nr != 0 && object < 0))
            throw SaveRefused(refusal);
        KostenPositionRow line;
        line.KostenStelle_Nr = keyLine.KostenStelle_Nr;
        line.KostenStelle = cbKostenstelle.item(centre).object.KostenKonto_Name;
        if (object >= 0) {
            line.KostenTraeger_Nr = keyLine.KostenTraeger_Nr;
            line.KostenTraeger = cbKostenTraeger.item(object).object.KostenKonto_Name;
        }
        line.Betrag = (*shares)[i];
        lines.push_back(std::move(line));
    }
    KostenBuchungRow header;
    header.KostenArt_Nr = carrier.konto->Konto_Nr;
    header.BelegDatum = stapel.cxDateEdit1;
    header.Beleg_Nr = stapel.eBeleg_Nr;
    header.GesamtBetrag = net * carrier.sign();
    header.Stapel = stapel.cxCheckBox1 ? 1 : 0;
    header.KBuchung_Nr = store_.insertHeader(header);
    for (KostenPositionRow& line : lines) {
        line.KBuchung_Nr = header.KBuchung_Nr;
        line.ID = store_.insertLine(line);
    }
    // The header total is net × sign, while lines stay positive and their postings get the same
    // sign.
    store_.writePostings(header, lines, carrier.sign());
    return header.KBuchung_Nr;
}

void CostDistribution::saved(TBookingStapel&, const books::CBuchungRow& row)
{
    // The capture ends only when the saved row carries the capture's booking number.
    if (capture_ && row.KostenBuchung_Nr == AktKBuchungs_Nr)
        capture_.reset();
    // KBuchung_OK is set exactly when the saved row has a cost booking.
    KBuchung_OK = row.KostenBuchung_Nr != 0;
    KostenCapture_New = true;
    lockBooking(false);
}

}  // namespace journal
