#pragma once

#include "posting/PostingOutcome.h"

#include <QString>

#include <optional>

namespace posting {

class OpenItemBook;
class PostingEngine;

inline const QString kMinusbetragOhneOPText =
    QStringLiteral("Bei Minusbetrag muss sich Belegnummer auf einen bestehenden OP beziehen!");
inline const QString kNeueRechnungDebitorText = QStringLiteral("Sie müssen hier eine neue Rechnung erstellen!");
inline const QString kNeueRechnungKreditorText =
    QStringLiteral("Sie müssen als neue Rechnung erfassen, ändern der Belegnummer!");

// The open item of an invoice: a debtor debited or a creditor credited gets a new item in state
// "A" for the booking's voucher, or the amount is added to the partner's item of that voucher
// (an item brought to 0 disappears). A part of a split booking always makes a new item. Runs in
// the posting's transaction; the item's number goes on the journal row.
class InvoiceItems {
public:
    explicit InvoiceItems(OpenItemBook& items);

    // A refusal ends the booking; nullopt lets it go on.
    std::optional<PostingOutcome> createInvoiceItem(PostingEngine& engine);

private:
    OpenItemBook& items_;
};

}  // namespace posting
