#pragma once

#include "books/datamodule/DataRows.h"
#include "books/datamodule/VatCodeStore.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"

#include <QDate>
#include <QString>

namespace books {
class Context;
}

namespace closing {

using AccountPicker = platform::Picker<books::VatCodeStore::AccountChoice>;

// "Mehrwertsteuersatz": the editor of one VAT code of the chart type's table, opened by the VAT
// code page for a new code or for the focused one. "Speichern" checks the input in a fixed order
// and writes the row in one statement; any other way out writes nothing.
class TMwStDAErfassung {
public:
    static inline const QString NoTaxAccountMessage = QStringLiteral("Bitte wählen Sie ein Vor- oder Umsatzsteuerkonto aus!");
    static inline const QString SkontoWithBothMessage =
        QStringLiteral("Bei der Wahl von Vor- und Umsatzsteuerkonto darf kein <Skonto> gewählt werden!");
    static inline const QString NettoOrSkontoMessage = QStringLiteral("Sie müssen entweder <Netto> oder <Skonto> wählen!");
    static inline const QString OnlyInputTaxMessage = QStringLiteral("Sie müssen exklusiv ein Vorsteuer-Konto wählen!");
    static inline const QString NoSkontoHereMessage = QStringLiteral("Hier darf kein Skonto gewählt werden!");
    static inline const QString NegativeMessage = QStringLiteral("Prozente dürfen nicht negativ sein!");
    static inline const QString RateMissingMessage = QStringLiteral("Bitte geben Sie den aktuellen Prozentsatz ein!");
    static inline const QString RateWithDateMessage =
        QStringLiteral("Bitte geben Sie den neuen Prozentsatz zusammen mit dem Datum \"Gültig ab\" ein!");
    static inline const QString CodeMissingMessage = QStringLiteral("Bitte geben Sie einen MwSt_Code ein!");
    static inline const QString DescriptionMissingMessage = QStringLiteral("Bitte geben Sie eine Beschreibung ein!");
    static inline const QString DuplicateMessage = QStringLiteral("Der MwSt-Code %1 ist bereits vorhanden!");

    // The text of an account in the pickers: "0" before a three-digit, "00" before a two-digit
    // number, then the name.
    static QString accountLabel(int kontoNr, const QString& name);

    explicit TMwStDAErfassung(books::Context& context);

    QString Caption = QStringLiteral("Mehrwertsteuersatz");
    bool Closed = false;   // the dialog was cancelled
    bool Saved = false;    // "Speichern" wrote the row

    QString eMwSt_Code;              // "Mehrwertsteuer-Code"
    bool eMwSt_CodeReadOnly = false;
    QString eBeschreibung;           // "Beschreibung"
    platform::AmountEdit eProzent_Aktuell;   // "Prozentsatz aktuell"
    AccountPicker cxComboBox1;       // "Vorsteuer-Konto"
    AccountPicker cxComboBox2;       // "Umsatzsteuer-Konto"
    platform::AmountEdit eNaS_Prozent;       // "Nicht abzugsfähige Vorsteuer (Prozent)"
    AccountPicker cxComboBox3;       // "Nicht abzugsfähige Vorsteuer (Konto)"
    bool cxCheckBox1 = false;        // "Netto"
    bool cxCheckBox2 = false;        // "Skonto"
    platform::AmountEdit eProzent_Neu;       // "Prozentsatz neu"
    QDate cxDateEdit1;               // "Gültig ab"
    AccountPicker cxComboBox4;       // "Vorsteuer-Konto neu"
    AccountPicker cxComboBox5;       // "Umsatzsteuer-Konto neu"
    QString eBeschreibungNeu;        // "Beschreibung neu"

    // Set by the page before the editor is shown.
    void startNew();
    void startEdit(const books::MwStRow& row);

    void FormShow();
    void cxButton1Click();   // "Speichern"
    void cxButton2Click();   // "Abbrechen"
    // Closing by the title bar counts as "Abbrechen".
    void FormClose();
    // The code of the row "Speichern" wrote last.
    const QString& savedCode() const { return row_.Code; }

private:
    bool checked();
    void empty();
    void fillPickers();
    books::MwStRow edited() const;

    books::Context& context_;
    bool inserting_ = true;
    books::MwStRow row_;
};

}  // namespace closing
