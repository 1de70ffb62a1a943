#include "journal/PendingRowSave.h"

#include "journal/PendingItems.h"
#include "journal/PendingRowOwners.h"
#include "journal/PendingRowRemoval.h"
#include "journal/TBookingStapel.h"
#include "journal/costs/CostCarrier.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"
#include "posting/PendingBookingRow.h"
#include "posting/PostingLayout.h"
#include "posting/VatAmounts.h"

#include <utility>

namespace journal {

using platform::Money;
using platform::db::DbError;

PendingRowSave::PendingRowSave(TBookingStapel& stapel)
    : stapel_(stapel)
    , check_(stapel.context())
    , namedItem_(stapel.context().UniDBConnection1())
    , cBuchungNr_(stapel.context().UniDBConnection1(), books::Generator::CBuchungNr)
{
}

// A text too long for its column is the bookkeeper's to shorten; any other error rolled back.
SaveResult PendingRowSave::saveFailed(const DbError& error)
{
    if (const auto* tooLong = dynamic_cast<const platform::db::TextTooLong*>(&error))
        return refuse(tooLong->message());
    stapel_.context().prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
    return SaveResult::DatabaseError;
}

// The message of a refusal, and the focus back on the field it is about.
SaveResult PendingRowSave::refuse(const QString& message, EntryField field)
{
    using Focus = TBookingStapel::Focus;
    stapel_.context().prompts().message(message, platform::MessageKind::Warning);
    switch (field) {
    case EntryField::VoucherDate: stapel_.FocusRequest = Focus::VoucherDate; break;
    case EntryField::Soll: stapel_.FocusRequest = Focus::Soll; break;
    case EntryField::Haben: stapel_.FocusRequest = Focus::Haben; break;
    case EntryField::OpenItemReference: stapel_.FocusRequest = Focus::OpenItemReference; break;
    case EntryField::ForeignAmount: stapel_.FocusRequest = Focus::ForeignAmount; break;
    case EntryField::BaseAmount: stapel_.FocusRequest = Focus::BaseAmount; break;
    case EntryField::VatCode: stapel_.FocusRequest = Focus::VatCode; break;
    case EntryField::None: break;
    }
    return SaveResult::Refused;
}

std::optional<SaveRefusal> PendingRowSave::checkSave()
{
    if (!stapel_.amountsReadable())
        return SaveRefusal{platform::AmountEdit::InvalidMessage,
                           stapel_.eFWBetrag.isValid() ? EntryField::BaseAmount : EntryField::ForeignAmount};
    // A date typed wrongly is named, not taken for a missing one.
    if (!stapel_.cxDateEdit1.isValid() && !stapel_.cxDateEdit1Unreadable.trimmed().isEmpty())
        return SaveRefusal{books::messages::invalidDate(kBelegdatumCaption, stapel_.cxDateEdit1Unreadable),
                           EntryField::VoucherDate};
    // "0" is no code.
    if (stapel_.cbMwSt.Text() == QStringLiteral("0"))
        stapel_.cbMwSt.setItemIndex(-1);
    if (auto refusal = CheckPendingBooking(stapel_, stapel_.context().State())) {
        if (refusal->clearAccounts) {
            stapel_.cbSoll.setItemIndex(-1);
            stapel_.cbHaben.setItemIndex(-1);
        }
        return refusal;
    }
    if (const auto refusal = stapel_.splitSeam().refusal(stapel_))
        return SaveRefusal{*refusal};
    return postingRefusal();
}

namespace {

EntryField entryFieldOf(posting::BookingField field)
{
    using posting::BookingField;
    switch (field) {
    case BookingField::Amount: return EntryField::BaseAmount;
    case BookingField::Soll: return EntryField::Soll;
    case BookingField::Haben: return EntryField::Haben;
    case BookingField::VoucherDate: return EntryField::VoucherDate;
    case BookingField::OpenItem: return EntryField::OpenItemReference;
    case BookingField::VatCode: return EntryField::VatCode;
    case BookingField::Voucher:
    case BookingField::None: break;
    }
    return EntryField::None;
}

}  // namespace

// The row as "Stapel buchen" will post it: staged now, its foreign amount valued then, and a
// voucher the field only proposes drawn for it (it names no item of its own yet). Throws DbError.
std::optional<SaveRefusal> PendingRowSave::postingRefusal()
{
    posting::PostingInput input = enteredBooking();
    input.Stage = true;
    input.drawBeleg_Nr = stapel_.showsProposedVoucher();
    std::optional<posting::BookingRefusal> refusal = check_.refusal(input);
    if (!refusal) {
        books::Context& context = stapel_.context();
        PendingItems items(context.UniDBConnection1(), context.DataModule1().OpenItems(),
                           stapel_.StapelBuchung_Reversed ? stapel_.AktCBuchung_Nr : 0);
        refusal = posting::ItemRefusal(input, items);
        if (!refusal)
            refusal = namedItem_.refusal(input, items);
    }
    if (!refusal)
        return std::nullopt;
    return SaveRefusal{refusal->message, entryFieldOf(refusal->field)};
}

SaveResult PendingRowSave::OKBtnClick()
{
    std::optional<SaveRefusal> refusal;
    try {
        refusal = checkSave();
    } catch (const DbError& error) {
        return saveFailed(error);
    }
    if (refusal)
        return refuse(refusal->message, refusal->field);
    const posting::TMwStDataDA* code = stapel_.cbMwSt.current();
    stapel_.AktKostenNettoBetrag = code && code->Netto == 0
        ? posting::CalculateNettoBetrag(stapel_.eBasisBetrag.Value(), posting::VatRate(code->Prozent))
        : stapel_.eBasisBetrag.Value();
    stapel_.cxGrid1 = true;
    stapel_.ceMwStBetrag = Money();
    std::optional<books::CBuchungRow> replaced;
    if (stapel_.StapelBuchung_Reversed) {
        const books::CBuchungRow* row = nullptr;
        for (const auto& pending : stapel_.PendingRows) {
            if (pending.CBuchung_Nr == stapel_.AktCBuchung_Nr)
                row = &pending;
        }
        if (!row || !stapel_.costSeam().needsNewDistribution(stapel_, *row))
            return updateInPlace();
        // Stored anew under its number once the new distribution is complete.
        replaced = *row;
        stapel_.StapelBuchung_Reversed = false;
        stapel_.KostenManuellVerteilt = false;
        stapel_.TakeSameCBuchungNr = true;
    }
    if (!stapel_.KostenManuellVerteilt && stapel_.costSeam().startHandDistribution(stapel_)) {
        stapel_.ReplacedRow = std::move(replaced);
        return SaveResult::DistributionStarted;
    }
    if (!replaced)
        replaced = std::exchange(stapel_.ReplacedRow, std::nullopt);
    return insertRow(std::move(replaced));
}

SaveResult PendingRowSave::insertRow(std::optional<books::CBuchungRow> replaced)
{
    books::Context& context = stapel_.context();
    platform::db::Connection& connection = context.UniDBConnection1();
    books::CBuchungRow row = posting::PendingBookingRow(
        enteredBooking(), stapel_.eBasisBetrag.Value(),
        posting::BookingDate(context.State().In_BuchungsDatum, stapel_.cxDateEdit2, context.clock().today()));
    row.Split = stapel_.splitSeam().active(stapel_) ? 1 : 0;
    try {
        platform::db::TransactionGuard transaction(connection);
        row.Beleg_Nr = stapel_.voucherForSaving();
        stapel_.splitSeam().writeInfoRow(stapel_);
        row.KostenBuchung_Nr = stapel_.costSeam().distributeByKey(stapel_);
        if (replaced) {
            PendingRowRemoval(connection).remove(*replaced);
            row.CBuchung_Nr = replaced->CBuchung_Nr;
        } else if (stapel_.TakeSameCBuchungNr) {
            row.CBuchung_Nr = stapel_.AktCBuchung_Nr;
        } else {
            row.CBuchung_Nr = cBuchungNr_.next();
        }
        context.DataModule1().PendingBookings().insert(row);
        transaction.commit();
    } catch (const SaveRefused& refusal) {
        return refuse(refusal.message());
    } catch (const DbError& error) {
        return saveFailed(error);
    }
    noteOwner(row.CBuchung_Nr);
    stapel_.costSeam().saved(stapel_, row);
    stapel_.KostenManuellVerteilt = false;
    stapel_.TakeSameCBuchungNr = false;
    if (replaced) {
        std::erase_if(stapel_.PendingRows,
                      [&](const auto& pending) { return pending.CBuchung_Nr == replaced->CBuchung_Nr; });
        stapel_.setChangeMode(false);
    }
    afterSave(row);
    stapel_.splitSeam().saved(stapel_);
    return SaveResult::Saved;
}

// Shows the saved row as the focused one and prepares the next booking; date, accounts, text
// and VAT code stay. A next payment lists the partner's items rather than the saved row's.
void PendingRowSave::afterSave(const books::CBuchungRow& row)
{
    stapel_.LastBeleg_Nr = row.Beleg_Nr;
    stapel_.FocusRequest = TBookingStapel::Focus::VoucherDate;
    prepareNextBooking(row);
}

// The saved row focused in the grid, a voucher number proposed and the amounts emptied for the
// next booking; the items listed are the partner's.
void PendingRowSave::prepareNextBooking(const books::CBuchungRow& row)
{
    stapel_.proposeNextBelegNr();
    stapel_.showRow(row);
    stapel_.clearForNextBooking();
    stapel_.cxGrid1DBTableView1SelectionChanged();
    stapel_.followPaymentPartner();
}

// The grid names who saved each row, a row saved here at once: the connection's user, read once
// for each bookkeeping.
void PendingRowSave::noteOwner(int cBuchungNr)
{
    books::Context& context = stapel_.context();
    const QString& file = context.State().BH_FileName;
    try {
        if (!owner_ || owner_->first != file)
            owner_ = std::pair{file, PendingRowOwnerOf(context.UniDBConnection1())};
        stapel_.PendingOwners[cBuchungNr] = owner_->second;
    } catch (const DbError& error) {
        context.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

// What the entry line holds; a foreign amount only while the accounts take one (one left from an
// earlier row in a foreign currency is not this booking's), with the rate the window converted it
// at, so that "Stapel buchen" tells a base amount typed over the conversion from the conversion.
posting::PostingInput PendingRowSave::enteredBooking() const
{
    posting::PostingInput input = posting::EnteredBooking(stapel_, posting::ForeignAmount::None, stapel_.Engine().Kurs);
    if (!stapel_.eFWBetrag.Enabled) {
        input.FWBetrag = Money();
        input.Kurs = 0.0;
    }
    return input;
}

// The row taken back for change, stored in place in one transaction: what the entry line
// shows, over the columns the batch window does not write.
SaveResult PendingRowSave::updateInPlace()
{
    books::Context& context = stapel_.context();
    platform::db::Connection& connection = context.UniDBConnection1();
    books::PendingBookingStore& store = context.DataModule1().PendingBookings();
    books::CBuchungRow row;
    try {
        platform::db::TransactionGuard transaction(connection);
        const std::optional<books::CBuchungRow> stored = store.read(stapel_.AktCBuchung_Nr);
        if (!stored) {
            transaction.rollback();
            return refuse(kNichtMehrImStapelText);
        }
        row = posting::PendingBookingRow(enteredBooking(), stapel_.eBasisBetrag.Value(), stored->BuchungsDatum);
        row.CBuchung_Nr = stored->CBuchung_Nr;
        row.Text2 = stored->Text2;
        row.MwStID = stored->MwStID;
        row.Kostenstelle = stored->Kostenstelle;
        row.Buchungs_Nr = stored->Buchungs_Nr;
        row.Buchungs_Nr_2 = stored->Buchungs_Nr_2;
        row.Buchungs_Nr_3 = stored->Buchungs_Nr_3;
        row.Split = stapel_.splitSeam().active(stapel_) ? 1 : stored->Split;
        row.KostenBuchung_Nr = stored->KostenBuchung_Nr;
        const bool carriesCosts = FindCostCarrier(stapel_.cbSoll.current(), stapel_.cbHaben.current()).has_value();
        if (!carriesCosts && stored->KostenBuchung_Nr != 0) {
            PendingRowRemoval(connection).removeCostBooking(stored->KostenBuchung_Nr);
            row.KostenBuchung_Nr = 0;
        }
        row.Beleg_Nr = stapel_.voucherForSaving();
        if (!store.update(row)) {
            transaction.rollback();
            return refuse(kNichtMehrImStapelText);
        }
        transaction.commit();
    } catch (const DbError& error) {
        return saveFailed(error);
    }
    stapel_.splitSeam().saved(stapel_);
    stapel_.setChangeMode(false);
    // The changed row's number is its own; a new booking gets the next.
    prepareNextBooking(row);
    return SaveResult::Updated;
}

}  // namespace journal
