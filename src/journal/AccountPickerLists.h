#pragma once

#include "books/collection/TContoCollection.h"
#include "posting/BookingInputs.h"

#include <QString>

#include <vector>

namespace books {
struct BookkeepingState;
}

namespace journal {

// The account lists of the batch window's pickers; each item is the account's label (number
// padded to four digits, a blank, the name) with the account. Group placeholders (number 0) are
// never listed.
//
//     AddBookingAccounts(cbSoll, collection.Debitoren_KList, state);   // "100001 Alpen Treuhand AG", ...
//     AddMoneyAccounts(cbHaben, collection);                           // "1000 Kasse", "1020 Bank"

// What a picker of the batch window holds, which says why an account of the chart is not in it.
enum class AccountList {
    Booking,               // every account but the collective ones (AddBookingAccounts)
    Reconciliation,        // the accounts without the VAT accounts (AddReconciliationAccounts)
    SplitExpense,          // a debit split's lines: expense accounts
    SplitMoneyOrCreditor,  // a debit split's sum account: a money account or a creditor
    SplitMoneyOrDebtor,    // a credit split's sum account: a money account or a debtor
    SplitRevenue,          // a credit split's lines: revenue accounts
};

// The items of a picker holding `list`, from the collection as it stands: booking accounts of the
// seven lists (assets, liabilities, expense, revenue, debtors, creditors, opening accounts),
// reconciliation accounts of the first six, a split's accounts (money accounts before partners).
std::vector<posting::Picker<books::TKonto>::Item> AccountItems(AccountList list, const books::TContoCollection& collection,
                                                               const books::BookkeepingState& state);
// Fills the picker anew from the collection as it stands, keeping the account chosen (by its
// number, as the collection now holds it) without running its reaction; see Picker::replaceItems.
void RefillKeepingChoice(posting::Picker<books::TKonto>& picker, AccountList list,
                         const books::TContoCollection& collection, const books::BookkeepingState& state);

// The accounts of one list, without the collective debtor and creditor accounts: those are
// booked through the partners' own accounts.
void AddBookingAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list,
                        const books::BookkeepingState& state);
// The money accounts: the asset accounts of category 124 (the sum account of a split).
void AddMoneyAccounts(posting::Picker<books::TKonto>& picker, const books::TContoCollection& collection);
// The accounts of one list without the VAT accounts ("M", "V"): the reconciliation accounts.
void AddReconciliationAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list);
// Empties both pickers and fills each from the seven lists: assets, liabilities, expense, revenue,
// debtors, creditors, opening accounts; without an open bookkeeping both stay empty.
void FillBookingPickers(posting::Picker<books::TKonto>& soll, posting::Picker<books::TKonto>& haben,
                        const books::TContoCollection* collection, const books::BookkeepingState& state);

inline const QString kSammelkontoDebitorenText =
    QStringLiteral("Das Sammelkonto %1 wird über die Konten der Debitoren gebucht: bitte wählen Sie den Debitor!");
inline const QString kSammelkontoKreditorenText =
    QStringLiteral("Das Sammelkonto %1 wird über die Konten der Kreditoren gebucht: bitte wählen Sie den Kreditor!");
inline const QString kKeinAbstimmkontoText = QStringLiteral("Das MwSt-Konto %1 kann nicht Abstimmkonto sein!");
inline const QString kSplitNurAufwandText =
    QStringLiteral("Bei der Split-Buchung im Soll sind hier nur Aufwandskonten wählbar, nicht %1!");
inline const QString kSplitGeldOderKreditorText =
    QStringLiteral("Bei der Split-Buchung im Soll ist hier ein Geldkonto oder ein Kreditor zu wählen, nicht %1!");
inline const QString kSplitGeldOderDebitorText =
    QStringLiteral("Bei der Split-Buchung im Haben ist hier ein Geldkonto oder ein Debitor zu wählen, nicht %1!");
inline const QString kSplitNurErtragText =
    QStringLiteral("Bei der Split-Buchung im Haben sind hier nur Ertragskonten wählbar, nicht %1!");
inline const QString kNichtWaehlbarText = QStringLiteral("Das Konto %1 ist hier nicht wählbar!");

// Why the account whose number was typed into a picker holding `list` is not there; empty when
// the chart has no account of that number or the picker lists it. The picker refuses the typed
// number with this text instead of choosing a neighbour.
//
//     LeftOutReason(AccountList::Booking, "1100", cbSoll, collection, state)
//         == "Das Sammelkonto 1100 Debitoren wird über die Konten der Debitoren gebucht: bitte wählen Sie den Debitor!"
QString LeftOutReason(AccountList list, const QString& typed, const posting::Picker<books::TKonto>& picker,
                      const books::TContoCollection& collection, const books::BookkeepingState& state);

}  // namespace journal
