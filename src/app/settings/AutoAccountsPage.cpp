/*
 * Drives the page of six automatic-booking accounts from one table. Each Binding ties a list to
 * its number and name fields in the bookkeeping state, and to a setter for the same pair in a row.
 * reset fills the lists, selects the state's accounts and records the index each list then shows.
 * writeChanged and applyChanged touch only pairs whose list index differs from that record, so
 * reset must run first.
 */
#include "app/settings/AutoAccountsPage.h"

#include "books/BookkeepingState.h"
#include "books/datamodule/BuchhaltungRow.h"

#include <functional>

namespace app {
namespace {

// Assigns a pair to the row's columns; the cash-basis columns are nullable, the others not.
template <typename Number, typename Name>
std::function<void(books::BuchhaltungRow&, const TKontoInfo&)> rowPair(Number books::BuchhaltungRow::*number, Name books::BuchhaltungRow::*name)
{
    // The member pointers are captured by value, so one table entry serves every row passed to
    // writeChanged.
    return [number, name](books::BuchhaltungRow& row, const TKontoInfo& konto) {
        row.*number = konto.Konto_Nr;
        row.*name = konto.Konto_Name;
    };
}

}  // namespace

struct AutoAccountsPage::Binding {
    AccountList AutoAccountsPage::*list;
    int books::BookkeepingState::*stateNumber;
    QString books::BookkeepingState::*stateName;
    std::function<void(books::BuchhaltungRow&, const TKontoInfo&)> toRow;
};

const std::array<AutoAccountsPage::Binding, 6>& AutoAccountsPage::bindings()
{
    using S = books::BookkeepingState;
    using R = books::BuchhaltungRow;
    // A function-local static built on first call. Its entry order fixes the index used in
    // shownIndex_, so the two stay in step.
    static const std::array<Binding, 6> table = {{
        {&AutoAccountsPage::cbDebitorenKonto, &S::DebitorKonto_Nr, &S::DebitorKonto,
         rowPair(&R::DebitorKonto_Nr, &R::DebitorKonto)},
        {&AutoAccountsPage::cbKreditorenKonto, &S::KreditorKonto_Nr, &S::KreditorKonto,
         rowPair(&R::KreditorKonto_Nr, &R::KreditorKonto)},
        {&AutoAccountsPage::cbErhalteneSkontiKonto, &S::ErhalteneSkonti_Nr, &S::ErhalteneSkonti,
         rowPair(&R::ErhalteneSkonti_Nr, &R::ErhalteneSkonti)},
        {&AutoAccountsPage::cbGewaehrteSkontiKonto, &S::GewaehrteSkonti_Nr, &S::GewaehrteSkonti,
         rowPair(&R::GewaehrteSkonti_Nr, &R::GewaehrteSkonti)},
        {&AutoAccountsPage::cbErtragIstV, &S::ErtragIstVKonto_Nr, &S::ErtragIstVKonto,
         rowPair(&R::ErtragIstVKonto_Nr, &R::ErtragIstVKonto)},
        {&AutoAccountsPage::cbUStIstV, &S::UStIstVKonto_Nr, &S::UStIstVKonto, rowPair(&R::UStIstVKonto_Nr, &R::UStIstVKonto)},
    }};
    return table;
}

void AutoAccountsPage::reset(platform::db::Connection& connection, const books::TContoCollection* collection,
                             const books::BookkeepingState& state)
{
    for (const Binding& binding : bindings())
        (this->*binding.list).clear();
    // Every list counts as showing nothing until the selection loop below records what it shows.
    shownIndex_.fill(-1);
    cbDebitorenKonto.addItems(accountItems(accountsOfCategory(connection, books::category::kTradeReceivables)));
    const auto kreditoren = accountItems(accountsOfCategory(connection, books::category::kCreditors));
    cbKreditorenKonto.addItems(kreditoren);
    // The unpaid-VAT list offers the same creditor-category accounts as Kreditoren.
    cbUStIstV.addItems(kreditoren);
    // Without a collection, the Skonti lists and the revenue list get no entries.
    if (collection) {
        cbErhalteneSkontiKonto.addItems(accountItems(accountsOf(collection->Aufwand_KList)));
        const auto ertrag = accountItems(accountsOf(collection->Ertrag_KList));
        cbGewaehrteSkontiKonto.addItems(ertrag);
        cbErtragIstV.addItems(ertrag);
    }
    for (std::size_t i = 0; i < bindings().size(); ++i) {
        const Binding& binding = bindings()[i];
        // The state's pair is found by its label text. The index the list then shows becomes the
        // baseline that both write methods compare with.
        const TKontoInfo current{state.*binding.stateNumber, state.*binding.stateName};
        AccountList& list = this->*binding.list;
        list.selectText(label(current));
        shownIndex_[i] = list.ItemIndex();
    }
}

void AutoAccountsPage::writeChanged(books::BuchhaltungRow& row) const
{
    for (std::size_t i = 0; i < bindings().size(); ++i) {
        const AccountList& list = this->*bindings()[i].list;
        // A list is changed when its index differs from the baseline, e.g. baseline 3 and now 5.
        // Going back to 3 writes nothing. A list with no current entry writes a default
        // TKontoInfo.
        if (list.ItemIndex() != shownIndex_[i])
            bindings()[i].toRow(row, list.current() ? *list.current() : TKontoInfo{});
    }
}

void AutoAccountsPage::applyChanged(books::BookkeepingState& state) const
{
    for (std::size_t i = 0; i < bindings().size(); ++i) {
        const Binding& binding = bindings()[i];
        const AccountList& list = this->*binding.list;
        // The baseline is not updated here, so a second call writes the same pairs again.
        if (list.ItemIndex() == shownIndex_[i])
            continue;
        const TKontoInfo chosen = list.current() ? *list.current() : TKontoInfo{};
        state.*binding.stateNumber = chosen.Konto_Nr;
        state.*binding.stateName = chosen.Konto_Name;
    }
}

}  // namespace app
