/*
 * Builds the entry dialog for one partner, with the person's fields in one column and the bank and
 * payment-term groups in another, and keeps every value in the `PartnerEntry` logic rather than in
 * the widgets. `toLogic` copies each control into the logic's fields and `fromLogic` copies them
 * back, together with the enabled flags and the list of payment terms. Each user action follows
 * the same order: controls to logic, then the logic's operation, then logic to controls. The
 * logic's side decides whether the account-number field exists, as well as some titles and object
 * names.
 */
#include "partners/ui/PartnerEntryDialog.h"

#include "partners/PartnerEntry.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/PickerBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace partners {

namespace {

// Every picker gets an object name and its items. `editable` decides whether the user may type
// text that is not in the list.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    auto* box = new platform::PickerBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setEditable(editable);
    return box;
}

QString numberText(const std::optional<int>& value)
{
    // An unset number shows as an empty field, not as 0.
    return value ? QString::number(*value) : QString();
}

// The entry of a stored country: the same text, else the same code, so a country stored under an
// earlier name of the list ("CH Switzerland ") is still found.
int countryIndex(const QComboBox* countries, const QString& stored)
{
    const int same = countries->findText(stored);
    // For example, if "DE Xyz" is not in the list, the search falls back to the first entry
    // starting with "DE ". A text shorter than three characters, or one without a space third,
    // keeps the exact-match result, which may be -1.
    if (same >= 0 || stored.size() < 3 || stored.at(2) != QLatin1Char(' '))
        return same;
    return countries->findText(stored.left(3), Qt::MatchStartsWith);
}

}  // namespace

