/*
 * Drives the asset entry dialog through three states. In browsing, a picked asset and its schedule
 * are shown read-only. In drafting, opened by New, the inputs and method are edited and Calc
 * builds grid_ from LinearSchedule or from the rates entered in rates_. In disposal, Abgang asks
 * TAbschreibungV for the sale figures and rewrites the schedule. AktID holds the key of the shown
 * or drafted asset and current_ the asset as read, while the *_Enabled and *_ReadOnly fields tell
 * the widgets what to allow. Save writes the asset and its rows in one transaction.
 */
#include "accounts/assets/TAnlagenErfassung.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/generators/Generators.h"

#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace accounts {

using platform::Money;

namespace {

const QString kEingabeUnvollstaendig = QStringLiteral("Bitte Eingabe-Felder vervollständigen!");
const QString kMethodeFehlt = QStringLiteral("Bitte wählen Sie eine Abschreibungsmethode!");
const QString kUngleich100 = QStringLiteral("Gesamtprozent ist ungleich 100!");
const QString kDatumUndDauerZuerst = QStringLiteral("Bitte geben Sie zuerst Anschaffungsdatum und Nutzungsdauer ein!");
const QString kProzentsaetzeEingeben =
    QStringLiteral("Bitte geben Sie die jeweiligen Prozentsätze für die jährlichen Abschreibungen ein");
const QString kKeinKonto = QStringLiteral("Bitte wählen Sie ein vorhandenes Konto!");
const QString kNichtGespeichert = QStringLiteral("Neue Anlage mit Abschreibungen wurde nicht gespeichert!");
const QString kKeinSatz = QStringLiteral("Bitte wählen Sie einen Satz aus!");
const QString kVerkaufsdatumFehlt = QStringLiteral("Wählen Sie bitte das Verkaufsdatum!");
const QString kGebuchtStornieren = QStringLiteral(
    "Bitte Abschreibungsbuchung für aktuelles Jahr (Verkaufsjahr)und bereits gebuchte darauf folgende Jahre stornieren!");
const QString kJahrStimmtNicht = QStringLiteral("Jahr in Liste stimmt nicht mit Jahr des Verkaufsdatums überein!");
const QString kUeberBuchwert =
    QStringLiteral("Die Abschreibung darf den Buchwert am Jahresanfang nicht übersteigen!");

constexpr int kLaengsteNutzungsdauer = 50;

}  // namespace

TAnlagenErfassung::TAnlagenErfassung(books::Context& context)
    : AbschreibungV(context.prompts())
    , context_(context)
    , statements_(context.UniDBConnection1())
{
    // Item i holds i + 1 years, which showAnlage relies on when it picks index Nutzungsdauer − 1.
    std::vector<platform::Picker<int>::Item> jahre;
    for (int n = 1; n <= kLaengsteNutzungsdauer; ++n)
        jahre.push_back({QString::number(n), n});
    cbNutzungsdauer.addItems(std::move(jahre));
}

void TAnlagenErfassung::FormShow()
{
    // Each showing starts in browsing state with no draft: only New and the asset picker are
    // enabled, and the inputs are locked.
    bCalc_Enabled = bSave_Enabled = bUndo_Enabled = bAbgang_Enabled = dVerkauf_Enabled = false;
    bNew_Enabled = cbAnlage_Enabled = true;
    Abschreibung_rgEvent = false;
    CBChangeEvent = false;
    discardDraft();
    clearInputs();
    rgAbschreibungsmethode = Abschreibungsmethode::Linear;
    inputsReadOnly = datesReadOnly = cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = true;
    cbAnlage.clear();
    cbAnlagenKonto.clear();
    cbAfaKonto.clear();
    // The pickers are refilled from the database on each showing, so assets and accounts added
    // elsewhere appear.
    fillAnlagen();
    std::vector<platform::Picker<TAnlageKonto>::Item> anlageKonten;
    for (const KontoChoice& konto : statements_.QryAnlageKontos())
        anlageKonten.push_back({QString::number(konto.Konto_Nr) + QLatin1Char(' ') + konto.Name, {konto.Konto_Nr}});
    cbAnlagenKonto.addItems(std::move(anlageKonten));
    std::vector<platform::Picker<TAbschreibungsKonto>::Item> afaKonten;
    for (const KontoChoice& konto : statements_.QryAbschreibungsKontos())
        afaKonten.push_back({QString::number(konto.Konto_Nr) + QLatin1Char(' ') + konto.Name, {konto.Konto_Nr}});
    cbAfaKonto.addItems(std::move(afaKonten));
}

