#pragma once

#include "journal/AccountBalances.h"
#include "journal/AccountPickerLists.h"
#include "journal/BatchSeams.h"
#include "journal/PendingRowChange.h"
#include "journal/PendingRowSave.h"
#include "journal/RecurringTemplates.h"
#include "books/BookingsSeen.h"
#include "books/generators/VoucherNumbers.h"
#include "journal/split/SplitEntry.h"

#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/CBuchungRow.h"
#include "posting/AccountReactions.h"
#include "posting/BookingInputs.h"
#include "posting/EngineState.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/VatAmounts.h"
#include "posting/VatCodeList.h"

#include <QString>
#include <Qt>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace books {
class Context;
}

namespace journal {

class CostDistribution;
class Reconciliation;
class RecurringTemplateEntry;
class RowOpenItems;

inline const QString kSplitCodeText = QStringLiteral("Bei der Split-Buchung dürfen Sie diesen Steuer-Code nicht verwenden!");
inline const QString kNichtMehrImStapelText = QStringLiteral("Die Buchung ist nicht mehr im Stapel!");
inline const QString kBelegdatumCaption = QStringLiteral("Belegdatum");

// How the widget shows, raises and closes the modeless window; tests leave it empty.
struct WorkingWindow {
    std::function<void()> show;
    std::function<void()> raise;
    std::function<void()> close;
};

// The batch entry window "Buchungen erfassen" without its widgets: the entry line of one booking
// (the engine's input controls and reactions, with the batch window's own differences), the
// pending bookings of `CBuchung` below it, and the commands on them. Its parts plug in through
// the seams (split entry, cost distribution, open-item reference), which do nothing by default.
// Its jobs have files of their own: the pickers' lists (AccountPickerLists), the balances under
// the pickers (AccountBalances), "Speichern" (PendingRowSave, with the checks of SaveChecks),
// "Buchung ändern" and "Löschen" (PendingRowChange), the voucher proposal (VoucherNumbers), the
// recurring templates (RecurringTemplateEntry); "Stapel buchen" is BatchPosting.
//
//     stapel.Button_NeueBuchung_Click();                 // Init and show
//     stapel.cxDateEdit1 = date;  stapel.cxDateEdit1Exit();
//     stapel.cbSoll.selectText(books::KontoLabel(4000, "Materialaufwand"));
//     stapel.cbHaben.selectText(books::KontoLabel(1020, "Bank"));
//     stapel.eBasisBetrag.setValue(amount);              // the VAT preview runs
//     stapel.OKBtnClick();                               // one pending row
class TBookingStapel : public posting::BookingInputs {
public:
    static inline const QString Caption = QStringLiteral("Buchungen erfassen");
    static inline const QString StatusBarText =
        QStringLiteral("F5=Buchungserfassung F6=Abstimmkonto F7=Buchungsstapel F8=Splitbuchung F9=Kostenstelle");

    explicit TBookingStapel(books::Context& context);
    ~TBookingStapel();
    TBookingStapel(const TBookingStapel&) = delete;
    TBookingStapel& operator=(const TBookingStapel&) = delete;

    // --- Controls besides the entry line of the engine -------------------------------------
    // What the voucher date field holds while it is no date ("31.02.2026"); it counts only while
    // `cxDateEdit1` is invalid, so a date set by the window itself needs no clearing of it.
    QString cxDateEdit1Unreadable;
    std::optional<platform::Money> ceSaldoSollKonto;   // balance of the debit account, empty: none shown
    std::optional<platform::Money> ceSaldoHabenKonto;
    platform::Money ceMwStBetrag;                      // VAT preview
    bool bBuchungUndo = true;                          // "Buchung ändern" enabled
    bool bDel = true;                                  // "Löschen" enabled
    bool cxGrid1 = true;                               // pending grid enabled
    // Tab walks the entry line only (F5), or also the reconciliation controls, grid and buttons (F6).
    bool TabWalksEntryLineOnly = true;
    // The main window's "Buchung erfassen", off while the window shows.
    bool b1Buchung = true;
    platform::Picker<RBuchungRow> cxLookupComboBox1;   // "Wiederkehrende Buchungen"

    // Where the widget puts the focus after a handler (then back to None).
    enum class Focus {
        None, VoucherDate, Soll, Haben, OpenItemReference, ForeignAmount, BaseAmount, VatCode, Reconciliation,
        PendingGrid, SplitSoll, CostCentre, CostTotal
    };
    Focus FocusRequest = Focus::None;

    // The user's batch: the pending rows the user of the books saved, by number (the grid shows the
    // newest first), and the focused one (-1: none). Another user's rows are that user's batch.
    std::vector<books::CBuchungRow> PendingRows;
    int FocusedRow = -1;
    // Counts every change of the rows, so the grid reloads only when they changed.
    int RowsRevision = 0;
    // Who saved each pending row, by row number: the user, who may work on several computers.
    std::map<int, QString> PendingOwners;
    // The rows the last "Stapel buchen" refused, with the reason, by row number.
    std::map<int, QString> RefusedRows;

