/*
 * Runs the settings dialog. `FormShow` fills the inputs from the bookkeeping state and the
 * settings row, then remembers the row read (`shownRow_`) and the inputs bound to it
 * (`shownInputs_`). `bSaveAllClick` compares against both. It builds an edited copy of the row and
 * has a VAT method change confirmed. It then writes the changed columns and the method change in
 * one transaction, and only after that updates the state, the main window and the texts.
 * `FormClose` stores a chosen ESR code separately. When the row could not be read, `shownRow_`
 * stays empty and "OK" closes without storing anything.
 */
#include "app/settings/TBH_Einstellungen.h"

#include "app/Session.h"
#include "books/BookkeepingState.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumberInput.h"
#include "app/settings/SettingsRowWriter.h"
#include "app/settings/VatMethodChange.h"
#include "app/TForm1.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/TransactionGuard.h"
#include "books/Messages.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/Prompts.h"

namespace app {
namespace {

using platform::NoneMarker::fromStored;

QString yesNo(bool value)
{
    return value ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

// "Mehrwertsteuer": "Ja" with VAT codes, the method where the bookkeeping books without them.
QString vatShown(const books::BookkeepingState& state)
{
    // `Methoden.at(1)` is "Saldo/Pauschal", the method that books without VAT codes.
    return state.UStFrei ? TBH_Einstellungen::Methoden.at(1) : QStringLiteral("Ja");
}

}  // namespace

// The pages are built from the parameter, not from `session_`, because `session_` is declared
// after them and is bound last.
TBH_Einstellungen::TBH_Einstellungen(Session& session)
    : Bankdaten(session.UniDBConnection1(), session.prompts())
    , Esr(session.UniDBConnection1(), session.prompts(), session.State())
    , Texte(session.State())
    , session_(session)
{
}

void TBH_Einstellungen::FormShow()
{
    const books::BookkeepingState& state = session_.State();
    cAutoBelegNr = state.AutoBelegNr;
    cEnter = state.TabEnter;
    cLetters = state.Big;
    cDlgLetters = state.BigDlg;
    ActivePage = 0;
    // Drops text edits left unsaved from an earlier showing of the dialog.
    Texte.reset();
    rgBilanzEbenen = state.A;
    eKontenPlan = state.BH_KontenPlan;
    eMwSt = vatShown(state);
    eKurs = yesNo(state.KPandFW);

    // Cleared before reading, so any failure below leaves the dialog without a row and
    // `bSaveAllClick` stores nothing.
    shownRow_.reset();
    if (!fillLists())
        return;
    try {
        shownRow_ = session_.DataModule1().readBuchhaltung();
    } catch (const platform::db::DbError& error) {
        reportDbError(platform::db::describeDbError(error));
        return;
    }
    if (!shownRow_) {
        reportDbError(QStringLiteral("Die Tabelle Buchhaltung ist leer."));
        return;
    }
    showRow(*shownRow_);
    // The snapshot is taken after `showRow`, so inputs the user leaves alone compare equal to it
    // at "OK".
    shownInputs_ = boundInputs();
}

bool TBH_Einstellungen::fillLists()
{
    platform::db::Connection& connection = session_.UniDBConnection1();
    try {
        // The same cash-category accounts feed both the bank page and the ESR page.
        const std::vector<TKontoInfo> bankAccounts = accountsOfCategory(connection, books::category::kCash);
        Bankdaten.reset(bankAccounts);
        Esr.reset(bankAccounts);
        Konten.reset(connection, session_.ContoCollection().get(), session_.State());
        return true;
    } catch (const platform::db::DbError& error) {
        reportDbError(platform::db::describeDbError(error));
        return false;
    }
}

void TBH_Einstellungen::showRow(const books::BuchhaltungRow& row)
{
    eFirma = row.Firma;
    eBezeichnung = row.Bezeichnung;
    eStrasse = row.Strasse;
    ePLZ = row.PLZ;
    eOrt = row.Ort;
    eSteuernummer = row.Steuernummer;
    eRef_Nr = row.Ref_Nr;
    eVon = row.Von;
    eBis = row.Bis;
    eBasisWaehrung = row.BasisWaehrung;
    eZweitWaehrung = fromStored(row.ZweitWaehrung);
    eSperre = fromStored(row.SperrDatum);
    rgVersteuerung = row.SollVersteuerung;
    // Any stored value other than 1 shows as "Effektiv".
    rgMethode = row.UStFrei == 1 ? 1 : 0;
    for (std::size_t level = 0; level < ceMahnkosten.size(); ++level)
        ceMahnkosten[level].setValue(row.Mahnkosten[level]);
    eMahnTage2 = QString::number(row.MahnTage2);
    eVerzugszins = platform::formatRate(row.Verzugszins);
}

TBH_Einstellungen::BoundInputs TBH_Einstellungen::boundInputs() const
{
    // Only inputs that are written back are listed; period, currencies and lock date are shown
    // only and are left out.
    return {{eFirma, eBezeichnung, eStrasse, ePLZ, eOrt, eSteuernummer, eRef_Nr, eMahnTage2, eVerzugszins}, fees()};
}

std::array<platform::Money, 6> TBH_Einstellungen::fees() const
{
    std::array<platform::Money, 6> fees;
    for (std::size_t level = 0; level < fees.size(); ++level)
        fees[level] = ceMahnkosten[level].Value();
    return fees;
}

bool TBH_Einstellungen::bSaveAllClick()
{
    if (!shownRow_)
        return true;
    // When none of these inputs changed, their columns are copied unchanged from the row read and
    // the texts are not parsed back.
    const bool boundChanged = boundInputs() != shownInputs_;
    books::BuchhaltungRow row = *shownRow_;
    if (!editedRow(row, boundChanged))
        return false;
    const bool methodChanged = row.UStFrei != shownRow_->UStFrei;
    platform::db::Connection& connection = session_.UniDBConnection1();
    // Built even when the method is unchanged; it is used here only to work out the confirmation
    // question.
    const VatMethodChange methodChange(connection, session_.State(), row.UStFrei == 1);
    if (methodChanged && !methodChangeConfirmed(methodChange, row.UStFrei == 1))
        return false;
    try {
        // The method and the accounts' figures change together or not at all.
        platform::db::TransactionGuard transaction(connection);
        // Only columns that differ from the row read are written.
        writeChangedSettings(connection, *shownRow_, row);
        if (methodChanged)
            VatMethodChange(connection, session_.State(), row.UStFrei == 1).apply();
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        reportDbError(platform::db::describeDbError(error));
        return false;
    }
    // The state is updated only after the commit, so a database error leaves the state as it was.
    applyToState(row, boundChanged);
    if (methodChanged)
        applyVatMethod(row.UStFrei == 1);
    // Typed letter texts reach the state only once the store succeeded; a refused input keeps them
    // in the page.
    Texte.saveAll();
    // The stored row becomes the new baseline, so a second "OK" without edits writes no columns.
    shownRow_ = row;
    shownInputs_ = boundInputs();
    return true;
}

// A year with bookings changes its method only when the bookkeeper says so after being told what
// changes; "Nein" puts the choice back and stores nothing.
bool TBH_Einstellungen::methodChangeConfirmed(const VatMethodChange& change, bool toSaldo)
{
    QString question;
    try {
        // Finding the effects reads the database; if that fails, the change is refused.
        question = VatMethodChange::question(change.effects(), toSaldo);
    } catch (const platform::db::DbError& error) {
        reportDbError(platform::db::describeDbError(error));
        return false;
    }
    // An empty question means the year has no bookings, and the change needs no confirmation.
    if (question.isEmpty() || session_.prompts().question(question))
        return true;
    // "Nein" puts the radio group back to the stored method, so the next "OK" does not ask again.
    rgMethode = shownRow_->UStFrei == 1 ? 1 : 0;
    return false;
}

// The row with the dialog's inputs; false (with the message) when a number cannot be read.
bool TBH_Einstellungen::editedRow(books::BuchhaltungRow& row, bool boundChanged) const
{
    // An unreadable fee counts as 0 and may look unchanged, so it is refused before anything else.
    for (const platform::AmountEdit& fee : ceMahnkosten) {
        if (!fee.isValid()) {
            // Returns on the first unreadable fee, showing one message.
            session_.prompts().message(platform::AmountEdit::InvalidMessage, platform::MessageKind::Error);
            return false;
        }
    }
    // Integer and rate are parsed only when a bound input changed, so a text left as shown is
    // never parsed back.
    if (boundChanged) {
        const auto mahnTage2 = platform::parseInteger(eMahnTage2);
        if (!mahnTage2) {
            session_.prompts().message(platform::integerErrorMessage(MahnTage2Caption), platform::MessageKind::Error);
            return false;
        }
        const auto verzugszins = platform::parseRate(eVerzugszins);
        if (!verzugszins) {
            session_.prompts().message(platform::rateErrorMessage(VerzugszinsCaption), platform::MessageKind::Error);
            return false;
        }
        row.Firma = eFirma;
        row.Bezeichnung = eBezeichnung;
        row.Strasse = eStrasse;
        row.PLZ = ePLZ;
        row.Ort = eOrt;
        row.Steuernummer = eSteuernummer;
        row.Ref_Nr = eRef_Nr;
        row.Mahnkosten = fees();
        row.MahnTage2 = *mahnTage2;
        row.Verzugszins = *verzugszins;
    }
    // The account pages write their changed choices into the row.
    Konten.writeChanged(row);
    row.Big = cLetters ? 1 : 0;
    row.BigDlg = cDlgLetters ? 1 : 0;
    row.AutoBelegNr = cAutoBelegNr ? 1 : 0;
    row.Enter = cEnter ? 1 : 0;
    row.A = rgBilanzEbenen;
    // Any radio index other than 1 is stored as 0 ("Effektiv").
    row.UStFrei = rgMethode == 1 ? 1 : 0;
    return true;
}

// The method reaches the state, the main window's VAT entries and the accounts' figures in the
// collection at once, so the next return is of the new form.
void TBH_Einstellungen::applyVatMethod(bool ustFrei)
{
    books::BookkeepingState& state = session_.State();
    // The state changes first, because `vatShown` and the main window both read the method from
    // it.
    state.UStFrei = ustFrei;
    eMwSt = vatShown(state);
    session_.Form1().applyOpenedState(state);
    // Reloads the account collection so it carries the figures `apply` just stored.
    session_.ContoLoader().LoadInCS();
}

// The settings that take effect at once; company data wait for the next opening.
void TBH_Einstellungen::applyToState(const books::BuchhaltungRow& row, bool boundChanged)
{
    books::BookkeepingState& state = session_.State();
    if (boundChanged) {
        // Fee level `i` goes to `MahnungsText[i]`; both arrays hold six levels.
        for (std::size_t level = 0; level < state.MahnungsText.size(); ++level)
            state.MahnungsText[level].Mahnkosten = row.Mahnkosten[level];
        state.GlobVerzugsZins = row.Verzugszins;
        state.Glob2Mahntage = row.MahnTage2;
    }
    Konten.applyChanged(state);
    state.A = rgBilanzEbenen;
    state.AutoBelegNr = cAutoBelegNr;
    state.TabEnter = cEnter;
    state.Big = cLetters;
    state.BigDlg = cDlgLetters;
}

void TBH_Einstellungen::FormClose()
{
    // An empty code means none was chosen; nothing is written when the settings row was never read
    // either.
    const QString& code = Esr.chosenCode();
    if (code.isEmpty() || !shownRow_)
        return;
    // Only `ESR_Code` differs from the row read, so only that column is written; this write runs
    // outside a transaction.
    books::BuchhaltungRow row = *shownRow_;
    row.ESR_Code = code;
    try {
        writeChangedSettings(session_.UniDBConnection1(), *shownRow_, row);
        // Updating the baseline keeps a later "OK" from writing the code a second time.
        shownRow_ = row;
    } catch (const platform::db::DbError& error) {
        reportDbError(platform::db::describeDbError(error));
    }
}

void TBH_Einstellungen::reportDbError(const QString& message)
{
    session_.prompts().message(books::messages::dbErrorWith(message), platform::MessageKind::Error);
}

}  // namespace app
