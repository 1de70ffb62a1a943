/*
 * Reacts to a debit or credit account choice by updating the shared `EngineState` flags and the
 * entry fields. `chosen` marks the side as set and stores the account, then opens the open-item
 * voucher once both sides are set, proposes a VAT code, marks debtor and creditor sides, opens or
 * closes the foreign amount, and finally asks again about the other side's partner.
 * `markForeignCurrency` reads the partner flags that `markPartner` has just written, so the two
 * must run in that order. `ProposeMwStCode` works on accounts alone, so it can be used without the
 * fields.
 */
#include "posting/AccountReactions.h"

#include "posting/BookingInputs.h"
#include "posting/EngineState.h"
#include "posting/ItemReference.h"

#include "books/BookkeepingState.h"
#include "platform/core/NoneMarker.h"
#include "platform/ui/Prompts.h"

namespace posting {
namespace {

using platform::NoneMarker::isNone;

// A single space also means "no code", besides what `isNone` accepts.
bool noCode(const QString& code) { return isNone(code) || code == QStringLiteral(" "); }

// The self-assessed variant of an expense or revenue code, as the charts name them.
QString selfAssessed(const QString& code, QChar prefix)
{
    // Only these rates have a self-assessed variant: "E8" becomes "ES8", while "E77" stays "E77".
    // A none-marked code becomes the empty text, which means no code.
    for (const char* rate : {"8", "38", "25"}) {
        if (code == prefix + QString::fromLatin1(rate))
            return prefix + QStringLiteral("S") + QString::fromLatin1(rate);
    }
    return isNone(code) ? QString() : code;
}

}  // namespace

bool IsSachKursKonto(const books::TKonto& konto)
{
    return konto.isForeignCurrencyLedgerAccount();
}

std::optional<QString> ProposeMwStCode(const books::TKonto& chosen, const books::TKonto* other, bool chosenIsSoll,
                                       bool partnerBooking, PersonalAccounts personal)
{
    // Without a set other side, or when a partner takes part, the chosen account's own code is
    // proposed; `KeepCode` returns nullopt for a debtor or creditor, so the field keeps what it
    // holds.
    if (!other || partnerBooking) {
        if (personal == PersonalAccounts::KeepCode && chosen.isPartner())
            return std::nullopt;
        return isNone(chosen.MwSt_Code) ? QString() : chosen.MwSt_Code;
    }
    const books::TKonto& soll = chosenIsSoll ? chosen : *other;
    const books::TKonto& haben = chosenIsSoll ? *other : chosen;
    if (books::isBalanceSheet(soll.ledgerClass()) && haben.ledgerClass() == books::ColumnClass::Expense)
        return selfAssessed(haben.MwSt_Code, QLatin1Char('E'));
    if (soll.ledgerClass() == books::ColumnClass::Revenue && books::isBalanceSheet(haben.ledgerClass()))
        return selfAssessed(soll.MwSt_Code, QLatin1Char('V'));
    // Otherwise the chosen account's code wins. If neither account has a code, none is proposed;
    // if only the other side has one, nullopt keeps the current proposal.
    if (!noCode(chosen.MwSt_Code))
        return chosen.MwSt_Code;
    if (noCode(other->MwSt_Code))
        return QString();
    return std::nullopt;
}

AccountReactions::AccountReactions(AccountChoiceFields& fields, EngineState& state,
                                   const books::BookkeepingState& bookkeeping, platform::Prompts& prompts,
                                   PersonalAccounts personal)
    : in_(fields)
    , state_(state)
    , bookkeeping_(bookkeeping)
    , prompts_(prompts)
    , personal_(personal)
{
}

void AccountReactions::enableOPBeleg()
{
    const bool namesItem = ItemReferenceOf(state_.AktKontoObj_Soll, state_.AktKontoObj_Haben).has_value();
    in_.eOPBeleg_Nr.Enabled = namesItem;
    in_.eOPBeleg_Nr.TabStop = namesItem;
}

void AccountReactions::proposeMwSt(bool chosenIsSoll)
{
    if (bookkeeping_.UStFrei)
        return;
    const books::TKonto& chosen = chosenIsSoll ? *state_.AktKontoObj_Soll : *state_.AktKontoObj_Haben;
    // A side's pointer may still hold the last line's account, so it counts only once that side is
    // set.
    const books::TKonto* other = chosenIsSoll ? (state_.Haben_Setted ? state_.AktKontoObj_Haben : nullptr)
                                            : (state_.Soll_Setted ? state_.AktKontoObj_Soll : nullptr);
    const auto proposal = ProposeMwStCode(chosen, other, chosenIsSoll, state_.DebitorBuchung || state_.KreditorBuchung,
                                          personal_);
    // Nullopt leaves the VAT field untouched; an empty proposal clears its selection with index
    // -1.
    if (proposal)
        in_.cbMwSt.setItemIndex(proposal->isEmpty() ? -1 : in_.cbMwSt.IndexOf(*proposal));
}

void AccountReactions::sollChosen(const books::TKonto* konto)
{
    chosen(true, konto);
}

void AccountReactions::habenChosen(const books::TKonto* konto)
{
    chosen(false, konto);
}

void AccountReactions::chosen(bool soll, const books::TKonto* konto)
{
    // A null account returns before any state changes.
    if (!konto)
        return;
    (soll ? state_.Soll_Setted : state_.Haben_Setted) = true;
    (soll ? state_.AktKontoObj_Soll : state_.AktKontoObj_Haben) = konto;
    if (soll ? state_.Haben_Setted : state_.Soll_Setted)
        enableOPBeleg();
    // `proposeMwSt` runs before `markPartner`, so a partner booking is judged as it was known
    // before this choice, as `ProposeMwStCode` expects.
    proposeMwSt(soll);
    markPartner(*konto, soll);
    markForeignCurrency(*konto, soll);
    remarkOtherPartner(soll);
}

// A partner chosen while the other side still held the last line's partner did not count as the
// booking's partner then: the foreign amount of a euro debtor's invoice typed after its payment
// stayed closed. Once this side is chosen, it is asked again.
void AccountReactions::remarkOtherPartner(bool soll)
{
    const bool otherSet = soll ? state_.Haben_Setted : state_.Soll_Setted;
    const books::TKonto* other = soll ? state_.AktKontoObj_Haben : state_.AktKontoObj_Soll;
    const bool otherPerson = soll ? state_.Haben_PersonKursKonto : state_.Soll_PersonKursKonto;
    // Only a partner account not already marked as kept in a foreign currency is asked again, now
    // that this side's partner flags are known.
    if (otherSet && other && !other->isLedgerAccount() && !otherPerson)
        markForeignCurrency(*other, !soll);
}

void AccountReactions::markPartner(const books::TKonto& konto, bool soll)
{
    if (soll) {
        // A debit account that is not a debtor clears the debtor flag only when the credit side
        // does not hold a debtor; the credit branch mirrors this for creditors.
        if (konto.isDebtor())
            state_.DebitorBuchung = true;
        else if (!state_.DebitorImHaben)
            state_.DebitorBuchung = false;
        state_.KreditorImSoll = konto.isCreditor();
        if (konto.isCreditor())
            state_.KreditorBuchung = true;
    } else {
        if (konto.isCreditor())
            state_.KreditorBuchung = true;
        else if (!state_.KreditorImSoll)
            state_.KreditorBuchung = false;
        state_.DebitorImHaben = konto.isDebtor();
        if (konto.isDebtor())
            state_.DebitorBuchung = true;
    }
}

void AccountReactions::markForeignCurrency(const books::TKonto& konto, bool soll)
{
    bool& person = soll ? state_.Soll_PersonKursKonto : state_.Haben_PersonKursKonto;
    bool& sach = soll ? state_.Soll_SachKursKonto : state_.Haben_SachKursKonto;
    const bool otherSach = soll ? state_.Haben_SachKursKonto : state_.Soll_SachKursKonto;
    const bool otherPerson = soll ? state_.Haben_PersonKursKonto : state_.Soll_PersonKursKonto;
    const bool otherSet = soll ? state_.Haben_Setted : state_.Soll_Setted;
    // This side is the booking's partner side: for debit, a debtor booking with no debtor on the
    // credit side, or a creditor on the debit side; for credit, the mirror.
    const bool partnerSide = soll ? (state_.DebitorBuchung && !state_.DebitorImHaben) || state_.KreditorImSoll
                                  : (state_.KreditorBuchung && !state_.KreditorImSoll) || state_.DebitorImHaben;

    // A partner's own currency counts only on the partner side and only when it differs from the
    // base currency.
    person = partnerSide && !konto.isLedgerAccount() && konto.FremdWaehrung != bookkeeping_.AktBasisWaehrung;
    sach = !person && IsSachKursKonto(konto);
    if (person || sach) {
        // Two foreign-currency ledger accounts only get a warning here, and the fields stay as
        // they were; the check before booking refuses them.
        if (sach && otherSach) {
            prompts_.message(kZweiSachkontenText, platform::MessageKind::Warning);
            return;
        }
        in_.eFWBetrag.Enabled = true;
        in_.eWaehrung = konto.FremdWaehrung;
    } else if (!otherSet || !(otherPerson || otherSach)) {
        // Only a foreign amount the other side asked for stays; an account kept in the base
        // currency (its FremdWaehrung "CHF") asks for none.
        in_.eFWBetrag.Enabled = false;
        in_.eWaehrung.clear();
    }
}

}  // namespace posting
