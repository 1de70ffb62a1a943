#pragma once

#include "books/BookingsSeen.h"
#include "books/datamodule/StatusIcons.h"
#include "books/generators/VoucherNumbers.h"
#include "partners/FieldMessages.h"
#include "partners/MergedPaymentPosting.h"
#include "partners/OpenItemCurrencies.h"
#include "partners/OpenItemDunning.h"
#include "partners/OpenItemListHooks.h"
#include "partners/OpenItemOperations.h"
#include "partners/OpenItemRows.h"
#include "partners/OpenItemSelection.h"
#include "partners/PartnerSide.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/OpenItemWriter.h"
#include "partners/items/PartnerStatusIcons.h"
#include "partners/items/PaymentBanks.h"

#include <QDate>

#include <functional>
#include <optional>
#include <vector>

namespace books {
class Context;
}
namespace platform::grid {
class ExportableGrid;
}

namespace partners {

inline const QString kTeilbetragText = QStringLiteral("Bitte wählen Sie den Teilbetrag und danach einen Offenen Posten!");
inline const QString kImPlusText = QStringLiteral("Betrag muss im Plus sein!");
inline const QString kNochVorbereitetText = QStringLiteral("Diese Zahlungen sind noch vorbereitet und nicht gebucht:");
inline const QString kStatusBarHint = QStringLiteral(
    "Teilzahlung zuerst Reset/TZ, dann bei Teilzahlung markieren, Betrag einsetzen und erst dann einen OP wählen");

// The open-item window of one side ("Debitoren", "Kreditoren"): its controls, their layouts and
// the handlers. Each job is a piece of its own: what it lists (`OpenItemRows`), the selection
// with its payment proposal (`OpenItemSelection`), the writes "Zahlen", "Verrechnen",
// "Rückgängig", "OP löschen" and "Buchen" (`OpenItemOperations`), the dunning marks
// (`OpenItemDunning`), the lists handed to the letters and the payment list (`OpenItemListHooks`)
// and the foreign currencies shown (`OpenItemCurrencies`).
//
// The grid reports each change of an item list's selection with the rows selected in grid order
// and the focused one; the window counts them item by item (the focused one last) and says
// which rows stay selected (`countedOpNrs`), so the grid shows exactly what is in the sums.
class OpenItemWindow {
public:
    OpenItemWindow(books::Context& context, const PartnerSide& side, books::StatusIcons& icons);
    virtual ~OpenItemWindow() = default;

    const PartnerSide& side() const { return side_; }

    // Data: the partners and every item of the side (`ADOTable1`, `ADOTable2`).
    OpenItemRows& rows() { return rows_; }
    const OpenItemRows& rows() const { return rows_; }
    std::vector<const books::OpenItemRow*> itemsOf(int partnerNr) const { return rows_.itemsOf(partnerNr); }
    const books::OpenItemRow* item(int opNr) const { return rows_.item(opNr); }
    // The icon an item with this letter shows (the bytes of its state's icon file); none for an
    // item without a letter or when the file cannot be read, as for an item stored without icon.
    QByteArray iconOfLetter(const std::optional<QString>& letter) const;

    // Controls.
    bool cxCheckBox1 = false;
    platform::Money eGesamtZahlBetrag;
    platform::Money eOffenerB, eSkonto, eB;
    std::vector<partners::PaymentBankEntry> cbBank;
    int cbBankIndex = -1;
    QDate cxDateEdit1;   // "Datum": the payments' date, by which the discounts are proposed
    QString eBeleg_Nr;
    QString eSearchReBeleg;
    struct Enabled {
        bool cxGroupBox1 = true, cxCheckBox1 = true, eGesamtZahlBetrag = false;
        bool cxGroupBox2 = false, cbBank = false, bZahlen = false, bVerrechnen = false;
        // "Datum" (and "Beleg") in every state: the date of the payments comes first.
        bool cxGroupBox3 = true, bBuchen = false, bUndo = false;
    } enabled;
    bool Showing = false;

