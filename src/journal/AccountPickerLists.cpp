/*
 * Builds the item lists of the batch window's account pickers from the chart's account lists and
 * explains why a typed account is missing. Every list goes through addAccounts, which drops
 * number-0 entries and applies one filter. bookingAccounts drops the collective debtor and
 * creditor accounts named in the bookkeeping state, reconciliationAccount drops the VAT accounts
 * marked M or V, and IsMoneyAccount keeps money accounts. AccountItems picks lists and filters for
 * each AccountList, and LeftOutReason follows the same choices, so its text names the filter that
 * left an account out.
 */
#include "journal/AccountPickerLists.h"

#include "posting/ItemReference.h"

#include "books/BookkeepingState.h"
#include "books/collection/KontoLabel.h"

namespace journal {
namespace {

using Items = std::vector<posting::Picker<books::TKonto>::Item>;

// Appends each kept account in list order; reserve sizes for the whole list, whether its accounts
// are kept or not.
template <typename Keep>
void addAccounts(Items& items, const books::KontoList& list, Keep keep)
{
    items.reserve(items.size() + list.size());
    for (const auto& konto : list) {
        if (konto->Konto_Nr != 0 && keep(*konto))
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
}

// The whole list reaches the picker in one addItems call.
template <typename Keep>
void addAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list, Keep keep)
{
    Items items;
    addAccounts(items, list, keep);
    picker.addItems(std::move(items));
}

auto bookingAccounts(const books::BookkeepingState& state)
{
    // The filter holds state by reference, so it reads the collective numbers when called and must
    // not outlive state.
    return [&state](const books::TKonto& konto) {
        return konto.Konto_Nr != state.DebitorKonto_Nr && konto.Konto_Nr != state.KreditorKonto_Nr;
    };
}

bool reconciliationAccount(const books::TKonto& konto)
{
    // Any other MwSt_Konto text, the empty one included, keeps the account.
    return konto.MwSt_Konto != QStringLiteral("M") && konto.MwSt_Konto != QStringLiteral("V");
}

}  // namespace

Items AccountItems(AccountList list, const books::TContoCollection& c, const books::BookkeepingState& state)
{
    Items items;
    const auto booking = bookingAccounts(state);
    switch (list) {
    case AccountList::Booking:
        // Only booking pickers list the opening accounts.
        for (const books::KontoList* l : {&c.Aktiven_KList, &c.Passiven_KList, &c.Aufwand_KList, &c.Ertrag_KList,
                                          &c.Debitoren_KList, &c.Kreditoren_KList, &c.Eroeffnung_KList})
            addAccounts(items, *l, booking);
        break;
    case AccountList::Reconciliation:
        for (const books::KontoList* l : {&c.Aktiven_KList, &c.Passiven_KList, &c.Aufwand_KList, &c.Ertrag_KList,
                                          &c.Debitoren_KList, &c.Kreditoren_KList})
            addAccounts(items, *l, reconciliationAccount);
        break;
    case AccountList::SplitExpense:
        addAccounts(items, c.Aufwand_KList, booking);
        break;
    case AccountList::SplitMoneyOrCreditor:
        // Money accounts are listed before the partners; the partner list still drops the
        // collective account.
        addAccounts(items, c.Aktiven_KList, posting::IsMoneyAccount);
        addAccounts(items, c.Kreditoren_KList, booking);
        break;
    case AccountList::SplitMoneyOrDebtor:
        addAccounts(items, c.Aktiven_KList, posting::IsMoneyAccount);
        addAccounts(items, c.Debitoren_KList, booking);
        break;
    case AccountList::SplitRevenue:
        addAccounts(items, c.Ertrag_KList, booking);
        break;
    }
    return items;
}

void RefillKeepingChoice(posting::Picker<books::TKonto>& picker, AccountList list, const books::TContoCollection& collection,
                         const books::BookkeepingState& state)
{
    // Matching by number keeps a renamed account chosen, under its new label.
    picker.replaceItems(AccountItems(list, collection, state),
                        [](const books::TKonto& chosen, const books::TKonto& item) { return chosen.Konto_Nr == item.Konto_Nr; });
}

void AddBookingAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list,
                        const books::BookkeepingState& state)
{
    addAccounts(picker, list, bookingAccounts(state));
}

void AddMoneyAccounts(posting::Picker<books::TKonto>& picker, const books::TContoCollection& collection)
{
    addAccounts(picker, collection.Aktiven_KList, posting::IsMoneyAccount);
}

void AddReconciliationAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list)
{
    addAccounts(picker, list, reconciliationAccount);
}

void FillBookingPickers(posting::Picker<books::TKonto>& soll, posting::Picker<books::TKonto>& haben,
                        const books::TContoCollection* collection, const books::BookkeepingState& state)
{
    soll.clear();
    haben.clear();
    if (!collection)
        return;
    // Each picker gets a list of its own from AccountItems.
    for (posting::Picker<books::TKonto>* picker : {&soll, &haben})
        picker->addItems(AccountItems(AccountList::Booking, *collection, state));
}

QString LeftOutReason(AccountList list, const QString& typed, const posting::Picker<books::TKonto>& picker,
                      const books::TContoCollection& collection, const books::BookkeepingState& state)
{
    bool number = false;
    const int kontoNr = typed.trimmed().toInt(&number);
    // Text that is not a number, and 0, also give an empty reason.
    const books::TKonto* konto = number && kontoNr != 0 ? collection.FindKonto(kontoNr) : nullptr;
    if (!konto)
        return {};
    // A listed account needs no reason.
    for (int i = 0; i < picker.count(); ++i) {
        if (picker.item(i).object.Konto_Nr == kontoNr)
            return {};
    }
    const QString account = books::KontoLabel(konto->Konto_Nr, konto->Konto_Name);
    // The collective accounts are named before the list's own reason, because the booking filter
    // drops them from every list but Reconciliation.
    if (kontoNr == state.DebitorKonto_Nr)
        return kSammelkontoDebitorenText.arg(account);
    if (kontoNr == state.KreditorKonto_Nr)
        return kSammelkontoKreditorenText.arg(account);
    switch (list) {
    case AccountList::Reconciliation: return kKeinAbstimmkontoText.arg(account);
    case AccountList::SplitExpense: return kSplitNurAufwandText.arg(account);
    case AccountList::SplitMoneyOrCreditor: return kSplitGeldOderKreditorText.arg(account);
    case AccountList::SplitMoneyOrDebtor: return kSplitGeldOderDebitorText.arg(account);
    case AccountList::SplitRevenue: return kSplitNurErtragText.arg(account);
    // Besides the collective accounts, a Booking picker lacks only accounts outside its seven
    // lists, and these get the general text.
    case AccountList::Booking: break;
    }
    return kNichtWaehlbarText.arg(account);
}

}  // namespace journal
