#pragma once

#include "books/datamodule/StatusIcons.h"
#include "books/partners/PartnerRecord.h"
#include "books/partners/PartnerWriter.h"
#include "partners/CashDiscountProposal.h"
#include "partners/DunningEscalation.h"
#include "partners/FieldMessages.h"
#include "partners/MergedPaymentPosting.h"
#include "partners/PartnerSide.h"
#include "partners/items/OpenItemList.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/OpenItemWriter.h"
#include "partners/items/PartnerStatusIcons.h"
#include "partners/items/PaymentBanks.h"
#include "posting/ExchangeDifference.h"

#include <QDate>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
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
inline const QString kBetragEingebenText = QStringLiteral("Bitte geben Sie einen Betrag ein!");
inline const QString kNurEinPostenText = QStringLiteral("Der Teilzahlungsbetrag ist nur auf einen offenen Posten anwendbar");
inline const QString kNichtMinusText = QStringLiteral("Teilzahlung nicht auf Minus-Betrag!");
inline const QString kKleinerText = QStringLiteral("Teilzahlungsbetrag muss kleiner sein als OP-ZahlBetrag");
inline const QString kNichtStatusBText = QStringLiteral("Bitte wählen Sie nicht OP mit Status B für Teilzahlung");
inline const QString kBankkontoText = QStringLiteral("Bitte wählen Sie das Mandanten-Bankkonto aus!");
inline const QString kFremdwaehrungenText =
    QStringLiteral("Konten mit ungleichen Fremdwährungen dürfen nicht gegeneinander verbucht werden!");
inline const QString kMindestensZweiText = QStringLiteral("Bitte selektieren Sie mindestens 2 Offene Posten!");
inline const QString kNichtsZuVerrechnenText =
    QStringLiteral("Nichts zu verrechnen: Bitte wählen Sie zu den Offenen Posten auch eine Gutschrift aus!");
inline const QString kOpLoeschenText = QStringLiteral("Wollen Sie den Offenen Posten wirklich löschen?");
inline const QString kGeaendertText = QStringLiteral("Die Offenen Posten wurden inzwischen geändert, bitte neu laden!");
inline const QString kTransaktionText = QStringLiteral("DB-Fehler, Transaktion wird zurückgesetzt!");
inline const QString kStatusBarHint = QStringLiteral(
    "Teilzahlung zuerst Reset/TZ, dann bei Teilzahlung markieren, Betrag einsetzen und erst dann einen OP wählen");

// The open-item window of one side ("Debitoren", "Kreditoren"): the partners with their items,
// the selection with its payment proposal, and the operations "Zahlen", "Verrechnen",
// "Rückgängig", "Reset/TZ" and "OP löschen".
//
// The grid reports each change of an item list's selection with the rows selected in grid order
// and the focused one; the window counts them item by item (the focused one last) and says
// which rows stay selected (`countedOpNrs`), so the grid shows exactly what is in the sums.
class OpenItemWindow {
public:
    OpenItemWindow(books::Context& context, const PartnerSide& side, books::StatusIcons& icons);
    virtual ~OpenItemWindow() = default;

    const PartnerSide& side() const { return side_; }

    // Data: the partners and every item of the side (`ADOTable1`, `ADOTable2`). After an
    // operation only the touched partner's items are replaced, so `Items` keeps no order; a
    // partner's items come by number through `itemsOf`.
    std::vector<books::PartnerRecord> Partners;
    std::vector<books::OpenItemRow> Items;
    std::vector<const books::OpenItemRow*> itemsOf(int partnerNr) const;
    const books::OpenItemRow* item(int opNr) const;
    // The icon an item with this letter shows (the bytes of its state's icon file); none for an
    // item without a letter or when the file cannot be read, as for an item stored without icon.
    QByteArray iconOfLetter(const std::optional<QString>& letter) const;

    // Controls.
    bool cxCheckBox1 = false;
    platform::Money eGesamtZahlBetrag;
    platform::Money eOffenerB, eSkonto, eB;
    std::vector<partners::PaymentBankEntry> cbBank;
    int cbBankIndex = -1;
    QDate cxDateEdit1;
    QString eBeleg_Nr;
    QString eSearchReBeleg;
    struct Enabled {
        bool cxGroupBox1 = true, cxCheckBox1 = true, eGesamtZahlBetrag = false;
        bool cxGroupBox2 = false, cbBank = false, bZahlen = false, bVerrechnen = false;
        bool cxGroupBox3 = false, bBuchen = false, bUndo = false;
    } enabled;
    bool Showing = false;

    // Entry point (`sbDebitorenClick` / `sbKreditorenClick`): reload, show or raise.
    void entryClick();
    void FormShow();
    void FormClose();
    // "Neu laden": the partners, their items and the own banks read again.
    void bRefreshClick();
    void bResetClick();
    // The own banks that may pay, read again (the settings may have changed them); the chosen
    // one stays chosen.
    void readBanks();

    // Foreign currencies: an item's currency (its partner's; the base currency for a partner
    // without one) and the exchange difference "Buchen" would book for its open amount at today's
    // rate; none for an item in the base currency or without a rate.
    QString currencyOf(int partnerNr) const;
    std::optional<platform::Money> exchangeDifferenceOf(const books::OpenItemRow& item);
    bool foreignCurrencies() const;

