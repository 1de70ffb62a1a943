#pragma once

#include "journal/BatchSeams.h"
#include "journal/NamedItemCheck.h"
#include "posting/ItemReference.h"
#include "journal/VoucherLines.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace journal {

// Left empty for a partner with items to name; "0" names none.
inline const QString kOPBelegFehltText = QStringLiteral(
    "Bitte OPBeleg-Nummer eingeben!\nMit «0» bezieht sich die Buchung auf keinen Offenen Posten: "
    "eine Gutschrift oder Zahlung wird ein eigener Gutschrift-OP.");
inline const QString kMehrereOPKontenText =
    QStringLiteral("Mehrere Konten haben einen OP mit dieser Belegnummer, bitte wählen Sie das Konto!");
// "OPBeleg Nr" naming no item.
inline const QString kKeinOPBeleg = QStringLiteral("0");

// Leaving "OPBeleg Nr" in the batch window: finds the partner who owns the referenced open item,
// proposes what is still open (less the discount while its window lasts, less what is pending
// against it; an amount typed before stays) and lists in the panel what was booked and is pending
// for that voucher; a voucher of which no partner of the side has an item is said to be paid, or
// not the partner's (`NamedItemCheck`), and stays in the field to be corrected. It also keeps "OPBeleg Nr" open only while the line's partner has an item to
// name: for a payment its open items, its credit items among them, and the invoices pending in the
// user's batch, which "Stapel buchen" posts before the payment; for a refund its credit items and
// the credit notes pending in the user's batch that name no item (each makes a credit item of its
// voucher).
class OpenAmountProposal : public OpenItemReferenceSeam {
public:
    explicit OpenAmountProposal(platform::db::Connection& connection);

    void eOPBeleg_NrExit(TBookingStapel& stapel) override;
    void paymentPartnerChosen(TBookingStapel& stapel) override;
    void showNamedItem(TBookingStapel& stapel) override;
    void clearPanel() override { gOP.clear(); }
    void showPanel(std::vector<OpenItemPanelRow> rows) override { gOP = std::move(rows); }
    const std::vector<OpenItemPanelRow>& panelRows() const override { return gOP; }

    platform::Money OffenerBasisBetrag;
    platform::Money OffenerBetrag;
    std::vector<OpenItemPanelRow> gOP;

private:
    struct Side;
    struct Line;
    struct Item;
    // The entry line's partner and the forms of its side, or nullopt for a line that names no item.
    static std::optional<Line> lineOf(TBookingStapel& stapel);
    std::vector<OpenItemPanelRow> itemsToName(const TBookingStapel& stapel, const Line& line);
    std::optional<Item> readItem(const Side& side, int partnerNr, const QString& beleg);
    bool choosePartner(TBookingStapel& stapel, const Line& line, const QString& beleg);
    void propose(TBookingStapel& stapel, const Line& line, const QString& beleg);
    // Which pending rows of one side count for a voucher: those naming it, those carrying or naming
    // it, or those naming it or making it (carrying it and naming no item).
    enum class Counting { Naming, CarryingOrNaming, MakingOrNaming };
    // The pending amounts (base, foreign) of the partner's rows on one side that count for the voucher.
    std::pair<platform::Money, platform::Money> pendingSums(const QString& column, int partnerNr, const QString& beleg,
                                                            Counting counting);
    // The proposal (base, foreign) into the foreign amount or the base amount.
    void proposeAmount(TBookingStapel& stapel, bool foreign, const std::pair<platform::Money, platform::Money>& proposal);

    platform::db::Connection& connection_;
    VoucherLines voucherLines_;
    NamedItemCheck namedItem_;
};

}  // namespace journal
