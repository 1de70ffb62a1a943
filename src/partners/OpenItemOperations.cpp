/*
 * Checks each window operation's preconditions against the current selection and the bookkeeping
 * state, then builds the request. The request goes to OpenItemWriter or MergedPaymentPosting, and
 * run turns the write's result or a DbError into an OperationEnd. Refusals are reported through
 * FieldMessages, pinned to the bank or date control where one of them is at fault. Nothing is kept
 * between calls; every operation reads the selection and rows anew.
 */
#include "partners/OpenItemOperations.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "partners/MergedPaymentPosting.h"
#include "partners/OpenItemRows.h"
#include "partners/OpenItemSelection.h"
#include "partners/items/OpenItemWriter.h"
#include "partners/items/PaymentBanks.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace partners {

using platform::Money;

namespace {

// The fields the messages are about, by their controls' names.
const QString kBankField = QStringLiteral("cbBank");
const QString kDateField = QStringLiteral("cxDateEdit1");

}  // namespace

OpenItemOperations::OpenItemOperations(books::Context& context, const PartnerSide& side, const OpenItemRows& rows,
                                       OpenItemWriter& writer, const FieldMessages& fieldMessages)
    : context_(context)
    , side_(side)
    , rows_(rows)
    , writer_(writer)
    , fieldMessages_(fieldMessages)
{
}

bool OpenItemOperations::dateRefused(const QDate& belegDatum) const
{
    // An invalid QDate, as from an empty date control, is refused before the voucher-date rules
    // are checked.
    if (!belegDatum.isValid()) {
        fieldMessages_.about(kDateField, books::messages::kVoucherDateMissing);
        return true;
    }
    // VoucherDateRefusal returns the message text when the bookkeeping state does not allow the
    // date; nullopt lets the operation go on.
    if (const std::optional<QString> refusal = books::VoucherDateRefusal(belegDatum, context_.State())) {
        fieldMessages_.about(kDateField, *refusal);
        return true;
    }
    return false;
}

OperationEnd OpenItemOperations::run(const std::function<bool()>& write)
{
    try {
        // True from the write means written; false means it found the items changed and wrote
        // nothing, which falls through to the Changed message below.
        if (write())
            return OperationEnd::Done;
    } catch (const platform::db::DbError& error) {
        // A DbError is reported as a reset transaction with the database's description on a second
        // line, and the window stays as it is.
        fieldMessages_.message(kTransaktionText + QLatin1Char('\n') + platform::db::describeDbError(error));
        return OperationEnd::Refused;
    }
    fieldMessages_.message(kGeaendertText);
    return OperationEnd::Changed;
}

OperationEnd OpenItemOperations::pay(const OpenItemSelection& selection, const PaymentBankEntry* bank, bool banksSet)
{
    // Only payable counted items go into the payment; leads and non-payable items in the selection
    // are left out of the request.
    const std::vector<CountedItem> payable = selection.countedPayable();
    if (payable.empty())
        return OperationEnd::Refused;
    if (!bank) {
        // With no bank chosen, the message depends on banksSet: with own banks set it asks to pick
        // one, otherwise it points to where bank data is entered.
        fieldMessages_.about(kBankField, banksSet ? kBankkontoText : kKeineBankText);
        return OperationEnd::Refused;
    }
    const books::PartnerRecord* partner = rows_.partner(selection.partnerNr());
    const QString base = context_.State().AktBasisWaehrung;
    const QString partnerCurrency = rows_.currencyOf(selection.partnerNr(), base);
    MergeRequest request;
    // With foreign currencies on and a foreign-currency bank, the partner must be in the bank's
    // currency or the base. For example, with base CHF and a EUR bank, a USD partner is refused,
    // while an EUR or CHF partner is paid in EUR.
    if (context_.State().KPandFW && bank->Waehrung != base) {
        if (partnerCurrency != bank->Waehrung && partnerCurrency != base) {
            fieldMessages_.about(kBankField, kFremdwaehrungenText);
            return OperationEnd::Refused;
        }
        request.foreignCurrency = bank->Waehrung;
    }
    request.side = side_.kind;
    request.partnerNr = selection.partnerNr();
    request.items = payable;
    request.bank = {bank->Konto_Nr, bank->Name};
    // A partial payment leaves opRest above zero; only then does the request carry the rest, in
    // both the item currency and the base currency.
    if (selection.opRest() > Money()) {
        request.restBetrag = selection.opRest();
        request.restBasisBetrag = selection.opRestBasis();
    }
    // Without a partner record the payee stays default-constructed.
    if (partner)
        request.payee = {partner->Name, partner->Strasse, partner->Ort, partner->Bank, partner->BankKonto_Nr,
                         partner->SWIFT, partner->IBAN, partner->BankLand, partnerCurrency};
    // request is captured by reference; run calls the lambda before it returns, so request is
    // still alive during the write.
    return run([this, &request] { return writer_.merge(request); });
}

