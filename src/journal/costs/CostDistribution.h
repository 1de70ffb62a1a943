#pragma once

#include "journal/BatchSeams.h"
#include "journal/costs/CostBookingStore.h"
#include "journal/costs/CostCarrier.h"
#include "journal/costs/CostPickers.h"

#include "books/collection/TKonto.h"
#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace journal {

class TBookingStapel;

inline const QString kDatenVervollstaendigenText = QStringLiteral("Bitte vervollständige Sie die Daten!");
inline const QString kKostenstelleLeerText = QStringLiteral("Kostenstelle ist leer");
inline const QString kKostenbuchungWaehlenText = QStringLiteral("Bitte wählen Sie eine Kostenbuchung!");
inline const QString kBetragNichtNullText =
    QStringLiteral("Geänderter Betrag darf nicht Null sein, löschen Sie die Position!");

// What the amount column of the cost lines tells: no cost booking, lines that do not reach the
// total yet, lines that do. The view paints #C9D5FC, #FDFEE2 and #D5FDC4.
enum class CostTint { None, Incomplete, Complete };

// The cost panel of the batch window: distributes a pending booking over cost centres and cost
// objects, by the account's key inside the save's transaction or by hand before the save, and
// shows and changes the cost booking of a saved pending row.
//
// A hand capture (the account carries the cost flag without a key) locks the booking fields and
// the batch grid; each "Einfügen" stores a line; when the lines reach the net amount the pending
// row is saved with the cost postings in one transaction and linked to its cost booking. A
// capture given up (window closed or initialised) leaves nothing.
//
//     stapel.OKBtnClick();                          // DistributionStarted: 100.00 to distribute
//     costs.cbKostenstelle.setItemIndex(0);  costs.ceBetrag.setValue(60);  costs.bInsertClick();
//     costs.cbKostenstelle.setItemIndex(1);  costs.bInsertClick();      // 0 takes the rest: 40.00
//     // the pending row is stored, linked to its cost booking of 100.00 with two postings
class CostDistribution : public CostDistributionSeam {
public:
    explicit CostDistribution(TBookingStapel& stapel);

    // --- Controls ------------------------------------------------------------------------
    platform::Money ceNettoKostenBetrag;                       // "Gesamtkostenbetrag", read-only
    KostenKontoPicker cbKostenstelle;      // "Kostenstelle"
    KostenKontoPicker cbKostenTraeger;     // "Kostenträger"
    platform::AmountEdit ceBetrag;                             // "Betrag"
    std::vector<KostenPositionRow> Positions;                  // the positions grid
    int FocusedLine = -1;
    CostTint Tint = CostTint::None;
    // Pickers, amount and "Einfügen" take input (a cost booking is shown or captured).
    bool LinesEditable = false;
    // The booking fields of the entry line are read-only while a hand capture runs.
    bool BookingFieldsLocked = false;
    // "Keine Verteilung" stays hidden.
    static constexpr bool bNoVerteilungVisible = false;

    // --- State ---------------------------------------------------------------------------
    bool KostenCapture_New = true;
    int AktKBuchungs_Nr = 0;
    platform::Money SumBetrag;
    platform::Money GesamtBetragCurr;
    bool KBuchung_OK = false;
    bool Stapel = false;
    int AktSollSpalte = 0;
    int AktHabenSpalte = 0;

    // --- Handlers ------------------------------------------------------------------------
    // The window's initialisation: a capture still running is given up, the pickers refilled.
    void Init();
    // Closing the window gives up a capture still running.
    void FormClose();
    // The collection's lists were read again: the cost pickers offer the cost centres and objects
    // they now hold, the ones chosen stay.
    void collectionReloaded();
    void bInsertClick();                 // "Einfügen", also Enter in "Betrag"
    void cxButton77Click();              // "Kosten ändern"
    void cxButton3Click();               // "Kosten löschen"
    void bNoVerteilungClick();           // "Keine Verteilung"
    void SaveKBookingClick();            // the cost postings of the lines shown
    // The amount of a line edited in the positions grid.
    void cxGridDBTableView1DataControllerDataChanged(int line, platform::Money betrag);
    bool capturing() const { return capture_.has_value(); }

    // --- Seam of the batch window's save ---------------------------------------------------
    bool startHandDistribution(TBookingStapel& stapel) override;
    bool needsNewDistribution(const TBookingStapel& stapel, const books::CBuchungRow& row) const override;
    int distributeByKey(TBookingStapel& stapel) override;
    void showCostBooking(int kBuchungNr) override;
    void saved(TBookingStapel& stapel, const books::CBuchungRow& row) override;

private:
    // The hand capture running: the booking it distributes.
    struct Capture {
        int kontoNr = 0;
        int sign = 1;
        platform::Money net;   // in cents
        QDate belegDatum;
        QString belegNr;
    };

    void chooseLine(const KostenPositionRow& line);
    // The focused line, or null after "Bitte wählen Sie eine Kostenbuchung!".
    const KostenPositionRow* focusedLine();
    // Changes the lines of a cost booking in one transaction with its postings; false after a
    // database error (then nothing changed).
    bool changeLine(int kBuchungNr, const std::function<void()>& change);
    void afterLineChange();
    void showLines(std::vector<KostenPositionRow> lines);
    // The amount the lines must reach (the net while capturing, else the stored total).
    platform::Money lineTarget(const std::vector<KostenPositionRow>& lines) const;
    bool complete(const std::vector<KostenPositionRow>& lines) const;
    void showState();
    void lockBooking(bool locked);
    void giveUpCapture();
    // Rewrites the cost postings of the shown cost booking when its lines are complete, in
    // the caller's transaction; a capture writes its postings with the pending row instead.
    void rewritePostings(int kBuchungNr, const std::vector<KostenPositionRow>& lines);
    void writePostingsOf(int kBuchungNr);
    int distributeWithKey(TBookingStapel& stapel, const CostCarrier& carrier);

    TBookingStapel& stapel_;
    CostBookingStore store_;
    std::optional<Capture> capture_;
    std::optional<platform::Money> shownTotal_;   // the stored total of the cost booking shown
};

}  // namespace journal
