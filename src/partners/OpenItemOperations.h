#pragma once

#include "partners/FieldMessages.h"
#include "partners/PartnerSide.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace books {
class Context;
}

namespace partners {

class MergedPaymentPosting;
class OpenItemRows;
class OpenItemSelection;
class OpenItemWriter;
struct PaymentBankEntry;

inline const QString kBankkontoText = QStringLiteral("Bitte wählen Sie das Mandanten-Bankkonto aus!");
// Shown in the empty bank box too.
inline const QString kKeineBankText =
    QStringLiteral("Keine Bank erfasst: Bitte erfassen Sie die Bankdaten unter Einstellungen › Aktuelle Buchhaltung › Bankdaten.");
inline const QString kFremdwaehrungenText =
    QStringLiteral("Konten mit ungleichen Fremdwährungen dürfen nicht gegeneinander verbucht werden!");
inline const QString kMindestensZweiText = QStringLiteral("Bitte selektieren Sie mindestens 2 Offene Posten!");
inline const QString kNichtsZuVerrechnenText =
    QStringLiteral("Nichts zu verrechnen: Bitte wählen Sie zu den Offenen Posten auch eine Gutschrift aus!");
inline const QString kOpLoeschenText = QStringLiteral("Wollen Sie den Offenen Posten wirklich löschen?");
// Asked when an item deleted is still open: is the rest lost, or was it settled without the items?
inline const QString kOpRestDebitorFrage = QStringLiteral(
    "Der Offene Posten ist noch mit %1 offen. Was ist mit diesem Betrag geschehen?\n\n"
    "Ausbuchen (Verlust): Der Debitor bezahlt ihn nicht mehr. Er wird mit seinem MWST-Anteil vom Debitorenkonto "
    "ausgebucht (Erlösminderung).\n"
    "Ausserhalb beglichen: Er ist bereits anders verbucht (z.B. eine Zahlung ohne OP-Bezug). Es wird nichts gebucht; "
    "bei Ist-Versteuerung wird die MWST am Datum fällig.");
inline const QString kOpRestKreditorFrage = QStringLiteral(
    "Der Offene Posten ist noch mit %1 offen. Was ist mit diesem Betrag geschehen?\n\n"
    "Ausbuchen: Er wird nicht mehr bezahlt. Er wird mit seinem Vorsteuer-Anteil vom Kreditorenkonto ausgebucht.\n"
    "Ausserhalb beglichen: Er ist bereits anders verbucht (z.B. eine Zahlung ohne OP-Bezug). Es wird nichts gebucht.");
inline const QString kAusbuchenVerlustText = QStringLiteral("Ausbuchen (Verlust)");
inline const QString kAusbuchenText = QStringLiteral("Ausbuchen");
inline const QString kAusserhalbBeglichenText = QStringLiteral("Ausserhalb beglichen");
inline const QString kTransaktionText = QStringLiteral("DB-Fehler, Transaktion wird zurückgesetzt!");

// How an operation of the open-item window ended, and so what the window does next.
enum class OperationEnd {
    Refused,   // nothing written (a refusal or a database error said so): the window stays as it is
    Changed,   // another user changed the items meanwhile: nothing written, the window shows them anew
    Done,      // written: the window starts over with the partner's items read again
};

// The writes of the open-item window on what its selection counted: "Zahlen" merges the payable
// items into one payment through an own bank, "Verrechnen" offsets credit notes against items,
// "Rückgängig" gives a merged payment's items back, "OP löschen" deletes items and "Buchen" hands
// the counted lead items to the posting of merged payments. Each refuses with its message first,
// then writes in one transaction; a database error is shown and leaves everything as it was.
//
// Example: invoice 601 of 200.00 counted, bank 1021 chosen: "Zahlen" makes 601 a lead in state B
// paying 200.00; counted again, "Rückgängig" gives it back in state A.
class OpenItemOperations {
public:
    OpenItemOperations(books::Context& context, const PartnerSide& side, const OpenItemRows& rows,
                       OpenItemWriter& writer, const FieldMessages& fieldMessages);

    // `bank`: the own bank chosen, none when none is; `banksSet`: whether the bookkeeping has any
    // own bank at all, else the refusal says where to set one.
    OperationEnd pay(const OpenItemSelection& selection, const PaymentBankEntry* bank, bool banksSet);
    // "Verrechnen" and "OP löschen" on the window's "Datum", checked as every voucher date is.
    OperationEnd offset(const OpenItemSelection& selection, const QDate& belegDatum);
    OperationEnd undo(const OpenItemSelection& selection);
    // Asks first whether to delete, then, where the chosen items (credits included) leave an amount
    // open together, whether that rest is lost (written off) or was settled outside the open items.
    OperationEnd remove(const OpenItemSelection& selection, const QDate& belegDatum);
    // `belegNr` nullopt: the payment draws its number when posted; refused after drawing, it holds
    // the number drawn, for the payment made again.
    OperationEnd post(const OpenItemSelection& selection, const QDate& belegDatum, std::optional<QString>& belegNr,
                      MergedPaymentPosting& posting);

private:
    // Refuses a missing voucher date, or one outside the period or within the lock, about the date field.
    bool dateRefused(const QDate& belegDatum) const;
    // Runs a write of the item writer: false from it means the items changed meanwhile.
    OperationEnd run(const std::function<bool()>& write);

    books::Context& context_;
    const PartnerSide& side_;
    const OpenItemRows& rows_;
    OpenItemWriter& writer_;
    const FieldMessages& fieldMessages_;
};

}  // namespace partners
