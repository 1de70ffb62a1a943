#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace books {
struct BookkeepingState;
}

namespace posting {
struct BookingInputs;
}

namespace journal {

inline const QString kBruttoVStText =
    QStringLiteral("Bei der Buchung Anlage oder Aufwand/Debitor muss eine Brutto VSt gesetzt werden!");
inline const QString kGleicheKontenText = QStringLiteral("Soll- und Habenkonto müssen verschieden sein!");
inline const QString kFWBetragFehltText = QStringLiteral("Bitte geben Sie einen Fremdwährungsbetrag ein!");
inline const QString kFWBetragNullText = QStringLiteral("Fremdwaehrungsbetrag muss ungleich Null sein!");
inline const QString kNichtErlaubtText = QStringLiteral("Diese Buchung ist nicht erlaubt!");
inline const QString kBasiswaehrungText = QStringLiteral("Ein Konto muss Basiswährung sein!");
inline const QString kInBasiswaehrungText = QStringLiteral("Ein Konto muss in Basiswährung sein!");
inline const QString kImPlusText = QStringLiteral("Betrag muss im Plus sein!");

// The field of the entry line a refusal is about: the focus goes back to it.
enum class EntryField { None, VoucherDate, Soll, Haben, OpenItemReference, ForeignAmount, BaseAmount, VatCode };

// "Bitte vervollständigen Sie die Eingaben!" with the fields still empty, by their captions.
QString IncompleteInputText(const QStringList& missing);

// A refusal of "Speichern", the field it is about, and whether it empties both account pickers
// (two foreign-currency ledger accounts).
struct SaveRefusal {
    QString message;
    EntryField field = EntryField::None;
    bool clearAccounts = false;
};

// The checks of "Speichern" on the entry line, in the order the bookkeeper meets them: a net VAT
// code on an asset or expense booked against a debtor, missing inputs, the voucher date, the same
// account twice, the foreign amount, VAT codes that the accounts' classes forbid, the currency
// rules, two partners or a partner against a collective account (`posting::PartnerConflict`, naming
// why) and a payment below zero. The VAT field holds no "0" any more (the save clears it first).
std::optional<SaveRefusal> CheckPendingBooking(const posting::BookingInputs& inputs, const books::BookkeepingState& state);

}  // namespace journal
