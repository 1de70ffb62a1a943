#pragma once

#include "posting/PostingInput.h"
#include "posting/TMwStDataDA.h"

#include "books/collection/TKonto.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"
#include "platform/ui/TextEdit.h"

#include <QDate>
#include <QString>

namespace posting {

using platform::AmountEdit;
using platform::TextCombo;
using platform::TextEdit;
// The engine's pick lists are sorted by text: labels are looked up by text on every booking.
template <typename Object>
using Picker = platform::Picker<Object, platform::ItemOrder::ByText>;

// The fields that choosing the accounts sets (see AccountReactions): the open item's voucher is
// open for a payment or a refund (ItemReference), the foreign amount for a foreign-currency side,
// and a VAT code is proposed.
struct AccountChoiceFields {
    TextEdit eOPBeleg_Nr;                   // "OPBeleg": the open item a payment settles or a refund pays back
    AmountEdit eFWBetrag;                   // "Kursbetrag"
    QString eWaehrung;                      // "Währung", read-only
    Picker<TMwStDataDA> cbMwSt;             // "Mehrwertsteuer"; no item or the text "0" = no VAT
};

// The input controls of the windows "Buchungen erfassen" and "Stapelbuchungen"; setting a picker's
// item index or an amount runs the window's reaction.
struct BookingInputs : AccountChoiceFields {
    QDate cxDateEdit1;                      // "Belegdatum"
    QDate cxDateEdit2;                      // booking date, used while `In_BuchungsDatum` is set
    TextCombo cbStammText;                  // "Text1"
    Picker<books::TKonto> cbSoll;             // "Soll"
    Picker<books::TKonto> cbHaben;            // "Haben"
    QString eBeleg_Nr;                      // "Beleg"
    AmountEdit eBasisBetrag;                // "Basisbetrag"
    bool cxCheckBox1 = false;               // "Stapel-Buchung"
    bool Split = false;                     // one line of a split booking

    // False while an amount field holds a text that is no amount (`AmountEdit::InvalidMessage`).
    bool amountsReadable() const { return eFWBetrag.isValid() && eBasisBetrag.isValid(); }
};

struct EngineState;

// After both account pickers were filled anew, their choices kept (Picker::replaceItems): the
// engine's accounts are the items now chosen, with what the collection now holds of them (a VAT
// figure the method moved, a new name); a side whose account is gone is no longer chosen.
void FollowRefilledAccounts(const BookingInputs& inputs, EngineState& engine);

// The booking the controls hold, as the engine posts or stages it. The foreign amount's state and
// rate are the window's (`ForeignAmount::None`, no rate, unless given).
PostingInput EnteredBooking(const BookingInputs& inputs, ForeignAmount foreign = ForeignAmount::None, double kurs = 0.0);

}  // namespace posting
