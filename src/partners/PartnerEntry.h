#pragma once

#include "books/partners/PartnerRecord.h"
#include "books/partners/PartnerWriter.h"
#include "partners/PartnerSide.h"
#include "partners/PaymentTerms.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace books {
class Context;
class StatusIcons;
}

namespace partners {

inline const QString kAnredeZuLangText = QStringLiteral(
    "Die Briefanrede «%1» ist %2 Zeichen lang; gespeichert werden höchstens %3.\nBitte kürzen Sie die Anrede oder "
    "den Namen.");
inline const QString kVornameNameZuLangText = QStringLiteral(
    "Vorname und Name sind zusammen %1 Zeichen lang; gespeichert werden höchstens %2.\nBitte kürzen Sie den Vornamen "
    "oder den Namen.");

// The eight salutations offered (free text besides them).
const QStringList& Anreden();

// The columns a partner's row composes of what was typed: the letter's opening `Anrede`
// (salutation, blank, name, for a debtor a comma) and `VName` (first name, blank, name). Where one
// is longer than its column, the refusal names it, before anything is written; none when both fit.
//
//     "Sehr geehrte Damen und Herren" with the debtor "Gartencenter Blum AG, Zug" (25 characters):
//         "Die Briefanrede «Sehr geehrte Damen und Herren Gartencenter Blum AG, Zug,» ist 56 Zeichen lang; …"
struct ComposedRefusal {
    enum class Column { Anrede, VName };
    QString message;
    Column column;
};
std::optional<ComposedRefusal> ComposedColumnsRefusal(const books::PartnerRecord& partner);
// One entry per country: code, blank, German name, blank ("CH Schweiz ").
const QStringList& Laender();

// The entry dialog of one side ("Erfassung Debitor", "Erfassung Kreditor"): a new partner with
// its personal account per "Speichern"; the dialog stays open for the next one.
class PartnerEntry {
public:
    PartnerEntry(books::Context& context, const PartnerSide& side, QStringList currencyCodes, books::StatusIcons& icons);
    virtual ~PartnerEntry() = default;

    const PartnerSide& side() const { return side_; }
    QString Caption() const { return side_.entryCaption; }

    // Controls.
    std::optional<int> ePartner_Nr;     // eDebitor_Nr / eKreditor_Nr; empty: no proposal
    QString cbAnrede, eVorname, eName, eStrasse, ePLZ, eOrt, cbLand, eAnsprechPartner;
    QString cbWaehrung, eMail, eTel, eFax;
    QString eBank, eKonto, ePostkonto, eBIC, eIBAN, cbLand2;
    std::optional<int> eNettoTage;
    int eSkontoTage = 0;
    double eSkontoProzent = 0;
    std::optional<double> eAusbuchenProzent;   // hidden: only the chosen term fills it
    bool cbWaehrungEditable = false;
    bool DiscountEditable = true;
    // "Auswahl": the terms' names, and the chosen one's index.
    QStringList cxComboBox1;
    int cxComboBox1ItemIndex = -1;
    const QStringList& CurrencyCodes() const { return currencyCodes_; }

    void FormShow();
    // A payment term chosen: its values fill the fields (by its key, never by a name prefix).
    void cxComboBox1PropertiesEditValueChanged();
    // "Speichern": true when the partner was written.
    bool Speichern();
    void Abbrechen() {}
    // Told after each save that committed (the open list shows the new partner).
    void setSaved(std::function<void(const books::PartnerRecord&)> saved) { saved_ = std::move(saved); }

    // The refusal of the entries, checked in order (a currency the bookkeeping does not know among
    // them, `PartnerEntryCurrencies`); none when they may be saved.
    std::optional<QString> refusal();
    books::PartnerRecord record() const;
    // A creditor with an IBAN but without the BIC the credit-transfer file needs for it.
    bool paymentNeedsBic(const books::PartnerRecord& partner) const;

private:
    void clearFields();
    void propose();
    std::optional<QString> takenMeanwhile();

    books::Context& context_;
    const PartnerSide& side_;
    QStringList currencyCodes_;
    books::StatusIcons& icons_;
    books::PartnerWriter writer_;
    ZahlungszielStore terms_;
    std::vector<ZahlungszielRow> termRows_;
    std::function<void(const books::PartnerRecord&)> saved_;
};

class TDebiErfassung : public PartnerEntry {
public:
    TDebiErfassung(books::Context& context, QStringList currencyCodes, books::StatusIcons& icons)
        : PartnerEntry(context, debtorSide(), std::move(currencyCodes), icons) {}
    bool cxButton1Click() { return Speichern(); }
    void cxButton2Click() { Abbrechen(); }
};

class TKrediErfassung : public PartnerEntry {
public:
    TKrediErfassung(books::Context& context, QStringList currencyCodes, books::StatusIcons& icons)
        : PartnerEntry(context, creditorSide(), std::move(currencyCodes), icons) {}
    bool cxButton3Click() { return Speichern(); }   // "Speichern" (its handler is cxButton1Click)
    bool cxButton1Click() { return Speichern(); }
    void cxButton4Click() { Abbrechen(); }
};

}  // namespace partners