    // Entry point (`sbDebitorenClick` / `sbKreditorenClick`): reload, show or raise.
    void entryClick();
    void FormShow();
    void FormClose();
    // "Neu laden": the partners, their items and the own banks read again.
    void bRefreshClick();
    // "Reset/TZ": the window starts over; the items counted lose their proposals.
    void bResetClick();
    // The own banks that may pay, read again (the settings may have changed them); the chosen
    // one stays chosen.
    void readBanks();
    // Back at the window: a voucher field that still shows the proposal shows the next free
    // number again (another window or user may have drawn meanwhile); a typed number stays.
    void renewBelegNr();
    // The window comes to the front: the own banks, the voucher proposed and the items of the
    // partners booked meanwhile (by another window or user) as they are now. Items counted of such
    // a partner may have been settled meanwhile: the window starts over.
    void FormActivate();

    QString currencyOf(int partnerNr) const { return currencies_.currencyOf(partnerNr); }
    std::optional<platform::Money> exchangeDifferenceOf(const books::OpenItemRow& item)
    {
        return currencies_.exchangeDifferenceOf(item);
    }
    bool foreignCurrencies() const { return currencies_.foreignCurrencies(); }

    // The selection of one partner's items changed: `selected` in grid order, `focused` among them
    // or just deselected.
    void selectionChanged(int partnerNr, const std::vector<int>& selected, int focused);
    // The same as a change of the grid's selection: `added` in grid order, `removed`. Returns
    // whether the window took it whole, so that it counts what the grid now shows if it counted
    // what the grid showed before.
    bool selectionDelta(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed, int focused);
    std::vector<int> countedOpNrs() const { return selection_.countedOpNrs(); }
    int actPartnerNr() const { return selection_.partnerNr(); }

    // The selection of partner rows changed: `selected` in grid order, `focused` the row clicked.
    void partnerSelectionChanged(const std::vector<int>& selected, int focused);
    const std::vector<int>& selectedPartnerNrs() const { return selection_.selectedPartnerNrs(); }

    // "Teilzahlung", usable in every state: the amount field is editable at once. One payable item
    // counted: that item is paid in part once its amount is typed. Otherwise the window starts over
    // and the amount comes first, then the item, as the status line then says: no message box
    // takes the keyboard from the amount being typed.
    void cxCheckBox1Click(bool ticked);
    // The status line (`dxStatusBar1`): its fixed hint, or what a partial payment still waits for.
    QString statusText() const;
    // A new partial amount; an unreadable one is none.
    void eGesamtZahlBetragChanged(std::optional<platform::Money> amount);

    // "Datum" left: the items counted are proposed again by it. The date stays while items are
    // chosen, merged and posted, until the bookkeeper types another; a window shown anew proposes
    // today's. What is already merged ("Zahlen") keeps the discount it was merged with: it may be
    // in a payment file already, and "Buchen" dates its booking.
    bool cxDateEdit1Exit();

    // "Zahlen": the counted items merged into one payment, whose lead is then chosen to be posted.
    bool bZahlenClick();
    // "Verrechnen" and "OP löschen" settle on the date in "Datum" (`cxDateEdit1`), checked as every
    // voucher date is; what they release falls in that date's quarter.
    bool bVerrechnenClick();
    bool bUndoClick();
    // "Buchen": the counted lead items to the posting of merged payments, after the date checks.
    // Posted, it names the payments of the side still prepared ("Zahlen") and not posted, so that
    // none waits unseen; it posts only what the bookkeeper chose, under the date and voucher typed
    // for it.
    bool bBuchenClick();
    bool bDelClick();
    // "Export HTML->Excel": the grid with every partner opened, under a chosen name.
    bool exportHtml(const platform::grid::ExportableGrid& grid);
    // "Suche": per partner its first item with exactly this voucher.
    std::vector<std::pair<int, int>> bSearchReBelegClick() const;

    // How the widget shows the window and takes in reloaded rows; tests leave it empty.
    // `itemsChanged` names the items whose proposal changed in `Items`, `partnerReloaded` the
    // partner whose items were read again (without it the widget reloads everything).
    struct Window {
        std::function<void()> show;
        std::function<void()> reload;
        std::function<void()> close;
        std::function<void(const std::vector<int>& opNrs)> itemsChanged;
        std::function<void(int partnerNr)> partnerReloaded;
    };
    // Closed with the bookkeeping.
    void closeWindow();
    void setWindow(Window window) { window_ = std::move(window); }
    // How a message about one of the window's fields finds that field in the widget, and how the
    // widget shows the window's present state before a message or question is shown over it.
    void setFieldLookup(FieldMessages::Lookup lookup) { fieldMessages_.setLookup(std::move(lookup)); }
    void setBeforeMessages(std::function<void()> show) { fieldMessages_.setBeforeShowing(std::move(show)); }
    void setBookingDialogShowing(std::function<bool()> showing) { bookingDialogShowing_ = std::move(showing); }

