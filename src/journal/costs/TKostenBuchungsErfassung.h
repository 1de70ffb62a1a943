#pragma once

#include "journal/costs/CostBookingStore.h"
#include "journal/costs/CostPickers.h"

#include "books/collection/TKonto.h"
#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"

#include <QDate>
#include <QString>

#include <vector>

namespace books {
class Context;
}

namespace journal {

// "Kostenbuchungs-Erfassung": a free-standing cost booking (cost type, voucher date and number,
// total) distributed over cost centre lines. It has no window of its own; the cost-booking
// import drives it one booking per line, as a user would fill it:
//
//     capture.Init();  capture.CSVKBookingsImport = true;
//     capture.cbPKostenArt.selectText("4000 Materialaufwand");
//     capture.cxDateEdit1 = date;  capture.ceBelegNr = "R-17";  capture.ceGesamtBetrag.setValue(250);
//     capture.cbKostenStelle.selectText("10 Werkstatt");  capture.ceBetrag.setValue(250);
//     capture.bInsertClick();     // header, line, cost posting; ready for the next booking
//
// A line counts once it is stored; the cost postings carry their line's amount and are written
// in one transaction when the lines reach the total.
class TKostenBuchungsErfassung {
public:
    static inline const QString Caption = QStringLiteral("Kostenbuchungs-Erfassung");

    explicit TKostenBuchungsErfassung(books::Context& context);

    // --- Controls ------------------------------------------------------------------------
    platform::Picker<books::TKonto> cbPKostenArt;          // "Primärkostenart"
    QDate cxDateEdit1;                                     // "Belegdatum"
    QString ceBelegNr;                                     // "Belegnummer"
    platform::AmountEdit ceGesamtBetrag;                   // "Gesamtbetrag"
    KostenKontoPicker cbKostenStelle;                      // "Kostenstelle"
    KostenKontoPicker cbKostenTraeger;                     // "Kostenträger"
    platform::AmountEdit ceBetrag;                         // "Betrag"
    std::vector<KostenPositionRow> Positions;              // the lines of the current booking
    bool bInsert = true;                                   // "Einfügen" enabled

    // --- State ---------------------------------------------------------------------------
    int AktKBuchungs_Nr = 0;
    bool Stapel = false;
    bool KBuchung_OK = false;
    bool CSVKBookingsImport = false;
    platform::Money SumBetrag;
    platform::Money GesamtBetragCurr;
    bool New = true;

    void Init();
    void bInsertClick();                                   // "Einfügen"
    void cxButton1Click();                                 // "Speichern"
    // The navigator's delete of a line.
    void cxGrid1DBTableView1NavigatorButtonsButtonClick(int line);
    void cxButton3Click();                                 // "Schliessen"
    void FormClose();

private:
    void clearInputs();
    void finish();
    void giveUpUnfinished();

    books::Context& context_;
    CostBookingStore store_;
    KostenBuchungRow header_;   // the header of the booking being captured
};

}  // namespace journal