void TAnlagenErfassung::fillAnlagen()
{
    std::vector<platform::Picker<TAnlageID>::Item> items;
    for (const AnlageRow& anlage : statements_.AnlageObjekte())
        items.push_back({anlage.text(), {anlage.Anlage_ID}});
    cbAnlage.clear();
    cbAnlage.addItems(std::move(items));
}

void TAnlagenErfassung::clearInputs()
{
    cbAnlagenKonto.setItemIndex(-1);
    cbAfaKonto.setItemIndex(-1);
    eBezeichnung.Text = QString();
    eNr.Text = QString();
    eStandort.Text = QString();
    ceWert.setValue(Money());
    dAnschaffungsDatum = QDate();
    cbNutzungsdauer.setItemIndex(-1);
    cAfAMonatsGenauA = false;
    dVerkauf = QDate();
    eAnlage_ID = 0;
}

void TAnlagenErfassung::discardDraft()
{
    drafting_ = false;
    grid_.clear();
    rates_.clear();
    // With no focused row, bAbgangClick refuses until a schedule row is picked.
    focusedRow = -1;
    prozentEditable = false;
    current_.reset();
}

void TAnlagenErfassung::cbAnlagePropertiesEditValueChanged()
{
    const TAnlageID* chosen = cbAnlage.current();
    // With nothing picked, only the sale controls are turned off; the shown inputs stay.
    if (!chosen) {
        bAbgang_Enabled = dVerkauf_Enabled = false;
        return;
    }
    bCalc_Enabled = false;
    CBChangeEvent = false;
    discardDraft();
    const auto anlage = statements_.Anlage(chosen->Anlage_ID);
    // An asset that isn't found leaves the draft discarded and nothing newly shown.
    if (!anlage)
        return;
    AktID = anlage->Anlage_ID;
    showAnlage(*anlage);
    // A sold asset can't be disposed of again.
    bAbgang_Enabled = dVerkauf_Enabled = !anlage->Sold;
    grid_ = statements_.Abschreibungen(AktID);
    inputsReadOnly = datesReadOnly = cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = true;
    prozentEditable = false;
}

void TAnlagenErfassung::showAnlage(const AnlageRow& anlage)
{
    current_ = anlage;
    // Gives -1 when the account is no longer among the listed choices, which leaves that picker
    // without a choice.
    const auto kontoIndex = [](const auto& picker, int kontoNr) {
        for (int i = 0; i < picker.count(); ++i)
            if (picker.item(i).object.Konto_Nr == kontoNr)
                return i;
        return -1;
    };
    cbAnlagenKonto.setItemIndex(kontoIndex(cbAnlagenKonto, anlage.Anlage_Konto_Nr));
    cbAfaKonto.setItemIndex(kontoIndex(cbAfaKonto, anlage.AfA_Konto_Nr));
    eBezeichnung.Text = anlage.Bezeichnung;
    eNr.Text = anlage.Nr;
    eStandort.Text = anlage.Standort;
    ceWert.setValue(anlage.Wert);
    dAnschaffungsDatum = anlage.AnschaffungsDatum;
    cbNutzungsdauer.setItemIndex(anlage.Nutzungsdauer - 1);
    cAfAMonatsGenauA = anlage.AfaMonatsgenauAJahr;
    rgAbschreibungsmethode = anlage.Methode;
    eAnlage_ID = anlage.Anlage_ID;
}

bool TAnlagenErfassung::checkKonto(bool chosen)
{
    // Warns only while CBChangeEvent is on during a new draft; otherwise any choice, or none,
    // passes.
    if (!CBChangeEvent || chosen)
        return true;
    context_.prompts().message(kKeinKonto, platform::MessageKind::Warning);
    return false;
}

bool TAnlagenErfassung::cbAnlagenKontoPropertiesEditValueChanged()
{
    return checkKonto(cbAnlagenKonto.current() != nullptr);
}