    // --- Window state ------------------------------------------------------------------------
    bool Showing = false;
    bool SelChange = false;
    int Stapel_AbstimmKonto_Nr = -1;
    int AktCBuchung_Nr = 0;
    int Stapel_KostenBuchung_Nr = 0;
    int cbSollItemIndex = -1;
    int cbHabenItemIndex = -1;
    platform::Money CBasisBetrag;
    platform::Money AktKostenNettoBetrag;
    bool StapelBuchung_Reversed = false;
    bool KostenManuellVerteilt = false;
    bool TakeSameCBuchungNr = false;
    bool Booking_Undo = false;
    // The amount fields hold the open amount proposed for the named item; any other change of
    // them (typing above all) makes the amount the bookkeeper's, which a proposal keeps.
    bool AmountProposed = false;
    QString LastBeleg_Nr;
    // The row a change replaces once its new cost distribution is complete.
    std::optional<books::CBuchungRow> ReplacedRow;
    posting::EngineState& Engine() { return engine_; }
    const posting::EngineState& Engine() const { return engine_; }

    // --- Window ------------------------------------------------------------------------------
    // The journal page's "Buchung erfassen" (Ctrl+I): Init and show, or Init and raise when open.
    void Button_NeueBuchung_Click();
    // "Buchungen erfassen" (Ctrl+E): opens the window as "Buchung erfassen" does, or brings the open
    // one to the front keeping what is being entered.
    void bringToFront();
    // Resets the entry line for a new series; false after "Fehler bei DB-Zugriff!".
    bool Init();
    void FormShow();
    void FormClose();
    void closeWindow();
    void setWindow(WorkingWindow window) { window_ = std::move(window); }
    // Foreign amount and currency shown (foreign currencies kept); VAT code and preview shown
    // (VAT codes per booking).
    bool foreignAmountShown() const;
    bool vatShown() const;

    // --- Entry line --------------------------------------------------------------------------
    void cxComboBox1Click();
    void cxComboBox2Click();
    void cbMwStPropertiesEditValueChanged();
    void eBasisBetragPropertiesEditValueChanged();
    // The VAT preview of an amount still being typed, for the chosen code; none without a code.
    std::optional<platform::Money> vatPreviewOf(platform::Money amount) const;
    // Converts the foreign amount at the table's rate into the base amount; true when it did.
    bool eFWBetragExit();
    // False (after its message) when the voucher date lies outside the period or in the lock.
    bool cxDateEdit1Exit();
    void cxCheckBox1PropertiesChange();
    void eOPBeleg_NrExit();
    // The rows of the panel "Offener Posten".
    const std::vector<OpenItemPanelRow>& gOPView() const { return openItem_->panelRows(); }
    // A row of the panel chosen (double click): an open item listed for the payment becomes its
    // "OPBeleg Nr", and the open amount is proposed as on leaving that field.
    void gOPDblClick(int row);

    // The next free voucher number into `eBeleg_Nr` (VoucherNumbers); showing it draws none.
    // Throws DbError.
    void proposeBelegNr();
    // Back at the window: a field that still shows the proposal shows the next free number again
    // (another window or user may have drawn meanwhile); a typed or drawn number stays.
    void renewBelegNr();
    // The window comes to the front: the voucher proposed, and, when anything was booked meanwhile
    // (by another window or user), the amounts it shows from the books (`showAmountsAgain`).
    void FormActivate();
    // The amounts the window shows from the books read again: the balances under the chosen
    // accounts and the panel "Offener Posten" (the selected row's voucher, or the items of the
    // partner the entry line pays and the item it names).
    void showAmountsAgain();

