#pragma once

#include "partners/LetterKind.h"

namespace partners {

inline const QString kKeinePositionMahnbarText = QStringLiteral("Keine der gewählten Positionen kann gemahnt werden!");
inline const QString kNichtsZuMahnenText = QStringLiteral("Bei den gewählten Debitoren ist nichts zu mahnen!");

// "Mahnung": one letter per debtor listing its items due for dunning (state M), grouped by level,
// highest first, then by date, each level once with its letter text and fee (a fee only when
// positive; a level outside 1 to 6 without either); then the late-payment interest from the day
// each item first fell due, whatever its level, rounded to cents once per debtor, and the total
// claimed: open amounts + fees + interest. Each item shows the day it fell due. A chosen debtor
// without such items gets no letter (a letter claiming 0.00 is no dunning), and the run names it;
// items chosen one by one are grouped the same way. Printed, the items become dunned (G).
class DunningLetters final : public LetterKind {
public:
    explicit DunningLetters(books::Context& context);

    QString component() const override { return QStringLiteral("MahnungReport"); }
    QString standardFile() const override { return QStringLiteral("MahnungReport.fr3"); }
    books::OpenItemState printedState() const override { return books::OpenItemState::G; }

private:
    QString progressCaption() const override { return QStringLiteral("Mahnungen werden erstellt …"); }
    QString letterName() const override { return QStringLiteral("Mahnung"); }
    QString nothingTakenMessage() const override { return kKeinePositionMahnbarText; }
    NoItemsMessages noItemsMessages() const override { return {kKeineOffenenPostenText, kNichtsZuMahnenText}; }
    void clearTables() override { tables_.clear(); }
    std::vector<partners::LetterItem> itemsOf(int debitorNr) override { return reads_.QryMofDebitor(debitorNr); }
    bool takes(const partners::LetterItem& item) const override;
    QString leftOutReason(books::OpenItemState state) const override;
    void arrange(std::vector<partners::LetterItem>& items) const override;
    void write(const books::PartnerRecord& debtor, const std::vector<partners::LetterItem>& items) override;
    // The day the item first fell due (`FirstDueDate`), by the debtor's dunning days.
    std::optional<QDate> dueSince(const partners::LetterItem& item, int dunningDays) const;

    partners::DunningTables tables_;
};

}  // namespace partners
