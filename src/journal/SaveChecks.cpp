/*
 * Decides whether the pending booking on the entry line may be saved. CheckPendingBooking runs a
 * fixed chain of checks and returns the first refusal, with the field to focus, or nothing when
 * every check passes. The helpers each answer one question about the chosen accounts, amounts and
 * VAT code. missingInputs collects all empty inputs at once, so one message lists them all. The
 * net-code check runs first because it tolerates empty pickers; the later checks dereference both
 * accounts only after missingInputs has confirmed that both pickers hold one.
 */
#include "journal/SaveChecks.h"

#include "journal/VoucherDateCheck.h"

#include "books/BookkeepingState.h"
#include "books/Messages.h"
#include "posting/AccountReactions.h"
#include "posting/BookingCheck.h"
#include "posting/BookingInputs.h"

namespace journal {
namespace {

using books::ColumnClass;
using books::TKonto;

bool isAssetCategory(int kategorie)
{
    return kategorie == 111 || kategorie == 112 || kategorie == 113;
}

// The VAT code of the asset or expense account looked up in the chart's codes, ignoring case:
// the code chosen now, in the EFirma chart the account's own code.
const posting::TMwStDataDA* codeOfAssetOrExpense(const posting::BookingInputs& in, const TKonto& soll,
                                                 const books::BookkeepingState& state)
{
    // In an EFirma chart the account's stored code decides, so a different code picked in the
    // combo does not change the outcome. Otherwise the combo's current text is used. A code with
    // no matching item yields nullptr, which the caller treats as no refusal.
    const QString code = state.Kontenplan_ID == books::ChartType::EFirma ? soll.MwSt_Code : in.cbMwSt.Text();
    for (int i = 0; i < in.cbMwSt.count(); ++i) {
        if (in.cbMwSt.item(i).text.compare(code, Qt::CaseInsensitive) == 0)
            return &in.cbMwSt.item(i).object;
    }
    return nullptr;
}

bool netCodeOnAssetAgainstDebtor(const posting::BookingInputs& in, const books::BookkeepingState& state)
{
    const TKonto* soll = in.cbSoll.current();
    const TKonto* haben = in.cbHaben.current();
    // Bails out when either picker is empty, when the credit account is no debtor, or when the
    // debit account's code is "e".
    if (!soll || !haben || !haben->isDebtor() || soll->MwSt_Code == QStringLiteral("e"))
        return false;
    if (!isAssetCategory(soll->Kategorie) && soll->Spalte != ColumnClass::Expense)
        return false;
    const posting::TMwStDataDA* code = codeOfAssetOrExpense(in, *soll, state);
    // Refuses only when the resolved code has Netto == 1; a code with another Netto value, or no
    // code found, passes on to the later checks.
    return code && code->Netto == 1;
}

bool oneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

bool forbiddenVatCode(const QString& code, const TKonto& soll, const TKonto& haben)
{
    // The comparison is exact and case-sensitive, unlike the lookup in codeOfAssetOrExpense.
    // E-codes are refused against a revenue credit account; E- and V-codes alike against an
    // expense credit account or a revenue debit account. For example, "V8" with a revenue credit
    // account and a non-revenue debit account passes, while "E8" with the same accounts is
    // refused.
    const bool expenseCode = oneOf(code, {"E25", "E38", "E8"});
    const bool anyCode = expenseCode || oneOf(code, {"V25", "V38", "V8"});
    return (expenseCode && haben.Spalte == ColumnClass::Revenue) || (anyCode && haben.Spalte == ColumnClass::Expense)
        || (anyCode && soll.Spalte == ColumnClass::Revenue);
}

bool foreignPartner(const TKonto& konto, const books::BookkeepingState& state)
{
    return konto.isPartner() && konto.FremdWaehrung != state.AktBasisWaehrung;
}

}  // namespace

QString IncompleteInputText(const QStringList& missing)
{
    return books::messages::withMissing(books::messages::kIncompleteInput, missing);
}

namespace {

// The inputs still empty, in the order of the entry line; the focus goes to the first.
std::optional<SaveRefusal> missingInputs(const posting::BookingInputs& in)
{
    // An empty field and a zero value count the same.
    const bool noAmount = in.eBasisBetrag.isEmpty() || in.eBasisBetrag.Value().isZero();
    // Where the accounts take a foreign amount, it gives the base amount: it is what is missing.
    const bool noForeignAmount = in.eFWBetrag.Enabled && (in.eFWBetrag.isEmpty() || in.eFWBetrag.Value().isZero());
    // The two amount rows exclude each other. With the foreign field enabled and empty or zero, a
    // missing base amount is listed as "FW Betrag". With the foreign field disabled or filled, it
    // is listed as "Basisbetrag".
    const std::pair<bool, std::pair<EntryField, const char*>> inputs[] = {
        {!in.cxDateEdit1.isValid(), {EntryField::VoucherDate, "Belegdatum"}},
        {!in.cbSoll.current(), {EntryField::Soll, "Soll"}},
        {!in.cbHaben.current(), {EntryField::Haben, "Haben"}},
        {noAmount && noForeignAmount, {EntryField::ForeignAmount, "FW Betrag"}},
        {noAmount && !noForeignAmount, {EntryField::BaseAmount, "Basisbetrag"}},
    };
    QStringList missing;
    EntryField first = EntryField::None;
    for (const auto& [empty, field] : inputs) {
        if (!empty)
            continue;
        // Only the first empty input sets the focus. An invalid date with an empty Haben gives the
        // captions "Belegdatum" and "Haben" and focuses VoucherDate.
        if (missing.isEmpty())
            first = field.first;
        missing << QString::fromUtf8(field.second);
    }
    if (missing.isEmpty())
        return std::nullopt;
    return SaveRefusal{IncompleteInputText(missing), first};
}

}  // namespace

std::optional<SaveRefusal> CheckPendingBooking(const posting::BookingInputs& in, const books::BookkeepingState& state)
{
    // Runs before the missing-input check because it needs only the two accounts and returns false
    // when either is absent.
    if (netCodeOnAssetAgainstDebtor(in, state))
        return SaveRefusal{kBruttoVStText, EntryField::VatCode};
    if (auto refusal = missingInputs(in))
        return refusal;
    // Both accounts are non-null from here, because missingInputs refused otherwise.
    const TKonto* soll = in.cbSoll.current();
    const TKonto* haben = in.cbHaben.current();
    if (const auto refusal = VoucherDateRefusal(in.cxDateEdit1, state))
        return SaveRefusal{*refusal, EntryField::VoucherDate};
    // Compared by account number rather than by pointer.
    if (soll->Konto_Nr == haben->Konto_Nr)
        return SaveRefusal{kGleicheKontenText, EntryField::Haben};
    // missingInputs refuses an empty or zero foreign amount only while the base amount is missing
    // too. With a base amount given, these two checks still refuse it, each with its own message.
    if (in.eFWBetrag.Enabled && in.eFWBetrag.isEmpty())
        return SaveRefusal{kFWBetragFehltText, EntryField::ForeignAmount};
    if (in.eFWBetrag.Enabled && in.eFWBetrag.Value().isZero())
        return SaveRefusal{kFWBetragNullText, EntryField::ForeignAmount};
    if (forbiddenVatCode(in.cbMwSt.Text(), *soll, *haben))
        return SaveRefusal{kNichtErlaubtText, EntryField::VatCode};
    // A side for which IsSachKursKonto holds, facing a foreign partner whose currency differs from
    // that account's, is refused. Two such accounts on both sides are refused as well, and the
    // refusal asks to empty both pickers.
    const bool sollSach = posting::IsSachKursKonto(*soll);
    const bool habenSach = posting::IsSachKursKonto(*haben);
    if ((sollSach && foreignPartner(*haben, state) && haben->FremdWaehrung != soll->FremdWaehrung)
        || (habenSach && foreignPartner(*soll, state) && soll->FremdWaehrung != haben->FremdWaehrung))
        return SaveRefusal{kBasiswaehrungText, EntryField::Soll};
    if (sollSach && habenSach)
        return SaveRefusal{kInBasiswaehrungText, EntryField::Soll, true};
    if (auto conflict = posting::PartnerConflict(*soll, *haben, state))
        return SaveRefusal{*conflict, EntryField::Soll};
    // A debtor on the credit side or a creditor on the debit side needs a base amount that is not
    // negative. A zero amount never gets here, because missingInputs refuses it.
    if ((haben->isDebtor() || soll->isCreditor()) && in.eBasisBetrag.Value().isNegative())
        return SaveRefusal{kImPlusText, EntryField::BaseAmount};
    return std::nullopt;
}

}  // namespace journal
