#pragma once

#include "accounts/AccountLookups.h"
#include "accounts/ChartTree.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {
class Prompts;
}
namespace books {
struct BookkeepingState;
}

namespace accounts {

// What the account dialog hands back to the editor.
struct TResult {
    int Result_Nr = 0;
    QString Element_Name;
    QString Element_Waehrung;
    QString Element_Kennzahl = QStringLiteral("0");
    int Element_Kategorie = 0;
    QString Element_MwStNr;
    int Element_EKostenStelle = 0;
};

// "Konto": a new account, or the fields of an existing one. It writes nothing; it checks the
// input and hands the values back.
class TKontoSet {
public:
    TKontoSet(platform::Prompts& prompts, const books::BookkeepingState& state, AccountLookups& lookups,
              QStringList currencyCodes);

    const QString Caption = QStringLiteral("Konto");

    // Set by the editor before showing.
    bool InsertFlag = false;
    bool UpdateFlag = false;
    int AktTreeViewID = 0;
    TTreeNodeDataPointer UpdateNodeData;          // change mode: the account as its node holds it
    int ProposedKategorie = 0;                    // insert mode: the category of the accounts beside it
    std::function<bool(int)> numberTaken;         // the number is used by a row of `Konto`

    // Controls.
    QString cxTextEdit1;            // "Kontoname"
    QString cxTextEdit2;            // "Grösser gleich"
    QString cxTextEdit3;            // "Kleiner gleich"
    int cxCurrencyEdit1 = 0;        // "Eingabe"
    bool cxGroupBox1_Enabled = true;
    bool rangeLabels_Visible = false;
    QStringList cxComboBox1_Items;  // "Fremdwährung"
    QString cxComboBox1;
    bool cxComboBox1_Visible = false;
    bool cxComboBox1_Enabled = true;
    // "MwSt-Code": the codes, by code, each with what the list shows of it (`books::VatCodeLabel`)
    std::vector<AccountLookups::VatCodeEntry> lupMwStNr_Items;
    QString lupMwStNr;
    bool lupMwStNr_Enabled = false;
    std::vector<KennzifferEntry> cxlupKennziffer_Items;   // "MwSt-Kennziffer"
    QString eKennzahl = QStringLiteral("0");
    bool cxlupKennziffer_Enabled = false;
    std::vector<KategorieEntry> cxlupKategorie_Items;     // "Konto-Kategorie"
    int eKategorie = 0;
    bool cxlupKategorie_Enabled = false;
    bool cxCheckBox1 = false;       // "MwSt-Konto"
    bool cxCheckBox1_Visible = false;
    bool cxCheckBox2 = false;       // "Kostenart"
    bool cxCheckBox2_Visible = false;
    std::vector<KostenVerteilungEntry> cbKostenVerteilung_Items;   // "Kostenverteilung"
    int cbKostenVerteilung = -1;
    bool cbKostenVerteilung_Visible = false;

    // Results.
    bool KontoDlgClosed = false;
    bool Ok_Clicked = false;
    TResult KontoDlgResult;
    QString Kurs_Konto = QStringLiteral("e");
    bool MwStKonto_Checked = false;
    int SelectedKostenVerteilungs_Nr = 0;
    bool KontrollKontoChecked = false;

    // Throws `DbError` when a list cannot be read.
    void FormShow();
    void cxCheckBox1Click();
    void cxlupKennzifferPropertiesCloseUp(int index);
    // The row of "MwSt-Kennziffer" the figure in `eKennzahl` names (the account's, or one typed);
    // -1 when the list has none.
    int cxlupKennziffer_Index() const;
    void cxlupKategoriePropertiesCloseUp(int index);
    // The row of "Konto-Kategorie" the code in `eKategorie` names (chosen, typed or proposed); -1
    // when the list has none.
    int cxlupKategorie_Index() const;
    void OKClick();
    void cxButton2Click();
    void FormClose();
    bool closeRequested() const { return closeRequested_; }

private:
    bool assetsOrLiabilities() const { return AktTreeViewID == 1 || AktTreeViewID == 2; }
    void showCurrencyWhereOffered();
    bool checked();
    bool numberAccepted();
    void takeResults();

    platform::Prompts& prompts_;
    const books::BookkeepingState& state_;
    AccountLookups& lookups_;
    QStringList knownKennzahlen_;
    bool closeRequested_ = false;
};

}  // namespace accounts