OperationEnd OpenItemOperations::offset(const OpenItemSelection& selection, const QDate& belegDatum)
{
    const std::vector<CountedItem> payable = selection.countedPayable();
    // At least two payable items are needed before the sign test below can mean anything.
    if (payable.size() < 2) {
        fieldMessages_.message(kMindestensZweiText);
        return OperationEnd::Refused;
    }
    // Offsetting takes a credit note against an item; without both there is nothing to offset.
    const auto anyOf = [&payable](auto test) { return std::any_of(payable.begin(), payable.end(), test); };
    // For example, invoices of 200.00 and 50.00 alone are refused; with a credit of -30.00 among
    // them they pass.
    if (!anyOf([](const CountedItem& i) { return i.OffenerBetrag < Money(); })
        || !anyOf([](const CountedItem& i) { return i.OffenerBetrag > Money(); })) {
        fieldMessages_.message(kNichtsZuVerrechnenText);
        return OperationEnd::Refused;
    }
    // The date is checked only after the selection, so selection faults are reported first.
    if (dateRefused(belegDatum))
        return OperationEnd::Refused;
    const int partnerNr = selection.partnerNr();
    // Only whether the offset returned a value counts; nullopt reaches run as false, the Changed
    // case.
    return run([&] { return writer_.offset(side_.kind, partnerNr, payable, belegDatum).has_value(); });
}

OperationEnd OpenItemOperations::undo(const OpenItemSelection& selection)
{
    const std::vector<OpenItemSelection::Counted>& counted = selection.counted();
    // Undo takes exactly one counted item, and it must be a lead; anything else is refused without
    // a message.
    if (counted.size() != 1 || !counted.front().lead)
        return OperationEnd::Refused;
    const int lead = counted.front().item.OP_Nr;
    return run([&] { return writer_.undo(side_.kind, selection.partnerNr(), lead); });
}

OperationEnd OpenItemOperations::remove(const OpenItemSelection& selection, const QDate& belegDatum)
{
    const std::vector<int> numbers = selection.countedOpNrs();
    // Short-circuit order: an empty count or a refused date ends before the delete question is
    // asked; answering no to it also refuses.
    if (numbers.empty() || dateRefused(belegDatum) || !fieldMessages_.question(kOpLoeschenText))
        return OperationEnd::Refused;
    // What the chosen items leave open together: a credit chosen with them (a payment booked without
    // naming the invoice) has settled that much of them.
    Money open;
    // Leads are left out of the sum; credits among the others are negative and lower it, so
    // invoice 300.00 with credit -100.00 leaves 200.00 to ask about.
    for (const OpenItemSelection::Counted& counted : selection.counted())
        if (!counted.lead)
            open += counted.item.OffenerBetrag;
    // With nothing left open (zero or less) no question is asked, and the rest counts as settled
    // outside, so nothing is booked for it.
    DeletedRest rest = DeletedRest::SettledOutside;
    if (open > Money()) {
        const bool debtor = side_.kind == books::AccountKind::Debtor;
        const QString question = (debtor ? kOpRestDebitorFrage : kOpRestKreditorFrage).arg(open.toDisplayString());
        // Yes is the write-off button, No is the settled-outside one, and Cancel refuses the whole
        // deletion.
        switch (fieldMessages_.choice(question, debtor ? kAusbuchenVerlustText : kAusbuchenText, kAusserhalbBeglichenText)) {
        case platform::Answer::Yes: rest = DeletedRest::WrittenOff; break;
        case platform::Answer::No: break;
        case platform::Answer::Cancel: return OperationEnd::Refused;
        }
    }
    return run([&] { return writer_.remove(side_.kind, selection.partnerNr(), numbers, belegDatum, rest); });
}

OperationEnd OpenItemOperations::post(const OpenItemSelection& selection, const QDate& belegDatum,
                                      std::optional<QString>& belegNr, MergedPaymentPosting& posting)
{
    // Posting needs a selection that began with a lead and still counts something; other
    // selections are refused without a message.
    if (!selection.startedWithLead() || selection.counted().empty())
        return OperationEnd::Refused;
    if (dateRefused(belegDatum))
        return OperationEnd::Refused;
    MergedPaymentRequest request;
    request.side = side_.kind;
    request.partnerNr = selection.partnerNr();
    if (const books::PartnerRecord* partner = rows_.partner(selection.partnerNr())) {
        request.partnerName = partner->Name;
        request.partnerCurrency = partner->Waehrung;
        request.skontoProzent = partner->SkontoSatz;
    }
    request.leadOpNrs = selection.countedLeads();
    request.belegDatum = belegDatum;
    // A known number is reused; with none the posting draws one, which drawBelegNr tells it to do.
    request.belegNr = belegNr.value_or(QString());
    request.drawBelegNr = !belegNr;
    const posting::PostingOutcome outcome = posting.post(request);
    // On commit the window starts over, so belegNr is not updated.
    if (outcome.committed())
        return OperationEnd::Done;
    // A number drawn before the refusal is handed back through belegNr, so the next attempt reuses
    // it rather than drawing another.
    if (const QString drawn = posting.drawnBelegNr(); !drawn.isEmpty())
        belegNr = drawn;
    // A question the user answered with "Nein" has said all there is.
    if (!outcome.message.isEmpty())
        fieldMessages_.message(outcome.detail.isEmpty() ? outcome.message
                                                            : outcome.message + QLatin1Char('\n') + outcome.detail);
    // Someone else changed the items: the window shows them as they are now.
    return outcome.message == kGeaendertText ? OperationEnd::Changed : OperationEnd::Refused;
}

}  // namespace partners
