#pragma once

#include "partners/CashDiscountProposal.h"
#include "partners/FieldMessages.h"
#include "partners/PartnerSide.h"
#include "partners/items/OpenItemWriter.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace books {
class Context;
struct OpenItemRow;
}

namespace partners {

class OpenItemRows;

inline const QString kBetragEingebenText = QStringLiteral("Bitte geben Sie einen Betrag ein!");
inline const QString kNurEinPostenText = QStringLiteral("Der Teilzahlungsbetrag ist nur auf einen offenen Posten anwendbar");
inline const QString kNichtMinusText = QStringLiteral("Teilzahlung nicht auf Minus-Betrag!");
inline const QString kKleinerText = QStringLiteral("Teilzahlungsbetrag muss kleiner sein als OP-ZahlBetrag");
inline const QString kNichtStatusBText = QStringLiteral("Bitte wählen Sie nicht OP mit Status B für Teilzahlung");
inline const QString kGeaendertText = QStringLiteral("Die Offenen Posten wurden inzwischen geändert, bitte neu laden!");

// The control a message about the partial amount points to.
inline const QString kPartialAmountField = QStringLiteral("eGesamtZahlBetrag");

// The partial-payment box of the window as it stands when the selection reads it.
struct PartialPaymentBox {
    bool ticked = false;               // cxCheckBox1
    platform::Money amount;            // eGesamtZahlBetrag
};

// The items of one partner selected in the open-item window, counted item by item in the order the
// bookkeeper chose them. Each payable item gets its payment proposal (cash discount, partial payment)
// written into its row at once, and the selection keeps the sums shown below the list. The discount
// goes by the date of the payment, the window's "Datum"; a "Datum" changed proposes every counted item
// again. A lead item in state B starts a selection of payments to post; payable items and leads are
// never counted together.
//
// Example, a debtor with 2 % discount: 501 (100.05, discount until 20.03.) then 502 (50.00, until
// 10.03.) counted with "Datum" 15.03.: 501 proposes 2.00 discount and 98.05 to pay, 502 pays 50.00;
// the sums show 150.05 open, 2.00 discount, 148.05 to pay. "Datum" 21.03.: 501 pays 100.05.
class OpenItemSelection {
public:
    struct Counted {
        CountedItem item;
        bool payable = false;
        bool lead = false;
    };
    // The sums of the counted items, kept as items come and go.
    struct Sums {
        platform::Money open, skonto, zahl;
        int payable = 0, negative = 0, leads = 0;
        void add(const Counted& counted, int sign);
    };
    // How the selection reaches its window: the partial-payment box, the window's own "Reset/TZ"
    // (which clears the selection too), the rows whose proposal changed and the date the payment is
    // made on ("Datum"; none while it is not typed, which is in time for no discount).
    struct Window {
        std::function<PartialPaymentBox()> partialBox;
        std::function<void()> reset;
        std::function<void(const std::vector<int>& opNrs)> proposalChanged;
        std::function<QDate()> datum;
    };

    OpenItemSelection(books::Context& context, const PartnerSide& side, OpenItemRows& rows, OpenItemWriter& writer,
                      const FieldMessages& fieldMessages, Window window);

    // A change of the grid's selection of one partner's items: `added` in grid order, `removed`.
    // Returns whether the selection took it whole, so that the grid shows what is counted.
    bool change(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed, int focused);
    // The same from the rows now selected: `selected` in grid order, `focused` among them or just
    // deselected.
    bool changeTo(int partnerNr, const std::vector<int>& selected, int focused);
    // Nothing counted any more; the item rows keep their proposals (an operation took them).
    void clear();
    // The counted items' proposals taken out of their rows, before the selection is given up
    // without an operation: no row keeps a payment nobody goes on to make. A database error is
    // said; the rows then keep them.
    void dropProposals();

    // The counted items proposed by "Datum" as it is now: those proposed by another date are
    // proposed again, in one transaction. False when that could not be written (said so): the
    // items keep what they were proposed.
    bool followDatum();

    // The selection of partner rows changed: `selected` in grid order, `focused` the row clicked.
    // The partners are kept in the order they were selected; in the debtor window one partner row
    // chosen alone starts over with nothing counted. Selecting items clears them.
    void partnersChanged(const std::vector<int>& selected, int focused);
    const std::vector<int>& selectedPartnerNrs() const { return selectedPartners_; }
    // The partner rows were read again: none is selected.
    void forgetPartners() { selectedPartners_.clear(); }

    const std::vector<Counted>& counted() const { return counted_; }
    std::vector<int> countedOpNrs() const;
    std::vector<CountedItem> countedPayable() const;
    std::vector<int> countedLeads() const;
    const Sums& sums() const { return sums_; }
    int partnerNr() const { return partnerNr_; }
    bool startedWithLead() const { return startedWithLead_; }
    // What the partial amount still leaves to apply, and what the partly paid item keeps open.
    platform::Money restGesamt() const { return restGesamt_; }
    platform::Money opRest() const { return opRest_; }
    platform::Money opRestBasis() const { return opRestBasis_; }

private:
    // One step of the count; false stops the rest of the change.
    bool select(const books::OpenItemRow& item);
    // Takes the item out of the count; false when it was not counted.
    bool deselect(int opNr);
    // A payable item with its proposal; false when refused.
    bool selectPayable(const books::OpenItemRow& item, CountedItem counted);
    PaymentProposal proposalFor(const books::OpenItemRow& item, const QDate& datum, bool partial) const;
    QDate datum() const;
    void count(Counted counted);
    void writeProposal(int opNr, const PaymentProposal& proposal);
    void reset();

    books::Context& context_;
    const PartnerSide& side_;
    OpenItemRows& rows_;
    OpenItemWriter& writer_;
    const FieldMessages& fieldMessages_;
    Window window_;

    std::vector<int> selectedPartners_;
    std::vector<Counted> counted_;
    Sums sums_;
    int clears_ = 0;
    int partnerNr_ = 0;
    bool foreignPartner_ = false;
    bool startedWithLead_ = false;
    platform::Money restGesamt_, opRest_, opRestBasis_;
    // The "Datum" the counted items were proposed by.
    QDate proposedBy_;
};

}  // namespace partners