    void LoadCBBuchungsKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList) const;
    void LoadCBMoneyAccounts(posting::Picker<books::TKonto>& CB) const;
    static void LoadKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList);
    // Empties both account pickers and fills each from the seven lists of the collection.
    void RefillAccountPickers();
    // The collection's lists were read again (a partner or account saved in another window, the
    // VAT method switched in the settings): while the window shows, every picker offers what they
    // now hold, and the accounts chosen stay chosen as the collection now holds them, so a save
    // checks by their present VAT figure. Init fills them anyway.
    void collectionReloaded();

    // The window's keys; true when the key was the window's.
    bool FormKeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers);

    // --- Pending rows ------------------------------------------------------------------------
    SaveResult OKBtnClick();                  // "Speichern"
    void cxButton2Click();                    // "Buchung ändern"
    void bResetUndoClick();                   // "Reset"
    void bDelClick();                         // "Löschen"
    void cxGrid1DBTableView1SelectionChanged();
    void setFocusedRow(int row);
    const books::CBuchungRow* focusedRow() const { return focused(); }
    // Reads the pending rows again.
    void reloadRows();
    // "Stapel buchen" (set by the session; empty in tests that build no batch posting).
    void bBookingOutClick();
    void setBatchPosting(std::function<void()> post) { batchPosting_ = std::move(post); }
    // After a batch run: the rows and the amounts shown read again, the cost panel emptied, the
    // voucher number proposed anew when asked.
    void afterBatchPosting(bool redrawVoucher);

    // --- Recurring templates -----------------------------------------------------------------
    void cxLookupComboBox1PropertiesEditValueChanged();
    void cxButton1Click();                    // "WK Buchung speichern"
    void cxButton4Click();                    // "WK Buchung Reset"
    TRBuchung& RBuchung();
    RBuchungStore& Templates();
    void reloadTemplates();

    // --- Seams -------------------------------------------------------------------------------
    void setSplitEntry(SplitEntrySeam& seam) { split_ = &seam; }
    // The group "Split" (F8): its boxes "Soll " and "Haben " and "Abbrechen".
    split::SplitEntry& Split() { return splitEntry_; }
    void cSollSplitClick() { splitEntry_.cSollSplitClick(*this); }
    void cHabenSplitClick() { splitEntry_.cHabenSplitClick(*this); }
    void bExitSplitClick() { splitEntry_.bExitSplitClick(*this); }
    void setCostDistribution(CostDistributionSeam& seam) { costs_ = &seam; }
    void setOpenItemReference(OpenItemReferenceSeam& seam) { openItem_ = &seam; }
    books::Context& context() { return context_; }
    const books::Context& context() const { return context_; }
    // The cost panel and the reconciliation account.
    CostDistribution& Costs() { return *costDistribution_; }
    Reconciliation& Abstimmung() { return *reconciliation_; }
    // Why a number typed into the debit or the credit picker names an account of the chart that
    // the picker leaves out (a collective account, one that does not fit the split); empty when it
    // names none.
    QString leftOutReason(const posting::Picker<books::TKonto>& picker, const QString& typed) const;

    // --- For the window's parts (save, change, templates) -------------------------------------
    SplitEntrySeam& splitSeam() { return *split_; }
    CostDistributionSeam& costSeam() { return *costs_; }
    OpenItemReferenceSeam& openItemSeam() { return *openItem_; }
    // Empties date, text, amounts, currency and VAT code; accounts and voucher stay.
    void clearEntryLine();
    // The next booking starts without amounts and names no item yet; date, accounts, text and
    // VAT code stay.
    void clearForNextBooking();
    // "OPBeleg Nr" takes input exactly while the line pays a partner (the debit account a creditor,
    // the credit account a debtor) who has an item to name, or pays one back (see ItemReference)
    // who has a credit item; while it names none (empty or "0"), the panel lists them, so that the
    // item the booking settles can be chosen there. Run whenever the accounts or the partner's
    // items may have changed.
    void followPaymentPartner();
    // While a row is taken back for change, the grid and the commands on other rows rest.
    void setChangeMode(bool on);
    // The voucher the booking being saved carries, in the save's transaction: drawn now when the
    // field shows the proposal (the field then shows the number drawn, for every line of a split
    // and for a save that has to be made again), else the number typed, which moves the generator
    // past it. A database error propagates as DbError.
    QString voucherForSaving();
    // The voucher field shows the next free number only: the row saved draws its own.
    bool showsProposedVoucher() const;
    // The entry line proposes the next free voucher again (a split keeps its voucher for every line).
    void proposeNextBelegNr();
    // The saved row in the rows by number, focused.
    void showRow(const books::CBuchungRow& row);

private:
    void accountChosen(bool soll);
    // What the debit or the credit picker holds now: the booking accounts, or a split's.
    AccountList listOf(const posting::Picker<books::TKonto>& picker) const;
    void showBalance(bool soll);
    void updatePreview(bool codeChanged);
    void readBookingTexts();
    static std::vector<posting::Picker<posting::TMwStDataDA>::Item> noVatItem();
    void readVatCodes();
    void vatCodesChanged();
    void fillCostPanel();
    void swapAccounts();
    std::optional<posting::VatSplit> vatSplitOf(platform::Money amount) const;
    const books::CBuchungRow* focused() const;

    books::Context& context_;
    posting::EngineState engine_;
    posting::AccountReactions reactions_;
    posting::ExchangeRateLookup rates_;
    WorkingWindow window_;
    std::function<void()> batchPosting_;
    split::SplitEntry splitEntry_;
    CostDistributionSeam noCosts_;
    OpenItemReferenceSeam noOpenItem_;
    SplitEntrySeam* split_ = &splitEntry_;
    CostDistributionSeam* costs_ = &noCosts_;
    OpenItemReferenceSeam* openItem_ = &noOpenItem_;
    std::unique_ptr<CostDistribution> costDistribution_;
    std::unique_ptr<Reconciliation> reconciliation_;
    std::unique_ptr<RowOpenItems> rowOpenItems_;
    std::unique_ptr<PendingRowSave> save_;
    std::unique_ptr<PendingRowChange> change_;
    std::unique_ptr<RecurringTemplateEntry> templateEntry_;
    AccountBalances balances_;
    posting::VatCodesFollower vatCodes_;
    books::VoucherNumbers belegNumbers_;
    // What the amounts shown have taken in of the journal.
    books::BookingsSeen seen_;
    books::CollectionFollower collection_;
    // The panel "Offener Posten" shows the selected pending row's voucher, not the entry line's.
    bool panelShowsRow_ = false;
};

}  // namespace journal
