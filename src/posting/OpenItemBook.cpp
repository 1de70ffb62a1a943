/*
 * Wraps the data module's open-item and partner stores for the debtor and creditor sides, drawing
 * item numbers from one generator per side. Each insert, update and remove records that side's
 * item table with the journal writer, and a real icon write records the partner table.
 * renewPartnerIcons keeps a per-instance set of partners whose icons were found empty, so that
 * later calls after an unremarkable item skip the store look-up entirely.
 */
#include "posting/OpenItemBook.h"

#include "posting/JournalWriter.h"

#include "books/Context.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/partners/OpenItemState.h"

namespace posting {

// Any value other than Debtor collapses to Creditor, so the stores only ever receive one of these
// two kinds.
books::AccountKind kindOf(books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? books::AccountKind::Debtor : books::AccountKind::Creditor;
}

OpenItemBook::OpenItemBook(books::Context& context, JournalWriter& journal)
    : context_(context)
    , journal_(journal)
    , icons_(context.programFolder())
    , debtorItemNr_(context.UniDBConnection1(), books::Generator::DopNr)
    , creditorItemNr_(context.UniDBConnection1(), books::Generator::KopNr)
{
}

std::optional<books::OpenItemRow> OpenItemBook::find(books::AccountKind side, int partnerNr, const QString& beleg)
{
    books::OpenItemStore& store = context_.DataModule1().OpenItems();
    return side == books::AccountKind::Debtor ? store.GetDOPfromBeleg(partnerNr, beleg) : store.GetKOPfromBeleg(partnerNr, beleg);
}

int OpenItemBook::drawOpNr(books::AccountKind side)
{
    // The ternary selects a generator by reference, so each side advances its own sequence.
    return (side == books::AccountKind::Debtor ? debtorItemNr_ : creditorItemNr_).next();
}

void OpenItemBook::insert(books::AccountKind side, const books::OpenItemRow& item)
{
    context_.DataModule1().OpenItems().insert(kindOf(side), item, icons_.icon(books::StatusIcons::Open));
    noteItems(side);
}

void OpenItemBook::update(books::AccountKind side, const books::OpenItemRow& item)
{
    context_.DataModule1().OpenItems().updatePosted(kindOf(side), item);
    noteItems(side);
}

void OpenItemBook::remove(books::AccountKind side, int opNr)
{
    context_.DataModule1().OpenItems().remove(kindOf(side), opNr);
    noteItems(side);
}

void OpenItemBook::renewPartnerIcons(books::AccountKind side, const books::OpenItemRow& settled)
{
    const int partnerNr = settled.Partner_Nr;
    const std::pair partner{kindOf(side), partnerNr};
    const books::OpenItemState state = books::stateOfLetter(settled.Status_Sign.value_or(QString()));
    // An item in state B or M bypasses the cache, because removing it can change what the icons
    // must show.
    if (state != books::OpenItemState::B && state != books::OpenItemState::M && seenEmpty_.contains(partner))
        return;
    const QByteArray& empty = icons_.icon(books::StatusIcons::Empty);
    // Icons that are "E.ico" already stay so whatever the partner's items are: spare the look at them.
    if (context_.DataModule1().Partners().hasStatusIcons(kindOf(side), partnerNr, empty)) {
        seenEmpty_.insert(partner);
        return;
    }
    const auto states = context_.DataModule1().OpenItems().partnerItemStates(kindOf(side), partnerNr);
    const bool noStatusB = !states.merged;
    const bool noStatusM = !states.dunningDue;
    // The icons are rewritten only when at least one flag is clear; a partner still holding both a
    // merged and a dunning-due item keeps its icons.
    if (!noStatusB && !noStatusM)
        return;
    context_.DataModule1().Partners().setStatusIcons(kindOf(side), partnerNr,
                                                     noStatusB ? std::optional<QByteArray>(empty) : std::nullopt,
                                                     noStatusM ? std::optional<QByteArray>(empty) : std::nullopt);
    // Only this path records the partner table; every early return leaves the journal record
    // untouched.
    journal_.noteTables({side == books::AccountKind::Debtor ? QStringLiteral("Debitoren") : QStringLiteral("Kreditoren")});
}

void OpenItemBook::noteItems(books::AccountKind side)
{
    journal_.noteTables({side == books::AccountKind::Debtor ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP")});
}

}  // namespace posting
