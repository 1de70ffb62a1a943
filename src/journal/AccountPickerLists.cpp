#include "journal/AccountPickerLists.h"

#include "posting/ItemReference.h"

#include "books/BookkeepingState.h"
#include "books/collection/KontoLabel.h"

namespace journal {
namespace {

using Items = std::vector<posting::Picker<books::TKonto>::Item>;

template <typename Keep>
void addAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list, Keep keep)
{
    Items items;
    items.reserve(list.size());
    for (const auto& konto : list) {
        if (konto->Konto_Nr != 0 && keep(*konto))
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
    picker.addItems(std::move(items));
}

}  // namespace

void AddBookingAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list,
                        const books::BookkeepingState& state)
{
    addAccounts(picker, list, [&state](const books::TKonto& konto) {
        return konto.Konto_Nr != state.DebitorKonto_Nr && konto.Konto_Nr != state.KreditorKonto_Nr;
    });
}

void AddMoneyAccounts(posting::Picker<books::TKonto>& picker, const books::TContoCollection& collection)
{
    addAccounts(picker, collection.Aktiven_KList, posting::IsMoneyAccount);
}

void AddReconciliationAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list)
{
    addAccounts(picker, list, [](const books::TKonto& konto) {
        return konto.MwSt_Konto != QStringLiteral("M") && konto.MwSt_Konto != QStringLiteral("V");
    });
}

void FillBookingPickers(posting::Picker<books::TKonto>& soll, posting::Picker<books::TKonto>& haben,
                        const books::TContoCollection* collection, const books::BookkeepingState& state)
{
    soll.clear();
    haben.clear();
    if (!collection)
        return;
    for (posting::Picker<books::TKonto>* picker : {&soll, &haben}) {
        for (const books::KontoList* list : {&collection->Aktiven_KList, &collection->Passiven_KList,
                                           &collection->Aufwand_KList, &collection->Ertrag_KList,
                                           &collection->Debitoren_KList, &collection->Kreditoren_KList,
                                           &collection->Eroeffnung_KList})
            AddBookingAccounts(*picker, *list, state);
    }
}

QString LeftOutReason(AccountList list, const QString& typed, const posting::Picker<books::TKonto>& picker,
                      const books::TContoCollection& collection, const books::BookkeepingState& state)
{
    bool number = false;
    const int kontoNr = typed.trimmed().toInt(&number);
    const books::TKonto* konto = number && kontoNr != 0 ? collection.FindKonto(kontoNr) : nullptr;
    if (!konto)
        return {};
    for (int i = 0; i < picker.count(); ++i) {
        if (picker.item(i).object.Konto_Nr == kontoNr)
            return {};
    }
    const QString account = books::KontoLabel(konto->Konto_Nr, konto->Konto_Name);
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
    case AccountList::Booking: break;
    }
    return kNichtWaehlbarText.arg(account);
}

}  // namespace journal
