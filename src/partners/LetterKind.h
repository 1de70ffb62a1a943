#pragma once

#include "books/partners/OpenItemState.h"
#include "partners/items/LetterTables.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace books {
class Context;
}
namespace platform {
class Progress;
}

namespace partners {

inline const QString kNichtsGewaehltText = QStringLiteral("Bitte wählen Sie Debitor(en) oder Position(en)");
inline const QString kKeineOffenenPostenText = QStringLiteral("Die gewählten Debitoren haben keine Offenen Posten!");
// Followed by the letter's name ("Mahnung"), then a line per debtor left out saying why.
inline const QString kKeinBriefText = QStringLiteral("Diese Debitoren erhalten keine %1:");
inline const QString kNurDruckenVersendetText = QStringLiteral(
    "Als versandte %1 gilt erst, was gedruckt oder als PDF exportiert wird; die Vorschau allein ändert nichts.");

// What one run of a letter wrote into its work tables: the items it lists, as it read them, and
// the debtors it writes to. Printing records exactly these.
struct FilledLetters {
    std::vector<partners::LetterItem> items;
    std::set<int> debtors;
};

// One kind of letter printed from the debtors' open items (the collective invoice, the dunning
// letter): its report component and standard template, the state its items get when it is
// printed, and the fill of its work tables.
class LetterKind {
public:
    virtual ~LetterKind() = default;

    virtual QString component() const = 0;
    virtual QString standardFile() const = 0;
    virtual books::OpenItemState printedState() const = 0;
    // What the preview says: only printing or the PDF sends the letters, the preview alone changes
    // nothing.
    QString previewNote() const { return kNurDruckenVersendetText.arg(letterName()); }

    // Empties the work tables and fills them in one transaction: a letter per chosen debtor with
    // something to claim, in selection order, with the debtor's items; or else one letter with the
    // items chosen one by one in one debtor's list, those the letter takes. A chosen debtor with
    // nothing the letter lists gets none (no letter of 0.00 goes out), and the run names it and
    // says why ("Debitor 100003 Leer AG: keine Offenen Posten."). Nullopt (said to the user) when
    // nothing is chosen, none of the chosen debtors gets a letter, or none of the chosen items is
    // taken; the refusal says why the items are left out ("1 Posten ist bereits gemahnt."). Changes
    // nothing but the work tables; throws on a database error.
    std::optional<FilledLetters> fill(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs,
                                      platform::Progress& progress);

protected:
    explicit LetterKind(books::Context& context);

    virtual QString progressCaption() const = 0;
    // The letter's name in a sentence: "Mahnung", "Rechnung".
    virtual QString letterName() const = 0;
    virtual QString nothingTakenMessage() const = 0;
    // Said when none of the chosen debtors gets a letter: they have no item at all, or none of
    // their items is one the letter lists (followed by why).
    struct NoItemsMessages {
        QString noItems;
        QString noneListed;
    };
    virtual NoItemsMessages noItemsMessages() const = 0;
    // Why the letter leaves out an item, to follow "1 Posten ist" ("bereits gemahnt"): a credit
    // by its sign, any other item by its state; each kind adds the states only it leaves out.
    virtual QString leftOutReason(books::OpenItemState state) const;
    virtual void clearTables() = 0;
    // A debtor's items as the letter lists them.
    virtual std::vector<partners::LetterItem> itemsOf(int debitorNr) = 0;
    // Whether an item chosen one by one is listed.
    virtual bool takes(const partners::LetterItem& item) const = 0;
    // Puts the items chosen one by one into the letter's order.
    virtual void arrange(std::vector<partners::LetterItem>& items) const = 0;
    // Writes the letter of a debtor (read with `QryDebitor`) with these items.
    virtual void write(const books::PartnerRecord& debtor, const std::vector<partners::LetterItem>& items) = 0;

    books::Context& context_;
    partners::LetterReads reads_;

private:
    // The letter of one debtor; false when the debtor is gone.
    bool letter(int debitorNr, const std::vector<partners::LetterItem>& items, FilledLetters& filled);
    // The refusal: its first line, then per reason how many items it leaves out.
    QString refusal(const QString& headline, const std::vector<partners::LetterItem>& leftOut) const;
    // Per reason how many items the letter leaves out: "1 Posten ist bereits gemahnt.".
    QStringList reasons(const std::vector<partners::LetterItem>& leftOut) const;
    // The chosen debtors that get no letter, each named with why.
    QString debtorsLeftOut(const std::vector<int>& debitorNrs);
};

}  // namespace partners