QLineEdit* PartnerEntryDialog::line(const char* name, int maxLength)
{
    // The edit is parented to the dialog, and `maxLength` caps what can be typed.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

PartnerEntryDialog::PartnerEntryDialog(PartnerEntry& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
{
    // `konto_` is made only for sides with a bank account number. `toLogic` and `fromLogic`
    // therefore test it before use.
    const PartnerSide& side = logic.side();
    setWindowTitle(logic.Caption());
    nr_ = line("ePartner_Nr", 9);
    // The range's nine digits match the field's maximum length of 9.
    nr_->setValidator(new QIntValidator(0, 999999999, nr_));
    anrede_ = combo(this, "cbAnrede", Anreden(), true);
    // The salutation can be typed freely, so its line edit needs its own length cap.
    anrede_->lineEdit()->setMaxLength(50);
    vorname_ = line("eVorname", 100);
    name_ = line("eName", 100);
    strasse_ = line("eStrasse", 100);
    plz_ = line("ePLZ", 20);
    ort_ = line("eOrt", 100);
    land_ = combo(this, "cbLand", Laender(), false);
    ansprech_ = line("eAnsprechPartner", 100);
    waehrung_ = combo(this, "cbWaehrung", logic.CurrencyCodes(), false);
    mail_ = line("eMail", 100);
    tel_ = line("eTel", 50);
    fax_ = line("eFax", 50);

    auto* person = new QFormLayout;
    person->addRow(side.numberCaption, nr_);
    person->addRow(QStringLiteral("Anrede"), anrede_);
    person->addRow(QStringLiteral("Vorname"), vorname_);
    person->addRow(QStringLiteral("Name/Firma"), name_);
    person->addRow(QStringLiteral("Strasse"), strasse_);
    person->addRow(QStringLiteral("PLZ"), plz_);
    person->addRow(QStringLiteral("Ort"), ort_);
    person->addRow(QStringLiteral("Land"), land_);
    person->addRow(QStringLiteral("Ansprechpartner"), ansprech_);
    person->addRow(QStringLiteral("Währung"), waehrung_);
    person->addRow(QStringLiteral("E-Mail"), mail_);
    person->addRow(QStringLiteral("Tel"), tel_);
    person->addRow(QStringLiteral("Fax"), fax_);

    auto* bankGroup = new QGroupBox(side.hasBankAccountNumber ? QStringLiteral("Zahlungsverbindung")
                                                              : QStringLiteral("ISO20022 Bankdaten"), this);
    auto* bankForm = new QFormLayout(bankGroup);
    bank_ = line("eBank", 100);
    bankForm->addRow(QStringLiteral("Bank/Post"), bank_);
    if (side.hasBankAccountNumber) {
        konto_ = line("eKonto", 50);
        bankForm->addRow(QStringLiteral("Bankkonto-Nr"), konto_);
    }
    postkonto_ = line("ePostkonto", 20);
    // The mask accepts only the postal-account form, and the placeholder shows that form to the
    // user.
    postkonto_->setValidator(new QRegularExpressionValidator(QRegularExpression(kPostkontoMask), postkonto_));
    postkonto_->setToolTip(kPostkontoHint);
    postkonto_->setPlaceholderText(QStringLiteral("80 - 123456 - 7"));
    bic_ = line("eBIC", 20);
    iban_ = line("eIBAN", 50);
    land2_ = combo(this, "cbLand2", Laender(), false);
    bankForm->addRow(QStringLiteral("Postkonto-Nr"), postkonto_);
    bankForm->addRow(QStringLiteral("BIC (SWIFT)"), bic_);
    bankForm->addRow(QStringLiteral("IBAN"), iban_);
    bankForm->addRow(QStringLiteral("Land"), land2_);

    auto* termGroup = new QGroupBox(QStringLiteral("Zahlungsziel"), this);
    auto* termForm = new QFormLayout(termGroup);
    // The term list starts empty; `fromLogic` fills it from `logic_.cxComboBox1`.
    terms_ = new platform::PickerBox(termGroup);
    terms_->setObjectName(QStringLiteral("cxComboBox1"));
    netto_ = line("eNettoTage", 6);
    netto_->setValidator(new QIntValidator(0, 99999, netto_));
    termForm->addRow(QStringLiteral("Auswahl"), terms_);
    termForm->addRow(QStringLiteral("Netto Tage"), netto_);
    auto* discountGroup = new QGroupBox(QStringLiteral("Skonto"), termGroup);
    auto* discountForm = new QFormLayout(discountGroup);
    skontoTage_ = line("eSkontoTage", 6);
    skontoTage_->setValidator(new QIntValidator(0, 99999, skontoTage_));
    skontoProzent_ = line("eSkontoProzent", 7);
    // The percentage is limited to 0 to 100 with at most two decimals.
    skontoProzent_->setValidator(new QDoubleValidator(0, 100, 2, skontoProzent_));
    discountForm->addRow(QStringLiteral("Tage"), skontoTage_);
    discountForm->addRow(QStringLiteral("Prozent"), skontoProzent_);
    termForm->addRow(discountGroup);

    // The buttons' object names differ by side, just as the bank group's title does.
    auto* save = platform::named(platform::plainButton(QStringLiteral("Speichern"), this),
                                 side.hasBankAccountNumber ? "cxButton1" : "cxButton3");
    auto* cancel = platform::named(platform::plainButton(QStringLiteral("Abbrechen"), this),
                                   side.hasBankAccountNumber ? "cxButton2" : "cxButton4");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(bankGroup);
    right->addWidget(termGroup);
    auto* columns = new QHBoxLayout;
    columns->addLayout(person);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // `activated` fires only for a user's pick. The current edits reach the logic before its
    // handler runs, and the handler's results are then shown.
    connect(terms_, &QComboBox::activated, this, [this](int index) {
        toLogic();
        logic_.cxComboBox1ItemIndex = index;
        logic_.cxComboBox1PropertiesEditValueChanged();
        fromLogic();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        toLogic();
        const bool saved = logic_.Speichern();
        fromLogic();
        // Kept back for the BIC the credit-transfer file needs, or for a salutation or name too
        // long for what the row composes of it: the user types it next.
        const books::PartnerRecord partner = logic_.record();
        // The composed-columns check is made only when saving failed. A refusal for the Anrede
        // column focuses the salutation, and a refusal for any other column focuses the first
        // name.
        const std::optional<ComposedRefusal> tooLong = saved ? std::nullopt : ComposedColumnsRefusal(partner);
        if (tooLong)
            (tooLong->column == ComposedRefusal::Column::Anrede ? static_cast<QWidget*>(anrede_) : vorname_)->setFocus();
        else if (!saved && logic_.paymentNeedsBic(partner))
            bic_->setFocus();
        else
            nr_->setFocus();
    });
    // Nothing is copied to the logic first: cancelling discards the edits, and `reject` closes the
    // dialog as rejected.
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.Abbrechen();
        reject();
    });
    // The controls are filled only after the connections are made, so the first display already
    // shows the logic's values.
    fromLogic();
}

