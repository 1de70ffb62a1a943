/*
 * Backs the "Neue Buchhaltung" dialog with its inputs, its enable flags and the labels of the
 * chosen chart's default accounts. FormShow resets everything and fills the chart picker, and
 * choosing a chart refreshes the account labels from the database. cxButton3Click checks the
 * inputs in a fixed order: required fields, then both dates, then the order of the period. It then
 * re-reads the chart defaults, builds the settings row, adds the default dunning texts, inserts
 * the row and loads the session state from it. Every database failure ends in an error message,
 * and the dialog stays open.
 */
#include "app/create/TNewBH.h"

#include "app/Session.h"
#include "books/SettingsRowReader.h"
#include "books/Messages.h"
#include "books/datamodule/BuchhaltungRow.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/DateText.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

#include <tuple>

namespace app {
namespace {

using platform::NoneMarker::orNone;


// Example: an account with Nr 1100 and name "Debitoren" gives "1100 Debitoren".
QString accountText(const AccountPair& account)
{
    return QString::number(account.Nr) + QLatin1Char(' ') + account.Name;
}

// A text made only of spaces counts as blank.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

// Choosing a chart in the picker runs cbKontenPlanPropertiesClick, so the account labels follow
// the choice.
TNewBH::TNewBH(Session& session)
    : session_(session)
{
    cbKontenPlan.onChange([this] { cbKontenPlanPropertiesClick(); });
}

// ExitDlg starts true, so a dialog closed without storing counts as cancelled. If reading the
// charts fails, the message is shown and the rest of the reset is skipped, so the picker stays
// empty.
void TNewBH::FormShow()
{
    ExitDlg = true;
    cbKontenPlan.clear();
    try {
        std::vector<platform::Picker<ChartEntry>::Item> charts;
        // Each offered chart is listed under its Bezeichnung and carries the whole entry for later
        // use.
        for (ChartEntry& entry : readOfferedCharts(session_.UniDBConnection1()))
            charts.push_back({entry.Bezeichnung, std::move(entry)});
        cbKontenPlan.addItems(std::move(charts));
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    cbKontenPlanEnabled = true;
    for (QString* input : {&eFirma, &eBezeichnung, &eStrasse, &ePLZ, &eOrt, &eUSt, &eRef, &cxDateEdit1,
                           &cxDateEdit2, &cbBasisWaehrung, &cbZweitWaehrung})
        input->clear();
    cFW = false;
    // The VAT choices too: a new bookkeeping does not inherit the method of the one created before.
    cxRadioGroup1 = SollIstVersteuerung::Vereinbart;
    cxRadioGroup2 = VersteuerungsMethode::Effektiv;
    // Run by hand so the labels and the second-currency flag match the picker's state after the
    // reset.
    cbKontenPlanPropertiesClick();
}

void TNewBH::cbKontenPlanPropertiesClick()
{
    // Every chart change disables the second currency; only cFWClick sets the flag from cFW again.
    cbZweitWaehrungEnabled = false;
    for (QString* label : {&lDebitoren, &lKreditoren, &lErhalteneSkonti, &lGewaehrteSkonti})
        label->clear();
    const ChartEntry* chart = cbKontenPlan.current();
    // With no chart chosen, the labels stay empty.
    if (!chart)
        return;
    try {
        const auto defaults = readChartDefaults(session_.UniDBConnection1(), chart->Object.KontenPlan_ID);
        // A chart without a defaults row leaves the labels empty and shows no message.
        if (!defaults)
            return;
        lDebitoren = accountText(defaults->Debitor);
        lKreditoren = accountText(defaults->Kreditor);
        lErhalteneSkonti = accountText(defaults->ErhalteneSkonti);
        lGewaehrteSkonti = accountText(defaults->GewaehrteSkonti);
    } catch (const platform::db::DbError& error) {
        // After a database error the labels stay cleared.
        session_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void TNewBH::cFWClick()
{
    cbZweitWaehrungEnabled = cFW;
}

QString TNewBH::dateMessage(const QString& caption, const QString& text)
{
    // Example: caption "Buchungsbeginn" and text " abc " give a message quoting "abc", because the
    // text is trimmed.
    return QStringLiteral("%1: \"%2\" ist kein gültiges Datum. Bitte geben Sie das Datum als TT.MM.JJJJ ein!")
        .arg(caption, text.trimmed());
}

bool TNewBH::cxButton3Click()
{
    // Each failed check shows exactly one message and returns false, so the dialog stays open and
    // ExitDlg stays true.
    if (!inputsComplete()) {
        session_.prompts().message(IncompleteMessage, platform::MessageKind::Warning);
        return false;
    }
    const std::optional<Period> period = readPeriod();
    if (!period)
        return false;
    // Equal begin and end dates pass; only an end before the begin is refused.
    if (period->end < period->begin) {
        session_.prompts().message(PeriodMessage, platform::MessageKind::Warning);
        return false;
    }
    try {
        // inputsComplete has already checked that a chart is chosen, so current() is not null
        // here.
        storeSettings(*cbKontenPlan.current(), *period);
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    ExitDlg = false;
    return true;
}

// Company, designation, chart, both dates and the base currency, in this order.
bool TNewBH::inputsComplete() const
{
    // The picker's pointer counts as filled when it is not null. The checks stop at the first
    // missing input.
    return !isBlank(eFirma) && !isBlank(eBezeichnung) && cbKontenPlan.current() && !isBlank(cxDateEdit1)
        && !isBlank(cxDateEdit2) && !isBlank(cbBasisWaehrung);
}

std::optional<TNewBH::Period> TNewBH::readPeriod() const
{
    Period period;
    // Begin is read before end, and the first date that cannot be read stops the loop with its own
    // message. The tuples hold pointers, so a successful parse writes straight into period.
    for (const auto& [caption, text, date] : {std::tuple{QStringLiteral("Buchungsbeginn"), &cxDateEdit1, &period.begin},
                                              std::tuple{QStringLiteral("Buchungsende"), &cxDateEdit2, &period.end}}) {
        const std::optional<QDate> read = platform::DateText::parseTyped(*text);
        if (!read) {
            session_.prompts().message(dateMessage(caption, *text), platform::MessageKind::Warning);
            return std::nullopt;
        }
        *date = *read;
    }
    return period;
}

// The defaults are read again rather than taken from the labels, so the row uses what the database
// holds at the time of storing. A chart missing from KontenPlan is thrown as a DbError, so
// cxButton3Click reports it like any other database failure.
void TNewBH::storeSettings(const ChartEntry& chart, const Period& period)
{
    platform::db::Connection& connection = session_.UniDBConnection1();
    const auto defaults = readChartDefaults(connection, chart.Object.KontenPlan_ID);
    if (!defaults) {
        throw platform::db::DbError(
            QStringLiteral("Die Tabelle KontenPlan enthält den Kontenplan %1 nicht.").arg(chart.Object.KontenPlan_ID));
    }
    books::BuchhaltungRow row = settingsRow(chart, *defaults, period);
    const std::array<QString, 3> dunningTexts = readDefaultDunningTexts(connection);
    // Levels beyond the three default texts get an empty text. For example, if Mahnstufe had four
    // entries, the fourth would be empty.
    for (std::size_t level = 0; level < row.Mahnstufe.size(); ++level)
        row.Mahnstufe[level] = level < dunningTexts.size() ? dunningTexts[level] : QString();
    // The row is inserted before the state is loaded. If the insert throws, the state keeps its
    // earlier values.
    session_.DataModule1().insertBuchhaltung(row);
    // Every value of the state comes from the new row, so nothing of a bookkeeping closed
    // earlier in this run survives.
    books::readSettingsRow(row, session_.State());
}

// Builds the row from the inputs and the chart defaults; every other field gets a fixed starting
// value.
books::BuchhaltungRow TNewBH::settingsRow(const ChartEntry& chart, const ChartDefaults& defaults,
                                          const Period& period) const
{
    books::BuchhaltungRow row;
    row.Firma = eFirma;
    row.Bezeichnung = eBezeichnung;
    row.Strasse = eStrasse;
    row.PLZ = ePLZ;
    row.Ort = eOrt;
    row.Steuernummer = eUSt;
    row.Ref_Nr = eRef;
    row.BH_Typ = chart.Bezeichnung;
    row.KontenPlan_ID = chart.Object.KontenPlan_ID;
    row.Von = platform::DateText::format(period.begin);
    row.Bis = platform::DateText::format(period.end);
    row.BasisWaehrung = cbBasisWaehrung;
    // An empty second currency is stored as the none marker, not as an empty text.
    row.ZweitWaehrung = orNone(cbZweitWaehrung);
    // Vereinbart is stored as 1 and Vereinnahmt as 0.
    row.SollVersteuerung = cxRadioGroup1 == SollIstVersteuerung::Vereinbart ? 1 : 0;
    row.KPandFW = cFW ? 1 : 0;
    // Effektiv is stored as 0; SaldoPauschal and MwStFrei are both stored as 1.
    row.UStFrei = cxRadioGroup2 == VersteuerungsMethode::Effektiv ? 0 : 1;
    row.DebitorKonto_Nr = defaults.Debitor.Nr;
    row.DebitorKonto = defaults.Debitor.Name;
    row.KreditorKonto_Nr = defaults.Kreditor.Nr;
    row.KreditorKonto = defaults.Kreditor.Name;
    row.GewaehrteSkonti_Nr = defaults.GewaehrteSkonti.Nr;
    row.GewaehrteSkonti = defaults.GewaehrteSkonti.Name;
    row.ErhalteneSkonti_Nr = defaults.ErhalteneSkonti.Nr;
    row.ErhalteneSkonti = defaults.ErhalteneSkonti.Name;
    row.UStIstVKonto_Nr = defaults.UStIstVKonto_Nr;
    row.UStIstVKonto = defaults.UStIstVKonto;
    row.ErtragIstVKonto_Nr = defaults.ErtragIstVKonto_Nr;
    row.ErtragIstVKonto = defaults.ErtragIstVKonto;
    row.KGewinnKonto_Nr = defaults.KGewinn.Nr;
    // Profit and loss account names may be empty in the defaults; empty names are stored as the
    // none marker.
    row.KGewinnKonto = orNone(defaults.KGewinn.Name);
    row.KVerlustKonto_Nr = defaults.KVerlust.Nr;
    row.KVerlustKonto = orNone(defaults.KVerlust.Name);
    row.SperrDatum = platform::NoneMarker::kText;
    row.Status = QStringLiteral("Current");
    row.Mahnkosten.fill(platform::Money());
    row.MahnTage2 = 15;
    row.Verzugszins = 0.0;
    row.RechnungsText = QString();
    row.EMail = QString();
    row.ERFilterTitle = platform::NoneMarker::kText;
    row.MwStTitle = platform::NoneMarker::kText;
    row.Datum_Eroeff = platform::NoneMarker::kText;
    row.DiffBetrag = platform::Money();
    row.A = 0;
    row.B = 0;
    row.L_Abrech_Nr = 0;
    row.Rechnungs_Nr = 0;
    row.ChangedContoStart = 0;
    row.AutoBelegNr = 1;
    row.Enter = 1;
    row.StapelInB = 1;
    return row;
}

}  // namespace app
