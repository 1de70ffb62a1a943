/*
 * Runs the account dialog. FormShow resets every field and control, then fills them either from
 * UpdateNodeData in change mode or from ProposedKategorie in insert mode, and loads the lookup
 * lists. The close-up handlers copy list choices into eKennzahl and eKategorie, and the index
 * methods map those values back to list rows. OKClick runs checked and, only when it passes,
 * copies the controls into KontoDlgResult and the other result fields through takeResults, then
 * asks to close. Cancelling, or closing without OK, sets KontoDlgClosed. The checks compare
 * against state_ and numberTaken.
 */
#include "accounts/TKontoSet.h"

#include "accounts/GroupDialog.h"
#include "books/BookkeepingState.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace accounts {

TKontoSet::TKontoSet(platform::Prompts& prompts, const books::BookkeepingState& state, AccountLookups& lookups,
                     QStringList currencyCodes)
    : cxComboBox1_Items(std::move(currencyCodes))
    , prompts_(prompts)
    , state_(state)
    , lookups_(lookups)
{
}

void TKontoSet::showCurrencyWhereOffered()
{
    // Rerun on each click of the VAT checkbox, so marking an account as a VAT account hides the
    // currency box.
    cxComboBox1_Visible = state_.KPandFW && assetsOrLiabilities() && !cxCheckBox1;
}

void TKontoSet::FormShow()
{
    // Everything is reset so that no input from an earlier showing survives; the mode-specific
    // filling below relies on these defaults.
    KontoDlgClosed = false;
    Ok_Clicked = false;
    closeRequested_ = false;
    MwStKonto_Checked = false;
    KontrollKontoChecked = false;
    KontoDlgResult = {};
    Kurs_Konto = QStringLiteral("e");
    lupMwStNr_Enabled = cxlupKennziffer_Enabled = cxlupKategorie_Enabled = false;
    cxCheckBox1 = cxCheckBox2 = false;
    lupMwStNr_Items.clear();
    lupMwStNr.clear();
    cxTextEdit1.clear();
    cxComboBox1.clear();
    cxCurrencyEdit1 = 0;
    eKennzahl = QStringLiteral("0");
    eKategorie = 0;

    rangeLabels_Visible = state_.Kontenplan_ID == books::ChartType::KmuSystem;
    const bool expenseOrRevenue = AktTreeViewID == 3 || AktTreeViewID == 4;
    cxCheckBox2_Visible = expenseOrRevenue;
    cxCheckBox1_Visible = !state_.UStFrei && assetsOrLiabilities();
    // Cost distribution reads the key of expense and revenue accounts only.
    cbKostenVerteilung_Visible = expenseOrRevenue;

    // An existing account's currency cannot be changed.
    cxComboBox1_Enabled = !UpdateFlag;
    if (UpdateFlag) {
        const TTreeNodeDataPointer& konto = UpdateNodeData;
        cxGroupBox1_Enabled = false;
        cxCurrencyEdit1 = konto.Nr;
        cxTextEdit1 = konto.Name;
        // A stored currency is shown only when FW_Konto is "Aktiv" or "Passiv".
        if (konto.FW_Konto == QLatin1String("Aktiv") || konto.FW_Konto == QLatin1String("Passiv"))
            cxComboBox1 = konto.Waehrung;
        eKategorie = konto.Kategorie;
        cxCheckBox2 = konto.EKostenStelle == 1;
        // "000" keeps the reset value "0" and an empty figure also shows as "0"; any other figure
        // is shown as stored.
        if (konto.Kennzahl != QLatin1String("000"))
            eKennzahl = konto.Kennzahl.isEmpty() ? QStringLiteral("0") : konto.Kennzahl;
        lupMwStNr = konto.MwSt_Code;
        cxCheckBox1 = konto.MwSt_Konto == QLatin1String("V") || konto.MwSt_Konto == QLatin1String("M");
    } else if (InsertFlag) {
        cxGroupBox1_Enabled = true;
        eKategorie = ProposedKategorie;
    }
    showCurrencyWhereOffered();

    cxlupKategorie_Enabled = true;
    cxlupKategorie_Items = lookups_.Kategorie();
    knownKennzahlen_ = lookups_.knownKennzahlen();
    // Without VAT codes (the saldo method) the account still needs the figure its turnover is
    // filed under, from the saldo return's list.
    cxlupKennziffer_Enabled = true;
    // VAT codes are offered only when the bookkeeping is not VAT-free. The box is enabled only for
    // accounts that are not VAT accounts and only when the chart lists codes.
    if (!state_.UStFrei) {
        lupMwStNr_Items = lookups_.vatCodes(state_.Kontenplan_ID);
        lupMwStNr_Enabled = !cxCheckBox1 && !lupMwStNr_Items.empty();
        cxlupKennziffer_Items = lookups_.KennziffernInfos();
    } else {
        cxlupKennziffer_Items = lookups_.KennziffernInfos2();
    }
    // The account's code stays in the box, greyed where it cannot be changed, as its tree shows it:
    // without VAT codes, or a code the chart's table no longer holds.
    const bool listed = std::any_of(lupMwStNr_Items.begin(), lupMwStNr_Items.end(),
                                    [this](const AccountLookups::VatCodeEntry& entry) { return entry.Code == lupMwStNr; });
    // A code missing from the list gets an entry whose label is the code itself. When VAT-free,
    // the list is empty, so the account's own code becomes its only entry and the box stays
    // disabled.
    if (!lupMwStNr.isEmpty() && !listed)
        lupMwStNr_Items.push_back({lupMwStNr, lupMwStNr});

    cbKostenVerteilung_Items = lookups_.KostenVerteilung();
    // -1 selects no distribution. If several entries carry the account's number, the last one
    // wins.
    cbKostenVerteilung = -1;
    SelectedKostenVerteilungs_Nr = 0;
    if (UpdateFlag) {
        for (std::size_t i = 0; i < cbKostenVerteilung_Items.size(); ++i) {
            if (cbKostenVerteilung_Items[i].Kostenverteilungs_Nr == UpdateNodeData.KostenVerteilungs_Nr)
                cbKostenVerteilung = static_cast<int>(i);
        }
    }
}