void PartnerEntryDialog::toLogic()
{
    bool ok = false;
    // Empty or non-numeric text leaves the partner number unset.
    const int nr = nr_->text().toInt(&ok);
    logic_.ePartner_Nr = ok ? std::optional<int>(nr) : std::nullopt;
    logic_.cbAnrede = anrede_->currentText();
    logic_.eVorname = vorname_->text();
    logic_.eName = name_->text();
    logic_.eStrasse = strasse_->text();
    logic_.ePLZ = plz_->text();
    logic_.eOrt = ort_->text();
    logic_.cbLand = land_->currentText();
    logic_.eAnsprechPartner = ansprech_->text();
    logic_.cbWaehrung = waehrung_->currentText();
    logic_.eMail = mail_->text();
    logic_.eTel = tel_->text();
    logic_.eFax = fax_->text();
    logic_.eBank = bank_->text();
    // Without an account-number field the logic gets an empty text.
    logic_.eKonto = konto_ ? konto_->text() : QString();
    logic_.ePostkonto = postkonto_->text();
    logic_.eBIC = bic_->text();
    logic_.eIBAN = iban_->text();
    logic_.cbLand2 = land2_->currentText();
    const QLocale locale;
    // The number fields are read in the same locale that `fromLogic` writes them in, so its
    // formatting reads back. An unreadable netto value becomes unset.
    const int netto = locale.toInt(netto_->text(), &ok);
    logic_.eNettoTage = ok ? std::optional<int>(netto) : std::nullopt;
    // The discount fields have no unset state: empty or unreadable text gives 0.
    logic_.eSkontoTage = locale.toInt(skontoTage_->text());
    logic_.eSkontoProzent = locale.toDouble(skontoProzent_->text());
}

void PartnerEntryDialog::fromLogic()
{
    nr_->setText(numberText(logic_.ePartner_Nr));
    anrede_->setCurrentText(logic_.cbAnrede);
    vorname_->setText(logic_.eVorname);
    name_->setText(logic_.eName);
    strasse_->setText(logic_.eStrasse);
    plz_->setText(logic_.ePLZ);
    ort_->setText(logic_.eOrt);
    // An index of -1, from a country found neither way, leaves the list with no selection.
    land_->setCurrentIndex(countryIndex(land_, logic_.cbLand));
    ansprech_->setText(logic_.eAnsprechPartner);
    // An unknown currency also leaves no selection. The flag decides whether the currency may be
    // changed.
    waehrung_->setCurrentIndex(waehrung_->findText(logic_.cbWaehrung));
    waehrung_->setEnabled(logic_.cbWaehrungEditable);
    mail_->setText(logic_.eMail);
    tel_->setText(logic_.eTel);
    fax_->setText(logic_.eFax);
    bank_->setText(logic_.eBank);
    if (konto_)
        konto_->setText(logic_.eKonto);
    postkonto_->setText(logic_.ePostkonto);
    bic_->setText(logic_.eBIC);
    iban_->setText(logic_.eIBAN);
    land2_->setCurrentIndex(countryIndex(land2_, logic_.cbLand2));
    // The items are replaced only when they differ from the logic's list. This avoids clearing the
    // list, and with it the current index, on every refresh.
    QStringList shown;
    for (int i = 0; i < terms_->count(); ++i)
        shown << terms_->itemText(i);
    if (shown != logic_.cxComboBox1) {
        terms_->clear();
        terms_->addItems(logic_.cxComboBox1);
    }
    terms_->setCurrentIndex(logic_.cxComboBox1ItemIndex);
    const QLocale locale;
    // An unset netto value shows empty. The discount days always show a number, and the percentage
    // always has two decimals, so 2 shows as "2.00" or "2,00" depending on the locale.
    netto_->setText(logic_.eNettoTage ? locale.toString(*logic_.eNettoTage) : QString());
    skontoTage_->setText(locale.toString(logic_.eSkontoTage));
    skontoProzent_->setText(locale.toString(logic_.eSkontoProzent, 'f', 2));
    // Both discount fields share one enabled flag from the logic.
    skontoTage_->setEnabled(logic_.DiscountEditable);
    skontoProzent_->setEnabled(logic_.DiscountEditable);
}

}  // namespace partners
