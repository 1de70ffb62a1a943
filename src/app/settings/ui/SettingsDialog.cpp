/*
 * Builds the settings dialog's nine tab pages from the TBH_Einstellungen logic: each page helper
 * makes its inputs through the FormBinder, which ties every widget to a field of the logic, and
 * lays them out in rows. The constructor runs FormShow before any page exists and then selects the
 * tab the logic names as ActivePage. Every button made by button(), and OK, runs a logic handler
 * and then refreshes the binder, so the widgets show whatever the handler changed. Closing goes
 * through reject and done, which run the logic's cancel and close handlers before Qt's own, and
 * the destructor clears the bank page's widget lookup, which captures this dialog.
 */
#include "app/settings/ui/SettingsDialog.h"

#include "books/CurrencyCodes.h"
#include "app/settings/TBH_Einstellungen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {
namespace {

// One form row per caption and widget, in the order given; an empty caption leaves the row without
// a label. Adding a widget to the layout reparents it to the page.
QWidget* formPage(QWidget* parent, const std::vector<std::pair<QString, QWidget*>>& rows)
{
    auto* page = new QWidget(parent);
    auto* form = new QFormLayout(page);
    for (const auto& [caption, input] : rows)
        form->addRow(caption, input);
    return page;
}

// A page's own "Speichern" sits at the right, as the dialog's buttons do.
QWidget* rightAligned(QWidget* button, QWidget* parent)
{
    // Zero margins keep the button level with the form's fields rather than inset from them.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(button);
    return row;
}

}  // namespace

