#pragma once

#include "partners/LetterKind.h"

namespace partners {

inline const QString kKeinePositionFakturierbarText = QStringLiteral("Keine der gewählten Positionen kann fakturiert werden!");
inline const QString kNichtsFakturierbarText = QStringLiteral("Den gewählten Debitoren kann nichts fakturiert werden!");

// The cash discount a collective invoice offers: the total less the discount on the part whose
// discount date has not passed, the discount exact from the rate's decimal form and rounded to
// cents half to even once; 0 without a rate or without such a part.
//
// Example: 150.00 of which 100.00 still in time, at 2 %: 150.00 − 2.00 = 148.00.
platform::Money SkontoBetragOf(platform::Money total, platform::Money inTime, double skontoSatz);

// "Sammelrechnung": one invoice per debtor listing its items in state A or R, oldest first, with
// their total, the amount payable within the discount days and the bookkeeping's invoice text and
// VAT number; a debtor without such items gets none (no invoice of 0.00 goes out). Items chosen
// one by one are listed unless in state U, G or B. Printed, the items become invoiced (F).
class CollectiveInvoice final : public LetterKind {
public:
    explicit CollectiveInvoice(books::Context& context);

    QString component() const override { return QStringLiteral("RechnungReport"); }
    QString standardFile() const override { return QStringLiteral("RechnungReport.fr3"); }
    books::OpenItemState printedState() const override { return books::OpenItemState::F; }

private:
    QString progressCaption() const override { return QStringLiteral("Rechnungen werden erstellt …"); }
    QString letterName() const override { return QStringLiteral("Rechnung"); }
    QString nothingTakenMessage() const override { return kKeinePositionFakturierbarText; }
    NoItemsMessages noItemsMessages() const override
    {
        return NoItemsMessages{kKeineOffenenPostenText, kNichtsFakturierbarText};
    }
    QString leftOutReason(books::OpenItemState state) const override;
    void clearTables() override { tables_.clear(); }
    std::vector<partners::LetterItem> itemsOf(int debitorNr) override { return reads_.QryRechnung(debitorNr); }
    bool takes(const partners::LetterItem& item) const override;
    void arrange(std::vector<partners::LetterItem>&) const override {}
    void write(const books::PartnerRecord& debtor, const std::vector<partners::LetterItem>& items) override;

    partners::InvoiceTables tables_;
};

}  // namespace partners