    // "Sammelrechnung", "Mahnung" (debtors) and "Zahlungsliste" (creditors), run by the features
    // that print them.
    using ListHook = partners::ListHook;
    using ListHookRun = OpenItemListHooks::Run;
    void setListHook(ListHook hook, ListHookRun run) { listHooks_.set(hook, std::move(run)); }
    bool hasListHook(ListHook hook) const { return listHooks_.has(hook); }
    // With the partners as selected in the window.
    void runListHook(ListHook hook);
    void runListHook(ListHook hook, const std::vector<int>& partnerNrs);

    // Where "Buchen" posts; the default posts nothing. The posting outlives the window.
    void setMergedPaymentPosting(MergedPaymentPosting& posting) { posting_ = &posting; }

private:
    void startLayout();
    // Nothing counted, the start layout; the rows keep what an operation left in them.
    void startOver();
    // The counted items proposed by "Datum" as it is now, and the sums shown after them.
    bool followDatum();
    // The sums and the buttons after a change of the selection.
    void showSelection();
    void proposeBelegNr();
    void reload();
    void readRows();
    void reloadPartner(int partnerNr);
    // The partners whose accounts were booked since the window last looked, read again, but for
    // `justRead`; the journal is seen from then on. A database error is said.
    void readBookedPartners(int justRead = 0);
    // The partner's items as the rows hold them now.
    void showPartner(int partnerNr);
    // After an operation: the window starts over and shows the partner's items as they are now,
    // read again, or as `takeDone` puts into the rows what the operation did.
    bool finish(OperationEnd end, const std::function<void()>& takeDone = {});
    void tellPaymentsStillPrepared();
    const partners::PaymentBankEntry* chosenBank() const;

    books::Context& context_;
    const PartnerSide& side_;
    books::StatusIcons& icons_;
    partners::OpenItemSnapshots snapshots_;
    partners::PartnerStatusIcons partnerIcons_;
    partners::OpenItemWriter writer_;
    FieldMessages fieldMessages_;
    OpenItemRows rows_;
    OpenItemSelection selection_;
    OpenItemOperations operations_;
    OpenItemCurrencies currencies_;
    OpenItemDunning dunning_;
    OpenItemListHooks listHooks_;
    Window window_;
    std::function<bool()> bookingDialogShowing_;
    MergedPaymentPosting defaultPosting_;
    MergedPaymentPosting* posting_ = &defaultPosting_;

    // The item the box was ticked for, counted again once its partial amount is typed.
    struct PartialItem {
        int partnerNr = 0;
        int opNr = 0;
    };
    std::optional<PartialItem> partialItem_;
    // The voucher number proposed for "Buchen", drawn as every writer draws it.
    books::VoucherNumbers belegNumbers_;
    // What the rows have taken in of the journal.
    books::BookingsSeen seen_;
};

class TDebitorenOP : public OpenItemWindow {
public:
    TDebitorenOP(books::Context& context, books::StatusIcons& icons) : OpenItemWindow(context, debtorSide(), icons) {}
    void sbDebitorenClick() { entryClick(); }
    bool bExportExcelClick(const platform::grid::ExportableGrid& grid) { return exportHtml(grid); }
    void cxGrid2DBTableView1SelectionChanged(const std::vector<int>& selected, int focused)
    {
        partnerSelectionChanged(selected, focused);
    }
};

class TKreditorenOP : public OpenItemWindow {
public:
    TKreditorenOP(books::Context& context, books::StatusIcons& icons) : OpenItemWindow(context, creditorSide(), icons) {}
    void sbKreditorenClick() { entryClick(); }
    bool bkBuchenClick() { return bBuchenClick(); }
    bool bExcelExportClick(const platform::grid::ExportableGrid& grid) { return exportHtml(grid); }
};

}  // namespace partners