bool TAnlagenErfassung::cbAfaKontoPropertiesEditValueChanged()
{
    return checkKonto(cbAfaKonto.current() != nullptr);
}

void TAnlagenErfassung::bNewClick()
{
    cbAnlage.setItemIndex(-1);
    bCalc_Enabled = true;
    bSave_Enabled = bAbgang_Enabled = dVerkauf_Enabled = false;
    // CBChangeEvent stays off while the draft and inputs are cleared and is turned on only at the
    // end, so the account check can't warn about the emptied pickers.
    CBChangeEvent = false;
    discardDraft();
    clearInputs();
    inputsReadOnly = datesReadOnly = cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = false;
    Abschreibung_rgEvent = false;
    // No key yet: it is drawn when a method switch or Calc builds the rows.
    AktID = 0;
    drafting_ = true;
    CBChangeEvent = true;
}

std::vector<AbschreibungRow> TAnlagenErfassung::keyed(const std::vector<ScheduleRow>& rows)
{
    std::vector<AbschreibungRow> result;
    // Each row gets a fresh key from the AbschreibungNr generator and the current AktID, so AktID
    // has to be drawn first; the sale amount is zero and the row is unbooked.
    for (const ScheduleRow& values : rows)
        result.push_back({books::GetNextID(context_.UniDBConnection1(), books::Generator::AbschreibungNr), AktID, values,
                          Money(), false});
    return result;
}

void TAnlagenErfassung::rgAbschreibungsMethodePropertiesChange()
{
    // Only a draft reacts; a shown asset's method is left as it is.
    if (!drafting_)
        return;
    // A schedule made under the other method is given up.
    grid_.clear();
    rates_.clear();
    bSave_Enabled = false;
    bCalc_Enabled = true;
    if (rgAbschreibungsmethode == Abschreibungsmethode::Prozentual) {
        if (!dAnschaffungsDatum.isValid() || !cbNutzungsdauer.current()) {
            context_.prompts().message(kDatumUndDauerZuerst, platform::MessageKind::Warning);
            // Falls back to Linear, since the empty rows are built from the purchase year and the
            // number of years.
            rgAbschreibungsmethode = Abschreibungsmethode::Linear;
            return;
        }
        // Month-exact is set and locked, and so are the date, duration and method, because the
        // rows below are built from them: bought in 2015 with 3 years gives rows 2015, 2016 and
        // 2017, each with a zero rate.
        cAfAMonatsGenauA = true;
        cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = datesReadOnly = true;
        Abschreibung_rgEvent = true;
        const int jahr = dAnschaffungsDatum.year();
        const int n = *cbNutzungsdauer.current();
        // Each switch to percentage draws a new asset key and new row keys; bCalcClick keeps them
        // for this method.
        AktID = books::GetNextID(context_.UniDBConnection1(), books::Generator::AnlageObjektNr);
        std::vector<ScheduleRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({jahr + i, Money(), 0.0, Money(), Money()});
        grid_ = keyed(rows);
        rates_.assign(static_cast<std::size_t>(n), Percent());
        prozentEditable = true;
        context_.prompts().message(kProzentsaetzeEingeben);
        return;
    }
    // Back on Linear, the date and the month-exact choice are unlocked and rates can't be entered.
    cAfAMonatsGenauA_ReadOnly = datesReadOnly = false;
    Abschreibung_rgEvent = false;
    prozentEditable = false;
}

bool TAnlagenErfassung::setProzent(int row, const QString& text)
{
    // Refused when rates are locked, when the row is outside the draft, or when the text isn't a
    // valid percentage.
    if (!prozentEditable || row < 0 || row >= static_cast<int>(rates_.size()))
        return false;
    const auto rate = Percent::parse(text);
    if (!rate)
        return false;
    // The exact rate feeds the sum check and the schedule; the grid row gets its double form.
    rates_[static_cast<std::size_t>(row)] = *rate;
    grid_[static_cast<std::size_t>(row)].values.Abschreibung = rate->toDouble();
    return true;
}

bool TAnlagenErfassung::inputsComplete() const
{
    // Nr and Standort may be empty; the value must be valid and nonzero, and a negative value
    // passes.
    return cbAnlagenKonto.current() && cbAfaKonto.current() && !eBezeichnung.Text().trimmed().isEmpty() &&
           dAnschaffungsDatum.isValid() && cbNutzungsdauer.current() && ceWert.isValid() &&
           !ceWert.Value().isZero();
}

