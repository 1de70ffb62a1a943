#pragma once

#include "journal/BatchSeams.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace journal {

inline const QString kOPBelegFehltText = QStringLiteral("Bitte OPBeleg-Nummer eingeben!");
inline const QString kMehrereOPKontenText =
    QStringLiteral("Mehrere Konten haben einen OP mit dieser Belegnummer, bitte wählen Sie das Konto!");

// Leaving "OPBeleg Nr" in the batch window: finds the partner who owns the referenced open item,
// proposes what is still open (less the discount while its window lasts, less what is pending
// against it; an amount typed before stays) and lists in the panel what was booked and is pending
// for that voucher. It also keeps "OPBeleg Nr" open only while the payment's partner has open items.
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
    struct Item;
    // The partner's side of the entry line's payment, or null for no payment.
    static const Side* sideOf(const TBookingStapel& stapel);
    std::optional<Item> readItem(const Side& side, int partnerNr, const QString& beleg);
    bool choosePartner(TBookingStapel& stapel, const Side& side, const QString& beleg);
    void propose(TBookingStapel& stapel, const Side& side, const QString& beleg);
    void fillPanel(int partnerNr, const QString& beleg, bool foreign);
    // The proposal (base, foreign) into the foreign amount or the base amount.
    void proposeAmount(TBookingStapel& stapel, bool foreign, const std::pair<platform::Money, platform::Money>& proposal);

    platform::db::Connection& connection_;
};

}  // namespace journal
