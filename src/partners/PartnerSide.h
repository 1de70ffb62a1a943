#pragma once

#include "books/AccountKind.h"
#include "books/BooksChanged.h"
#include "books/ChartType.h"
#include "books/generators/Generators.h"
#include "books/partners/PartnerRecord.h"

#include <QString>

#include <optional>

namespace partners {

// Everything in which the debtor and the creditor windows differ: one descriptor per side drives
// the one entry logic and the one list logic.
struct PartnerSide {
    books::AccountKind kind;
    QString entryCaption;          // "Erfassung Debitor"
    QString listCaption;           // "Debitorenverwaltung"
    QString numberCaption;         // "Debitor Nr"
    QString newButton;             // "Neuer Debitor"
    QString duplicateText;
    QString deleteRefusal;
    QString currencyChangeRefusal;
    QString currencyCaption;       // "Währung"
    bool hasBankAccountNumber;     // "Zahlungsverbindung" with "Bankkonto-Nr"
    bool anredeEndsWithComma;
    bool hasDebtorColumns;         // `MahnStop`, `A_Prozent`, `Sprache`, `MahnStopBis`
    bool enablesDiscountOnShow;
    bool appendAllowed;
    QString itemsCaption;          // "Debitoren": the open-item window
    QString itemsGroupCaption;     // "Offene Posten Debitor " (with its trailing blank)
    QString zahlBetragCaption;     // "Zahlbetrag"
    books::Generator kmuGenerator;
    books::Generator systemGenerator;

    // The generator of the chart type's proposals; none for a chart without them.
    std::optional<books::Generator> proposalGenerator(books::ChartType chart) const;
    // What a save of the side's partners reports: its table ("Debitoren", "Kreditoren") and its
    // master data, which the account collection reads again.
    books::BooksChange savedChange(int nr) const;
};

const PartnerSide& debtorSide();
const PartnerSide& creditorSide();

// Whether the credit-transfer file will need a BIC this partner does not have: a creditor with an
// IBAN for which the bank cannot do without it. Asked with `kOhneBicFrage` when it is saved.
bool paymentNeedsBic(const PartnerSide& side, const books::PartnerRecord& partner);

inline const QString kErgaenzenText = QStringLiteral("Ergänzen Sie bitte die Eingaben!");
inline const QString kKontonummerText = QStringLiteral("Die Kontonummer darf maximal 10 Ziffern enthalten!");
inline const QString kBicText = QStringLiteral("Der BIC muss entweder 8 oder 11 Zeichen enthalten!");
inline const QString kOhneBicFrage = QStringLiteral(
    "Für Zahlungen an diesen Kreditor braucht das Credit-Transfer-File den BIC (ohne BIC nur bei einer IBAN aus der "
    "Schweiz oder Liechtenstein in CHF oder EUR). Kreditor ohne BIC speichern?");
inline const QString kIbanLengthText = QStringLiteral("Die IBAN darf maximal 34 Zeichen enthalten!");
inline const QString kKontoVergebenText =
    QStringLiteral("Diese Nummer ist bereits als Konto vergeben, bitte wählen Sie eine andere!");
inline const QString kPostkontoHint = QStringLiteral("Exaktes Format mit Bindestrichen");
inline const QString kPostkontoMask = QStringLiteral(R"(\d\d - \d\d?\d?\d?\d?\d? - \d)");
inline const QString kFindPanelHint = QStringLiteral("Suchtext (+ = und, - = ohne oder nur 2 Zeichenfolgen = oder) ");

}  // namespace partners