void TKontoSet::cxCheckBox1Click()
{
    lupMwStNr_Enabled = !cxCheckBox1 && !state_.UStFrei && !lupMwStNr_Items.empty();
    showCurrencyWhereOffered();
}

void TKontoSet::cxlupKennzifferPropertiesCloseUp(int index)
{
    // An index outside the list, such as -1, leaves the figure unchanged.
    if (index >= 0 && index < static_cast<int>(cxlupKennziffer_Items.size()))
        eKennzahl = cxlupKennziffer_Items[static_cast<std::size_t>(index)].Kennzahl;
}

int TKontoSet::cxlupKennziffer_Index() const
{
    // Both sides are trimmed, so " 200" matches "200".
    const QString kennzahl = eKennzahl.trimmed();
    for (std::size_t i = 0; i < cxlupKennziffer_Items.size(); ++i)
        if (cxlupKennziffer_Items[i].Kennzahl.trimmed() == kennzahl)
            return static_cast<int>(i);
    return -1;
}

int TKontoSet::cxlupKategorie_Index() const
{
    for (std::size_t i = 0; i < cxlupKategorie_Items.size(); ++i)
        if (cxlupKategorie_Items[i].Kat_Code == eKategorie)
            return static_cast<int>(i);
    return -1;
}

void TKontoSet::cxlupKategoriePropertiesCloseUp(int index)
{
    if (index >= 0 && index < static_cast<int>(cxlupKategorie_Items.size()))
        eKategorie = cxlupKategorie_Items[static_cast<std::size_t>(index)].Kat_Code;
}

bool TKontoSet::numberAccepted()
{
    // An empty name or the number 0 is refused as incomplete.
    if (cxTextEdit1.trimmed().isEmpty() || cxCurrencyEdit1 == 0) {
        prompts_.message(dialogtexts::kIncomplete);
        return false;
    }
    // Only KMU charts check the number against the bounds in cxTextEdit2 and cxTextEdit3, and they
    // clear it when refused. After that, numberTaken decides for every chart.
    if (state_.Kontenplan_ID == books::ChartType::KmuSystem
        && outsideRange(cxCurrencyEdit1, cxTextEdit2, cxTextEdit3)) {
        prompts_.message(dialogtexts::kOutOfRange);
        cxCurrencyEdit1 = 0;
        return false;
    }
    // Every chart: a number of any row of `Konto` (partners and opening accounts too) is taken.
    return !numberRefused(prompts_, numberTaken, cxCurrencyEdit1, dialogtexts::kKontoNrTaken);
}