void TAnlagenErfassung::refuseCalc(const QString& message)
{
    context_.prompts().message(message, platform::MessageKind::Warning);
    // Calc is enabled again so that corrected inputs can be computed.
    bCalc_Enabled = true;
    bUndo_Enabled = bSave_Enabled = false;
}

void TAnlagenErfassung::bCalcClick()
{
    // Calc locks New and the asset picker; Save and Undo turn them back on.
    bCalc_Enabled = bNew_Enabled = false;
    bUndo_Enabled = true;
    cbAnlage_Enabled = false;
    if (!inputsComplete())
        return refuseCalc(kEingabeUnvollstaendig);
    // The method choice is optional, and with none set Calc is refused.
    if (!rgAbschreibungsmethode)
        return refuseCalc(kMethodeFehlt);
    const Money wert = ceWert.Value().roundedToCents();
    if (*rgAbschreibungsmethode == Abschreibungsmethode::Linear) {
        // Each linear Calc draws a new asset key and new row keys, so a repeated Calc never reuses
        // the keys of the previous result.
        AktID = books::GetNextID(context_.UniDBConnection1(), books::Generator::AnlageObjektNr);
        grid_ = keyed(LinearSchedule({wert, dAnschaffungsDatum, *cbNutzungsdauer.current(), cAfAMonatsGenauA}));
    } else {
        // Exact decimal sum: 33.3, 33.3 and 33.4 pass; 33.3 three times doesn't.
        if (!AddsUpToHundred(rates_)) {
            bCalc_Enabled = true;
            context_.prompts().message(kUngleich100, platform::MessageKind::Warning);
            return;
        }
        const auto rows = PercentageSchedule(wert, dAnschaffungsDatum.year(), rates_);
        // PercentageSchedule gives one row per rate and rates_ has one rate per grid row, so the
        // values are copied into the rows already keyed.
        for (std::size_t i = 0; i < rows.size(); ++i)
            grid_[i].values = rows[i];
        // The rates are locked once the schedule is computed.
        prozentEditable = false;
    }
    bSave_Enabled = true;
}

AnlageRow TAnlagenErfassung::draftAnlage() const
{
    AnlageRow anlage;
    anlage.Anlage_ID = AktID;
    anlage.Nr = eNr.Text();
    anlage.Bezeichnung = eBezeichnung.Text();
    // The pickers are set here: Save is enabled only after Calc passed inputsComplete.
    anlage.Anlage_Konto_Nr = cbAnlagenKonto.current()->Konto_Nr;
    anlage.AfA_Konto_Nr = cbAfaKonto.current()->Konto_Nr;
    anlage.Standort = eStandort.Text();
    anlage.Wert = ceWert.Value().roundedToCents();
    anlage.AnschaffungsDatum = dAnschaffungsDatum;
    anlage.Nutzungsdauer = *cbNutzungsdauer.current();
    anlage.AfaMonatsgenauAJahr = cAfAMonatsGenauA;
    // Sold keeps its default of false for a new asset.
    anlage.Methode = rgAbschreibungsmethode.value_or(Abschreibungsmethode::Linear);
    return anlage;
}

