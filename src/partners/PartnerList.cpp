/*
 * Runs one side's partner list: FormShow reads every partner of the side into `Rows`, an edited
 * row is checked and written in place, a new row goes through the entry dialog's own save, and the
 * focused row is deleted after its blocker check. Each write reports the change for the account
 * collection and the other windows. Saves made in the entry dialog are inserted into `Rows` by
 * number while the list is showing. A close by the user reloads the matching debtor or creditor
 * list of the account collection.
 */
#include "partners/PartnerList.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/partners/BankChecks.h"
#include "partners/PartnerEntry.h"
#include "partners/PartnerEntryCurrencies.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridTexts.h"
#include "platform/ui/DesktopShell.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QUrl>

#include <algorithm>

namespace partners {

PartnerList::PartnerList(books::Context& context, PartnerEntry& entry)
    : context_(context)
    , entry_(entry)
    , writer_(context.UniDBConnection1())
{
    // A save in the dialog shows in the open list after its commit.
    entry_.setSaved([this](const books::PartnerRecord& saved) {
        if (!Showing)
            return;
        // `lower_bound` keeps `Rows` in ascending number order only as long as it already was.
        const auto at = std::lower_bound(Rows.begin(), Rows.end(), saved.Nr,
                                         [](const books::PartnerRecord& row, int nr) { return row.Nr < nr; });
        Rows.insert(at, saved);
        if (window_.reload)
            window_.reload();
    });
}

const PartnerSide& PartnerList::side() const
{
    return entry_.side();
}

bool PartnerList::currencyEditable() const
{
    return context_.State().KPandFW;
}

// `Showing` turns true only after the rows are read, so a dialog save arriving during the read is
// not inserted twice.
void PartnerList::Verwaltung1Click()
{
    FormShow();
    Showing = true;
    if (window_.show)
        window_.show();
}

void PartnerList::FormShow()
{
    try {
        Rows = writer_.readAll(side().kind);
    } catch (const platform::db::DbError& error) {
        Rows.clear();
        reportDbError(error);
    }
    // A focus out of range moves to the first row, or to -1 when there are none: with 5 rows a
    // focus of 7 becomes 0.
    if (FocusedRow >= static_cast<int>(Rows.size()) || FocusedRow < 0)
        FocusedRow = Rows.empty() ? -1 : 0;
    if (window_.reload)
        window_.reload();
}

void PartnerList::cxButton1Click()
{
    entry_.FormShow();
    context_.dialogs().showModal(entry_);
}

bool PartnerList::refuse(const QString& text)
{
    context_.prompts().message(text, platform::MessageKind::Warning);
    return false;
}

// Only a DbError shows a message; any other exception just yields false.
bool PartnerList::reportDbError(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error))
        context_.prompts().message(books::messages::dbErrorWith(*db), platform::MessageKind::Error);
    return false;
}

// The row's number is never changed by an edit, and `VName` is recomposed from the edited names.
// The field checks match those of the entry dialog, and IBAN and postal account are stored in
// their normalised form.
bool PartnerList::postRow(int row, books::PartnerRecord edited)
{
    if (row < 0 || row >= static_cast<int>(Rows.size()))
        return false;
    const books::PartnerRecord& before = Rows[static_cast<std::size_t>(row)];
    edited.Nr = before.Nr;
    edited.VName = books::composedVName(edited.Vorname, edited.Name);
    const books::BookkeepingState& state = context_.State();
    if (edited.Name.isEmpty() || edited.Waehrung.isEmpty())
        return refuse(kErgaenzenText);
    if (const auto tooLong = ComposedColumnsRefusal(edited))
        return refuse(tooLong->message);
    if (side().hasBankAccountNumber && edited.BankKonto_Nr.size() > 10)
        return refuse(kKontonummerText);
    if (!edited.SWIFT.isEmpty() && edited.SWIFT.size() != 8 && edited.SWIFT.size() != 11)
        return refuse(kBicText);
    edited.IBAN = books::normalisedIban(edited.IBAN);
    if (edited.IBAN.size() > 34)
        return refuse(kIbanLengthText);
    if (!edited.IBAN.isEmpty() && !books::ibanCheckDigitsValid(edited.IBAN))
        return refuse(books::kIbanCheckText);
    if (!edited.PostKonto.trimmed().isEmpty()) {
        const auto form = books::postalAccountForm(edited.PostKonto);
        if (!form)
            return refuse(books::kPostkontoFormText);
        if (!books::postalAccountCheckDigitValid(*form))
            return refuse(books::kPostkontoCheckText);
        edited.PostKonto = *form;
    }
    if (paymentNeedsBic(side(), edited) && !context_.prompts().question(kOhneBicFrage))
        return false;
    try {
        // The two tests differ: after normalisation a typed " chf" becomes "CHF", and if that
        // equals the old currency the bookings check is skipped and the row is written.
        if (edited.Waehrung != before.Waehrung) {
            if (!state.KPandFW)
                return refuse(kErgaenzenText);
            const std::optional<QString> known = PartnerEntryCurrencies(context_).known(edited.Waehrung);
            if (!known)
                return refuse(kWaehrungUnbekanntText.arg(edited.Waehrung.trimmed()));
            edited.Waehrung = *known;
        }
        if (edited.Waehrung != before.Waehrung) {
            if (writer_.hasBookings(side().kind, edited.Nr))
                return refuse(side().currencyChangeRefusal);
        }
        // `Rows` changes only after the update succeeded; a refusal or an error leaves the shown
        // row as it was.
        writer_.update(side().kind, edited, state.AktBasisWaehrung);
    } catch (const platform::db::DbError& error) {
        return reportDbError(error);
    }
    Rows[static_cast<std::size_t>(row)] = edited;
    reportChanged(edited.Nr);
    return true;
}