bool TKontoSet::checked()
{
    const QString kennzahl = eKennzahl.trimmed();
    // Figures up to 3 characters always pass; longer ones pass only when they are among the known
    // figures.
    if (kennzahl.size() > 3 && !knownKennzahlen_.contains(kennzahl)) {
        prompts_.message(QStringLiteral("Kennzahl darf maximal 3 Stellen haben!"));
        return false;
    }
    MwStKonto_Checked = cxCheckBox1;
    // The base currency is refused only where the currency box is offered.
    if (cxComboBox1_Visible && !cxComboBox1.isEmpty() && cxComboBox1 == state_.AktBasisWaehrung) {
        prompts_.message(QStringLiteral("Sie dürfen hier nicht die Basiswährung wählen"));
        return false;
    }
    // 0 means no category was chosen.
    if (eKategorie == 0) {
        prompts_.message(QStringLiteral("Das Feld Konto-Kategorie muss ausgewählt werden!"));
        return false;
    }
    // Insert mode also checks the number. Change mode checks only the name, because the number
    // cannot be edited there.
    if (InsertFlag)
        return numberAccepted();
    if (cxTextEdit1.trimmed().isEmpty()) {
        prompts_.message(dialogtexts::kIncomplete);
        return false;
    }
    return true;
}

void TKontoSet::takeResults()
{
    // In change mode Result_Nr keeps the 0 set by FormShow.
    if (InsertFlag)
        KontoDlgResult.Result_Nr = cxCurrencyEdit1;
    KontoDlgResult.Element_Name = cxTextEdit1;
    const QString kennzahl = eKennzahl.trimmed();
    // "5" and "" are both stored as "0", while "200" is kept.
    KontoDlgResult.Element_Kennzahl = kennzahl.size() == 1 || kennzahl.isEmpty() ? QStringLiteral("0") : kennzahl;
    KontoDlgResult.Element_Kategorie = eKategorie;
    KontoDlgResult.Element_MwStNr = lupMwStNr;
    // The cost flag is 1 only for trees 3 and 4, even if the box is ticked elsewhere.
    KontoDlgResult.Element_EKostenStelle = (AktTreeViewID == 3 || AktTreeViewID == 4) && cxCheckBox2 ? 1 : 0;
    // A currency is chosen only where the box is offered, and only for a new account.
    const bool currency = InsertFlag && cxComboBox1_Visible && !cxComboBox1.isEmpty();
    if (currency) {
        // Tree 1 gives "Aktiv" and any other tree "Passiv". Without a currency, Kurs_Konto keeps
        // the "e" set in FormShow.
        Kurs_Konto = AktTreeViewID == 1 ? QStringLiteral("Aktiv") : QStringLiteral("Passiv");
        KontoDlgResult.Element_Waehrung = cxComboBox1;
    } else {
        KontoDlgResult.Element_Waehrung.clear();
    }
    // An out-of-range selection, including -1, yields 0.
    SelectedKostenVerteilungs_Nr =
        cbKostenVerteilung >= 0 && cbKostenVerteilung < static_cast<int>(cbKostenVerteilung_Items.size())
            ? cbKostenVerteilung_Items[static_cast<std::size_t>(cbKostenVerteilung)].Kostenverteilungs_Nr
            : 0;
}

void TKontoSet::OKClick()
{
    // A failed check leaves the dialog open and takes nothing.
    if (!checked())
        return;
    takeResults();
    Ok_Clicked = true;
    closeRequested_ = true;
}

void TKontoSet::cxButton2Click()
{
    KontoDlgClosed = true;
    closeRequested_ = true;
}

void TKontoSet::FormClose()
{
    lupMwStNr_Items.clear();
    cbKostenVerteilung_Items.clear();
    // Any close without OK counts as a cancel.
    if (!Ok_Clicked)
        KontoDlgClosed = true;
}

}  // namespace accounts