SettingsDialog::SettingsDialog(TBH_Einstellungen& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TBH_Einstellungen::Caption);
    // FormShow must come before the pages are built: buchhaltungPage reads rgVersteuerung directly
    // when it checks its radio buttons, and nothing updates those buttons later.
    logic_.FormShow();

    auto* pages = new QTabWidget(this);
    pages->setUsesScrollButtons(false);
    // The order here is the tab order and must match TBH_Einstellungen::Pages, whose entry at the
    // same index captions each tab; Pages.at throws if it holds fewer than nine captions.
    const std::vector<QWidget*> content = {mandantPage(), buchhaltungPage(), bankPage(),
                                           esrPage(),     textsPage(),       dunningPage(),
                                           accountsPage(), balancePage(),    otherPage()};
    for (std::size_t i = 0; i < content.size(); ++i)
        pages->addTab(content[i], TBH_Einstellungen::Pages.at(static_cast<int>(i)));
    // ActivePage indexes this same order, so 0 opens the Mandant page.
    pages->setCurrentIndex(logic_.ActivePage);

    auto* bSaveAll = new QPushButton(QStringLiteral("OK"), this);
    bSaveAll->setObjectName(QStringLiteral("bSaveAll"));
    auto* bAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    // The dialog closes only when bSaveAllClick returns true; a refused save leaves it open, and
    // the refresh then shows what the handler changed in the logic's fields.
    connect(bSaveAll, &QPushButton::clicked, this, [this] {
        if (logic_.bSaveAllClick())
            accept();
        binder_.refresh();
    });
    connect(bAbbrechen, &QPushButton::clicked, this, &SettingsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSaveAll);
    buttons->addWidget(bAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

SettingsDialog::~SettingsDialog()
{
    // Bankdaten belongs to the logic, not to the dialog; the lookup set in bankPage captures this
    // dialog and would point at destroyed widgets if it stayed.
    logic_.Bankdaten.setFieldLookup({});
}

void SettingsDialog::reject()
{
    // Escape, the frame's close button and "Abbrechen" all arrive here, so the logic's cancel
    // handler runs for every way of cancelling.
    logic_.bAbbrechenClick();
    QDialog::reject();
}

void SettingsDialog::done(int result)
{
    // accept and reject both end in done, so FormClose runs once, after the OK or cancel handler.
    logic_.FormClose();
    QDialog::done(result);
}

QWidget* SettingsDialog::button(const QString& caption, const std::function<void()>& handler)
{
    auto* pushButton = new QPushButton(caption, this);
    // The handler is copied into the lambda, so a temporary passed in stays valid; the refresh
    // after it shows the handler's changes in all bound widgets, not only those of this page.
    connect(pushButton, &QPushButton::clicked, this, [this, handler] {
        handler();
        binder_.refresh();
    });
    return pushButton;
}

QWidget* SettingsDialog::mandantPage()
{
    return formPage(this, {{QStringLiteral("Firma/Name"), binder_.lineEdit(logic_.eFirma)},
                           {QStringLiteral("Bezeichnung"), binder_.lineEdit(logic_.eBezeichnung)},
                           {QStringLiteral("Strasse"), binder_.lineEdit(logic_.eStrasse)},
                           {QStringLiteral("PLZ"), binder_.lineEdit(logic_.ePLZ)},
                           {QStringLiteral("Ort"), binder_.lineEdit(logic_.eOrt)},
                           {QStringLiteral("MwSt-Nr"), binder_.lineEdit(logic_.eSteuernummer)},
                           {QStringLiteral("Ref-Nr"), binder_.lineEdit(logic_.eRef_Nr)}});
}

// Shown only, as fixed when the bookkeeping was created; but the VAT method may change.
QWidget* SettingsDialog::buchhaltungPage()
{
    // The Soll/Ist group is built by hand rather than through the binder and then disabled, so it
    // only shows the stored value and nothing is written back.
    auto* versteuerung = new QGroupBox(QStringLiteral("Versteuerung"), this);
    auto* choices = new QVBoxLayout(versteuerung);
    // rgVersteuerung 1 checks "Soll-Versteuerung", 0 checks "Ist-Versteuerung"; any other value
    // leaves both unchecked.
    for (const auto& [caption, value] : {std::pair<QString, int>{QStringLiteral("Soll-Versteuerung"), 1},
                                         {QStringLiteral("Ist-Versteuerung"), 0}}) {
        auto* choice = new QRadioButton(caption, versteuerung);
        choice->setChecked(logic_.rgVersteuerung == value);
        choices->addWidget(choice);
    }
    versteuerung->setEnabled(false);
    // Every row but the last is read-only text; the method radio group is the one input on this
    // page that writes to the logic.
    return formPage(this, {{QStringLiteral("Kontenplan"), binder_.shownText(logic_.eKontenPlan)},
                           {QStringLiteral("Buchungsbeginn"), binder_.shownText(logic_.eVon)},
                           {QStringLiteral("Buchungsende"), binder_.shownText(logic_.eBis)},
                           {QStringLiteral("Basiswährung"), binder_.shownText(logic_.eBasisWaehrung)},
                           {QStringLiteral("Zweite Währung"), binder_.shownText(logic_.eZweitWaehrung)},
                           {QStringLiteral("Sperre"), binder_.shownText(logic_.eSperre)},
                           {QStringLiteral("Mehrwertsteuer"), binder_.shownText(logic_.eMwSt)},
                           {QStringLiteral("Wechselkurse"), binder_.shownText(logic_.eKurs)},
                           {QString(), versteuerung},
                           {QString(), binder_.radioGroup(QStringLiteral("Versteuerungs-Methode"),
                                                          TBH_Einstellungen::Methoden, logic_.rgMethode)}});
}

QWidget* SettingsDialog::bankPage()
{
    BankDataPage& bank = logic_.Bankdaten;
    // The bank logic reaches the widgets of this page by object name through this lookup, so the
    // names set below must match the ones it asks for; an unknown name gives nullptr.
    bank.setFieldLookup([this](const QString& control) { return findChild<QWidget*>(control); });
    // Made here but added below the account number, so the form shows Bank, Währung, Bankkonto-Nr,
    // Postkonto-Nr, IBAN, BIC.
    auto* ePostkonto = binder_.lineEdit(bank.ePostkonto);
    ePostkonto->setObjectName(QStringLiteral("ePostkonto"));
    ePostkonto->setPlaceholderText(QStringLiteral("80-123456-7"));
    auto* data = new QGroupBox(QStringLiteral("Zugeordnete Bankdaten"), this);
    auto* form = new QFormLayout(data);
    auto* eBank = binder_.lineEdit(bank.eBank);
    eBank->setObjectName(QStringLiteral("eBank"));
    form->addRow(QStringLiteral("Bank"), eBank);
    auto* cbWaehrung = binder_.textCombo(books::CurrencyCodes(), bank.cbWaehrung);
    cbWaehrung->setObjectName(QStringLiteral("cbWaehrung"));
    form->addRow(QStringLiteral("Währung"), cbWaehrung);
    auto* eKonto_Nr = binder_.lineEdit(bank.eKonto_Nr);
    eKonto_Nr->setObjectName(QStringLiteral("eKonto_Nr"));
    form->addRow(QStringLiteral("Bankkonto-Nr"), eKonto_Nr);
    form->addRow(QStringLiteral("Postkonto-Nr"), ePostkonto);
    auto* eIBAN = binder_.lineEdit(bank.eIBAN);
    eIBAN->setObjectName(QStringLiteral("eIBAN"));
    form->addRow(QStringLiteral("IBAN"), eIBAN);
    auto* eBIC = binder_.lineEdit(bank.eBIC);
    eBIC->setObjectName(QStringLiteral("eBIC"));
    form->addRow(QStringLiteral("BIC "), eBIC);
    // Bank data has its own "Speichern", running cxButton2Click, apart from the dialog's OK.
    form->addRow(QString(), rightAligned(button(QStringLiteral("Speichern"), [&bank] { bank.cxButton2Click(); }), this));
    auto* account = binder_.picker(bank.cbKontoBankDatas);
    account->setObjectName(QStringLiteral("cbKontoBankDatas"));
    // The account picker comes above the data group it belongs to.
    return formPage(this, {{QStringLiteral("Konto"), account}, {QString(), data}});
}

QWidget* SettingsDialog::esrPage()
{
    EsrPage& esr = logic_.Esr;
    auto* code = new QWidget(this);
    auto* codeRow = new QHBoxLayout(code);
    codeRow->setContentsMargins(0, 0, 0, 0);
    // Editing or choosing a code runs cbCodePropertiesEditValueChanged; stretch 1 gives the combo
    // all the width the "Neu" button leaves.
    auto* cbCode = binder_.editableTextCombo(esr.cbCodeItems, esr.cbCode, [&esr] { esr.cbCodePropertiesEditValueChanged(); });
    codeRow->addWidget(cbCode, 1);
    // After bNeuESRClick the focus moves into the code combo so a new code can be typed; the
    // refresh from button() follows both steps.
    codeRow->addWidget(button(QStringLiteral("Neu"), [&esr, cbCode] {
        esr.bNeuESRClick();
        cbCode->setFocus();
    }));
    // The four position rows take their captions from PositionCaptions by index, so that array
    // needs at least four entries.
    return formPage(
        this,
        {{QStringLiteral("Aktuell für Buchungserfassung via ESR"), code},
         {QStringLiteral("Record Typ"), binder_.indexCombo(EsrPage::RecordTypes, esr.cbRecordType)},
         {QStringLiteral("ESR Teilnehmenr Nr"), binder_.lineEdit(esr.eTeilnehmer_Nr)},
         {QString(), binder_.radioGroup(QStringLiteral("Records Trennungen"), EsrPage::Separations, esr.rgRecordsSeparation)},
         {EsrPage::PositionCaptions[0], binder_.numberEdit(esr.ePositionDeNr)},
         {EsrPage::PositionCaptions[1], binder_.numberEdit(esr.eZeichenDeNr)},
         {EsrPage::PositionCaptions[2], binder_.numberEdit(esr.ePositionReNr)},
         {EsrPage::PositionCaptions[3], binder_.numberEdit(esr.eZeichenReNr)},
         {QStringLiteral("Gegenkonto"), binder_.picker(esr.cbGegenkonto)},
         {QString(), rightAligned(button(QStringLiteral("Speichern"), [&esr] { esr.bSaveESRClick(); }), this)}});
}

QWidget* SettingsDialog::textsPage()
{
    LetterTextsPage& texts = logic_.Texte;
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    // Choosing another entry runs rgTextePropertiesChange; the memo beside it is bound to cxMemo1.
    layout->addWidget(binder_.radioGroup(QStringLiteral("Texte"), LetterTextsPage::Entries, texts.rgTexte,
                                         [&texts] { texts.rgTextePropertiesChange(); }));
    auto* memo = new QVBoxLayout;
    memo->addWidget(binder_.memo(texts.cxMemo1));
    memo->addWidget(button(QStringLiteral("Speichern"), [&texts] { texts.cxButton1Click(); }), 0, Qt::AlignRight);
    // Stretch 1 gives the memo the width left over by the radio group.
    layout->addLayout(memo, 1);
    return page;
}

QWidget* SettingsDialog::dunningPage()
{
    std::vector<std::pair<QString, QWidget*>> rows;
    // One amount row per entry of ceMahnkosten, numbered from 1: with three entries the rows read
    // "Mahnkosten Stufe 1" to "3" and bind indexes 0 to 2.
    for (std::size_t level = 0; level < logic_.ceMahnkosten.size(); ++level)
        rows.emplace_back(QStringLiteral("Mahnkosten Stufe %1").arg(level + 1), binder_.amountEdit(logic_.ceMahnkosten[level]));
    auto* days = new QWidget(this);
    auto* daysRow = new QHBoxLayout(days);
    daysRow->setContentsMargins(0, 0, 0, 0);
    auto* eMahnTage2 = binder_.numberEdit(logic_.eMahnTage2);
    eMahnTage2->setObjectName(QStringLiteral("eMahnTage2"));
    daysRow->addWidget(eMahnTage2);
    daysRow->addWidget(new QLabel(QStringLiteral("Tagen"), days));
    rows.emplace_back(TBH_Einstellungen::MahnTage2Caption, days);
    // The interest rate takes decimals, while the days field above takes whole numbers.
    rows.emplace_back(TBH_Einstellungen::VerzugszinsCaption,
                      binder_.numberEdit(logic_.eVerzugszins, platform::FormBinder::Number::Decimal));
    QWidget* page = formPage(this, rows);
    // Amounts and days are short; fields as wide as the tab bar would part them from their labels.
    static_cast<QFormLayout*>(page->layout())->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return page;
}

QWidget* SettingsDialog::accountsPage()
{
    AutoAccountsPage& accounts = logic_.Konten;
    // Each picker binds one of the automatic accounts; the last two rows are the accounts used for
    // revenue and VAT not yet due under Ist-Versteuerung.
    return formPage(this,
                    {{QStringLiteral("Debitoren"), binder_.picker(accounts.cbDebitorenKonto)},
                     {QStringLiteral("Kreditoren"), binder_.picker(accounts.cbKreditorenKonto)},
                     {QStringLiteral("Erhaltene Skonti"), binder_.picker(accounts.cbErhalteneSkontiKonto)},
                     {QStringLiteral("Gewährte Skonti"), binder_.picker(accounts.cbGewaehrteSkontiKonto)},
                     {QStringLiteral("Ertrag Ist-Verst. nicht fällig"), binder_.picker(accounts.cbErtragIstV)},
                     {QStringLiteral("USt nicht fällig"), binder_.picker(accounts.cbUStIstV)}});
}

QWidget* SettingsDialog::balancePage()
{
    return formPage(this, {{QString(), binder_.radioGroup(QStringLiteral("Ebenen für Bilanz Report"),
                                                          TBH_Einstellungen::BilanzEbenen, logic_.rgBilanzEbenen)}});
}

QWidget* SettingsDialog::otherPage()
{
    return formPage(this,
                    {{QString(), binder_.checkBox(QStringLiteral("Automatische Belegnummer-Erhöhung"), logic_.cAutoBelegNr)},
                     {QString(), binder_.checkBox(QStringLiteral("Enter-Taste für Sprung nächstes Feld"), logic_.cEnter)},
                     {QString(), binder_.checkBox(QStringLiteral("Grössere Schrift für Tabellen"), logic_.cLetters)},
                     {QString(), binder_.checkBox(QStringLiteral("Grössere Schrift für Dialoge"), logic_.cDlgLetters)}});
}

}  // namespace app