    // The selection of one partner's items changed: `selected` in grid order, `focused` among them
    // or just deselected.
    void selectionChanged(int partnerNr, const std::vector<int>& selected, int focused);
    // The same as a change of the grid's selection: `added` in grid order, `removed`. Returns
    // whether the window took it whole, so that it counts what the grid now shows if it counted
    // what the grid showed before.
    bool selectionDelta(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed, int focused);
    std::vector<int> countedOpNrs() const;
    int actPartnerNr() const { return partnerNr_; }

    // The selection of partner rows changed: `selected` in grid order, `focused` the row clicked.
    // The window keeps the partners in the order they were selected; in the debtor window one
    // partner row chosen alone starts over with nothing counted. Selecting items clears it.
    void partnerSelectionChanged(const std::vector<int>& selected, int focused);
    const std::vector<int>& selectedPartnerNrs() const { return selectedPartners_; }

    void cxCheckBox1Click(bool ticked);
    // A new partial amount; an unreadable one is none.
    void eGesamtZahlBetragChanged(std::optional<platform::Money> amount);

    bool bZahlenClick();
    bool bVerrechnenClick();
    bool bUndoClick();
    // "Buchen": the counted lead items to the posting of merged payments, after the date checks.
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
    // How a message about one of the window's fields finds that field in the widget.
    void setFieldLookup(FieldMessages::Lookup lookup) { fieldMessages_.setLookup(std::move(lookup)); }
    void setBookingDialogShowing(std::function<bool()> showing) { bookingDialogShowing_ = std::move(showing); }

    // "Sammelrechnung", "Mahnung" (debtors) and "Zahlungsliste" (creditors), run by the features
    // that print them: the selected partners and the counted items, each in selection order. The
    // window shows a button only once its hook is set.
    enum class ListHook { Rechnung, Mahnung, Zahlliste };
    using ListHookRun = std::function<void(const std::vector<int>& partnerNrs, const std::vector<int>& opNrs)>;
    void setListHook(ListHook hook, ListHookRun run);
    bool hasListHook(ListHook hook) const;
    // With the partners as selected in the window.
    void runListHook(ListHook hook);
    void runListHook(ListHook hook, const std::vector<int>& partnerNrs);

    // Where "Buchen" posts; the default posts nothing. The posting outlives the window.
    void setMergedPaymentPosting(MergedPaymentPosting& posting) { posting_ = &posting; }

private:
    struct Counted {
        partners::CountedItem item;
        bool payable = false;
        bool lead = false;
    };
    // The sums of the counted items, kept as items come and go.
    struct CountedSums {
        platform::Money open, skonto, zahl;
        int payable = 0, negative = 0, leads = 0;
        void add(const Counted& counted, int sign);
    };

    void startLayout();
    void proposeBelegNr();
    // Items whose dunning date has come become due for dunning: every item of the side, as a
    // letter run needs it, or those of the rows just read.
    std::optional<DunningEscalation> dunningEscalation();
    void escalateDueItems();
    void markItemsDue();
    void reload();
    void readRows();
    void reloadPartner(int partnerNr);
    void indexItems();
    void reloadAfter(bool done);
    bool reportChanged();
    bool runOperation(const std::function<bool()>& operation);
    const books::PartnerRecord* findPartner(int partnerNr) const;
    // Takes slot `slot` out of `Items`, the last item moving into it.
    void dropItemSlot(std::size_t slot);
    void itemsChanged(const std::vector<int>& opNrs);
    // One step of the count; false stops the rest of the change.
    bool select(const books::OpenItemRow& item);
    // Takes the item out of the count; false when it was not counted.
    bool deselect(int opNr);
    void count(Counted counted);
    void writeProposal(int opNr, const PaymentProposal& proposal);
    void showSums();
    std::vector<partners::CountedItem> countedPayable() const;

    books::Context& context_;
    const PartnerSide& side_;
    books::StatusIcons& icons_;
    partners::OpenItemSnapshots snapshots_;
    partners::OpenItemList list_;
    partners::PartnerStatusIcons partnerIcons_;
    partners::OpenItemWriter writer_;
    books::PartnerWriter partnerWriter_;
    posting::ExchangeDifference exchange_;
    FieldMessages fieldMessages_;
    Window window_;
    std::function<bool()> bookingDialogShowing_;
    std::map<ListHook, ListHookRun> listHooks_;
    MergedPaymentPosting defaultPosting_;
    MergedPaymentPosting* posting_ = &defaultPosting_;

    std::unordered_map<int, std::size_t> itemIndex_;   // OP_Nr to its place in Items
    std::unordered_map<int, std::vector<std::size_t>> partnerItems_;   // places in Items by number
    std::unordered_map<int, std::size_t> partnerIndex_;   // Nr to its place in Partners
    std::vector<int> selectedPartners_;
    std::vector<Counted> counted_;
    CountedSums sums_;
    int resets_ = 0;
    int partnerNr_ = 0;
    bool foreignPartner_ = false;
    bool startedWithLead_ = false;
    platform::Money restGesamt_, opRest_, opRestBasis_;
    // The voucher number drawn for "Buchen" and not yet posted under, and the bookkeeping it came from.
    std::optional<QString> unusedBelegNr_;
    QString unusedBelegNrFile_;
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