void TAnlagenErfassung::bSaveClick()
{
    // Needs a computed draft: Save enabled, still drafting, and at least one row.
    if (!bSave_Enabled || !drafting_ || grid_.empty())
        return;
    const AnlageRow anlage = draftAnlage();
    try {
        // The asset and its rows go in one transaction, so a failure writes none of them and keeps
        // the draft for another try.
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        statements_.insertAnlage(anlage);
        for (const AbschreibungRow& row : grid_)
            statements_.insertAbschreibung(row);
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    bNew_Enabled = cbAnlage_Enabled = true;
    bCalc_Enabled = bUndo_Enabled = bSave_Enabled = false;
    CBChangeEvent = false;
    inputsReadOnly = datesReadOnly = cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = true;
    prozentEditable = false;
    eAnlage_ID = AktID;
    drafting_ = false;
    Abschreibung_rgEvent = false;
    // The new asset is added to the picker without reading the list again, and nothing is picked.
    cbAnlage.addItems({{anlage.text(), {anlage.Anlage_ID}}});
    cbAnlage.setItemIndex(-1);
}

void TAnlagenErfassung::bUndoClick()
{
    bNew_Enabled = cbAnlage_Enabled = true;
    bCalc_Enabled = bSave_Enabled = bUndo_Enabled = false;
    discardDraft();
    clearInputs();
    Abschreibung_rgEvent = false;
    rgAbschreibungsmethode = Abschreibungsmethode::Linear;
    inputsReadOnly = datesReadOnly = cAfAMonatsGenauA_ReadOnly = rgAbschreibungsmethode_ReadOnly = true;
    // Only the dialog state is reset; the draft never reached the database.
    context_.prompts().message(kNichtGespeichert);
}

void TAnlagenErfassung::FormClose()
{
    // The draft and the picks are dropped; the other inputs keep their values until the next
    // FormShow clears them.
    discardDraft();
    cbAnlage.setItemIndex(-1);
    cbAnlagenKonto.setItemIndex(-1);
    cbAfaKonto.setItemIndex(-1);
    CBChangeEvent = false;
}

void TAnlagenErfassung::bAbgangClick()
{
    platform::Prompts& prompts = context_.prompts();
    // Needs a shown asset and a schedule row focused in its grid.
    if (!current_ || focusedRow < 0 || focusedRow >= static_cast<int>(grid_.size())) {
        prompts.message(kKeinSatz, platform::MessageKind::Warning);
        return;
    }
    if (!dVerkauf.isValid()) {
        prompts.message(kVerkaufsdatumFehlt, platform::MessageKind::Warning);
        return;
    }
    const AbschreibungRow row = grid_[static_cast<std::size_t>(focusedRow)];
    // A booked row only warns; the sale still goes ahead.
    if (row.Gebucht)
        prompts.message(kGebuchtStornieren, platform::MessageKind::Warning);
    // The sale has to fall in the year of the chosen row.
    if (dVerkauf.year() != row.values.Jahr) {
        prompts.message(kJahrStimmtNicht, platform::MessageKind::Warning);
        return;
    }
    AbschreibungV.Verkaufsjahr = QString::number(row.values.Jahr);
    context_.dialogs().showModal(AbschreibungV);
    if (AbschreibungV.ExitDlg)
        return;
    // The depreciation may equal the start value but not exceed it.
    if (AbschreibungV.AbschreibungVerkaufsjahr > row.values.BuchwertAnfang) {
        prompts.message(kUeberBuchwert, platform::MessageKind::Warning);
        return;
    }
    disposeOf(row, AbschreibungV.AbschreibungVerkaufsjahr, AbschreibungV.Verkaufspreis);
}

void TAnlagenErfassung::disposeOf(const AbschreibungRow& row, Money abschreibung, Money verkaufspreis)
{
    // Rate in percent of the purchase value: 1000.00 of 10000.00 is 10.
    const double rate = abschreibung.toDouble() / current_->Wert.toDouble() * 100.0;
    // Sale price minus the book value left after the year's depreciation: start 4000.00,
    // depreciation 1000.00 and price 3500.00 give 500.00; a loss comes out negative.
    const Money ende = verkaufspreis - (row.values.BuchwertAnfang - abschreibung);
    bAbgang_Enabled = dVerkauf_Enabled = false;
    try {
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        // Later years are deleted, the sale year is rewritten and the asset is marked sold in one
        // transaction, so a failure changes none of them.
        statements_.QryDelAbschreibungenAbgang(row.Anlage_ID, row.values.Jahr);
        statements_.QryEditAbschreibungenAbgang(abschreibung, rate, verkaufspreis, ende, row.Anlage_ID,
                                                row.values.Jahr);
        statements_.markSold(row.Anlage_ID);
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        // The sale is offered again after a failed attempt.
        bAbgang_Enabled = dVerkauf_Enabled = true;
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    current_->Sold = true;
    // Reloaded to show the rewritten sale year without the deleted later rows; the focus is
    // cleared, since the old row index no longer applies.
    grid_ = statements_.Abschreibungen(row.Anlage_ID);
    focusedRow = -1;
}

}  // namespace accounts
