#pragma once

#include "posting/PostingOutcome.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace posting {

class TBuchungsErfassung;

// One booking as a caller has it: the accounts as their picker labels (`KontoLabel`), the amount
// and the VAT code.
struct BookingRequest {
    QDate BelegDatum;
    QDate BuchungsDatum;                        // taken while `In_BuchungsDatum` is set
    QString Text;
    QString Soll;                               // "1020 Bank"
    QString Haben;
    std::optional<QString> Beleg_Nr;            // nullopt keeps the engine's proposal
    QString OPBeleg_Nr;                         // the open item a payment settles, if any
    std::optional<platform::Money> FWBetrag;    // converted at the table rate; only where the accounts take one
    platform::Money BasisBetrag;                // taken without a foreign amount
    std::optional<QString> MwSt_Code;           // nullopt keeps the proposal of the accounts; "" = no VAT
    bool Split = false;
    // Both amounts are taken as given, the foreign one not converted (opening balances); a foreign
    // amount may then stand at base 0.
    bool KeepBothAmounts = false;
};

inline const QString kMwStCodeUnbekanntText = QStringLiteral("Der MwSt-Code %1 ist nicht vorhanden!");
inline const QString kFremdbetragNichtBuchbarText =
    QStringLiteral("Der Betrag in Fremdwährung kann bei diesen Konten nicht gebucht werden!");

// Fills the engine's inputs with one request in the order its reactions need (dates, text, debit
// then credit account, voucher numbers, amount, VAT code last, split flag) and posts it with
// `OKBtnClick`. The engine must have been initialised for the run (`Init`). A VAT code that the
// chart does not know, and a foreign amount for accounts that take none, are refused rather than
// posted without VAT or without the amount.
PostingOutcome PostBooking(TBuchungsErfassung& engine, const BookingRequest& request);

}  // namespace posting
