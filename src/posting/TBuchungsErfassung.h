#pragma once

#include "posting/AccountReactions.h"
#include "posting/BookingInputs.h"
#include "posting/EngineState.h"
#include "posting/PostingEngine.h"
#include "posting/VatCodeList.h"

#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"

#include <QString>

namespace books {
class Context;
}

namespace posting {

// The window "Buchungen erfassen" without its widgets: it holds the inputs, reacts as the user
// chooses accounts, converts a foreign amount and previews a staged booking's VAT, and
// `OKBtnClick` hands the booking the inputs hold to its `PostingEngine`. Every other feature posts a
// value through a `Poster` (Poster.h) of its own.
class TBuchungsErfassung : public BookingInputs {
public:
    static inline const QString Caption = QStringLiteral("Buchungen erfassen");

    explicit TBuchungsErfassung(books::Context& context);
    ~TBuchungsErfassung();
    TBuchungsErfassung(const TBuchungsErfassung&) = delete;
    TBuchungsErfassung& operator=(const TBuchungsErfassung&) = delete;

    // Resets the window for a run of bookings: empties the inputs, fills the account pickers from
    // the account collection and the VAT picker from the chart's VAT table, and proposes a voucher
    // number when numbering is automatic. Leaves "Stapel-Buchung" as it is. False after a
    // database error ("Fehler bei DB-Zugriff!").
    bool Init();
    void FormShow();
    void FormClose();

    // Reactions: a debit or credit account chosen, the foreign amount left, the VAT code changed.
    void cxComboBox1Click();
    void cxComboBox2Click();
    void eFWBetragExit();
    void cbMwStPropertiesEditValueChanged();
    // Sets a foreign and a base amount that stand as given, unconverted (opening balances). Such
    // a booking may carry a foreign amount at base 0, which an amount typed in never does.
    void takeAmountsAsGiven(platform::Money foreign, platform::Money base);

    // Appends the accounts of one collection list (without group placeholders) to a picker.
    static void LoadCBBuchungsKontos(Picker<books::TKonto>& CB, const books::KontoList& KList);
    // The collection's lists were read again: while the window shows, both pickers offer what they
    // now hold, the accounts chosen kept as the collection now holds them.
    void collectionReloaded();

    // Posts the booking the inputs hold, or stages it, and says how it ended (see PostingEngine).
    // After a commit the amount is emptied and the next voucher number proposed; a refusal leaves
    // the inputs as they were.
    PostingOutcome OKBtnClick();

    // The plain booking writer for other features (see BookingRowWriter); throws on a database error.
    int GenerateBuchung(const PlainBooking& booking);

    // Callers keep the window hidden or minimised while they drive it.
    bool Visible = false;

    // The sides as chosen so far, and the staging preview of the VAT code.
    EngineState& Engine() { return engine_; }
    PostingEngine& Core() { return core_; }
    PostingState& Posting() { return core_.Posting(); }
    books::Context& context() { return context_; }
    JournalWriter& Journal() { return core_.Journal(); }
    BookingRowWriter& RowWriter() { return core_.RowWriter(); }
    OpenItemStages& OpenItems() { return core_.OpenItems(); }
    void setStages(PostingStages& stages) { core_.setStages(stages); }

private:
    void finish(const PostingOutcome& outcome);

    books::Context& context_;
    EngineState engine_;
    PostingEngine core_;
    AccountReactions reactions_;
    // Where the foreign amount entered for this booking stands.
    ForeignAmount foreignAmount_ = ForeignAmount::None;
    // The VAT list follows changes of the VAT codes while the window is open.
    VatCodesFollower vatCodes_;
    books::CollectionFollower collection_;
};

}  // namespace posting