// Prefills only the number proposed by the entry dialog, the base currency and 30 days; no
// proposal gives no row.
std::optional<books::PartnerRecord> PartnerList::appendRow()
{
    if (!side().appendAllowed)
        return std::nullopt;
    entry_.FormShow();
    if (!entry_.ePartner_Nr)
        return std::nullopt;
    books::PartnerRecord row;
    row.Nr = *entry_.ePartner_Nr;
    row.Waehrung = context_.State().AktBasisWaehrung;
    row.MahnenNach = 30;
    return row;
}

// Saves through the entry dialog so the new row meets the same checks and insert. The write-off
// percentage is not copied and stays as FormShow left it; on success the list is read again.
bool PartnerList::postAppended(const books::PartnerRecord& row)
{
    entry_.FormShow();
    entry_.ePartner_Nr = row.Nr;
    entry_.cbAnrede = row.Anrede;
    entry_.eVorname = row.Vorname;
    entry_.eName = row.Name;
    entry_.eStrasse = row.Strasse;
    entry_.ePLZ = row.PLZ;
    entry_.eOrt = row.Ort;
    entry_.cbLand = row.Land;
    entry_.eAnsprechPartner = row.Ansprechpartner;
    entry_.cbWaehrung = row.Waehrung;
    entry_.eMail = row.EMail;
    entry_.eTel = row.Tel;
    entry_.eFax = row.Fax;
    entry_.eBank = row.Bank;
    entry_.eKonto = row.BankKonto_Nr;
    entry_.ePostkonto = row.PostKonto;
    entry_.eBIC = row.SWIFT;
    entry_.eIBAN = row.IBAN;
    entry_.cbLand2 = row.BankLand;
    entry_.eNettoTage = row.MahnenNach;
    entry_.eSkontoTage = row.SkontoTage;
    entry_.eSkontoProzent = row.SkontoSatz;
    const bool saved = entry_.Speichern();
    if (saved)
        FormShow();
    return saved;
}

bool PartnerList::deleteFocused()
{
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Rows.size()))
        return false;
    const int nr = Rows[static_cast<std::size_t>(FocusedRow)].Nr;
    try {
        // Any blocker other than `None` refuses the delete before the question is asked.
        if (writer_.deleteBlocker(side().kind, nr) != books::PartnerDeleteBlocker::None)
            return refuse(side().deleteRefusal);
        if (!context_.prompts().question(platform::grid::GridTexts().text(platform::grid::GridText::DeleteRecordQuestion)))
            return false;
        writer_.remove(side().kind, nr);
    } catch (const platform::db::DbError& error) {
        return reportDbError(error);
    }
    Rows.erase(Rows.begin() + FocusedRow);
    // The focus keeps its index or moves to the new last row: deleting index 2 of 3 rows leaves it
    // on 1, and deleting the only row leaves -1.
    FocusedRow = std::min(FocusedRow, static_cast<int>(Rows.size()) - 1);
    reportChanged(nr);
    return true;
}

// The account collection and every window offering the partners follow at once.
void PartnerList::reportChanged(int nr)
{
    context_.booksChanged().report(side().savedChange(nr));
}

bool PartnerList::eMailClick(int row)
{
    // Needs a desktop set and a valid row; an address that is empty after trimming opens nothing.
    if (row < 0 || row >= static_cast<int>(Rows.size()) || !desktop_)
        return false;
    const QString address = Rows[static_cast<std::size_t>(row)].EMail.trimmed();
    if (address.isEmpty())
        return false;
    return desktop_().openUrl(QUrl(QStringLiteral("mailto:") + address));
}

void PartnerList::FormClose()
{
    // Closed with the bookkeeping (closeWindow): nothing is read any more.
    const bool closedByUser = Showing;
    Showing = false;
    if (!closedByUser || !context_.State().BH_Opened || !context_.ContoCollection())
        return;
    books::ContoCollectionLoader& loader = context_.ContoLoader();
    if (side().kind == books::AccountKind::Debtor)
        loader.LoadInDebitorenList();
    else
        loader.LoadInKreditorenList();
}

// The widget's close runs only for a window that was showing; the rows and the focus are dropped
// in every case.
void PartnerList::closeWindow()
{
    const bool wasShowing = Showing;
    Showing = false;
    if (wasShowing && window_.close)
        window_.close();
    Rows.clear();
    FocusedRow = -1;
}

}  // namespace partners
