#pragma once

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

// The input controls of the window "Buchungen erfassen", which every caller of the engine fills
// as a user would. Setting a picker's item index or an amount runs the engine's reaction.
struct BookingInputs {
    QDate cxDateEdit1;                      // "Belegdatum"
    QDate cxDateEdit2;                      // booking date, used while `In_BuchungsDatum` is set
    TextCombo cbStammText;                  // "Text1"
    Picker<books::TKonto> cbSoll;             // "Soll"
    Picker<books::TKonto> cbHaben;            // "Haben"
    QString eBeleg_Nr;                      // "Beleg"
    TextEdit eOPBeleg_Nr;                   // "OPBeleg": the open item a payment settles
    AmountEdit eFWBetrag;                   // "Kursbetrag"
    QString eWaehrung;                      // "Währung", read-only
    AmountEdit eBasisBetrag;                // "Basisbetrag"
    Picker<TMwStDataDA> cbMwSt;             // "Mehrwertsteuer"; no item or the text "0" = no VAT
    bool cxCheckBox1 = false;               // "Stapel-Buchung"
    bool Split = false;                     // one line of a split booking

    // False while an amount field holds a text that is no amount (`AmountEdit::InvalidMessage`).
    bool amountsReadable() const { return eFWBetrag.isValid() && eBasisBetrag.isValid(); }
};

}  // namespace posting
