#pragma once

#include "journal/PendingRowCompletion.h"

#include "books/BooksChanged.h"
#include "books/datamodule/PendingBookingStore.h"
#include "platform/db/CommitGroup.h"
#include "platform/db/Statement.h"
#include "posting/Booking.h"
#include "posting/Poster.h"
#include "posting/PostingOutcome.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace journal {

class BatchPosting;
class TBookingStapel;

inline const QString kFremdbetragFehltText = QStringLiteral("Fremdwaehrungsbetrag muss ungleich Null sein!");
// The end of a run that met rows posted meanwhile by the same user at another computer (they are
// not lost, nor failed).
inline const QString kStapelGeteiltText = QStringLiteral(
    "Stapel gebucht: %1 Buchungen von Ihnen, %2 Buchungen hat inzwischen ein anderer Benutzer gebucht.");

// A message about one pending row names it: voucher, voucher date and text.
inline const QString kStapelZeileText = QStringLiteral("Buchung Beleg %1 vom %2 (\"%3\"):\n%4");
QString PendingRowMessage(const books::CBuchungRow& row, const QString& message);

// The booking a pending row becomes between the accounts `soll` and `haben`: "0" names no open
// item, "", "0" and "e" no VAT code, and the foreign amount goes in only where the accounts take one.
// The foreign amount is converted at the table's rate of the posting day, unless the bookkeeper
// typed the base amount over the window's conversion: then both stand as the row shows them, and
// an item it pays goes off at its own base amount with the difference as exchange gain or loss.
posting::Booking PendingRowBooking(const books::CBuchungRow& row, int soll, int haben, bool foreignAmountTaken);

// The row's base amount is not the conversion of its foreign amount at the rate the window
// converted it at (`Kurs`), so the bookkeeper typed it. EUR 5,405.00 converted at 0.95 shows CHF
// 5,134.75; typed over with 5,026.65 it is the bookkeeper's. A row without that rate (staged by the
// engine or the ESR import) has none typed.
bool BaseAmountTyped(const books::CBuchungRow& row);

// How one pending row of a batch run ended. A row gone before its turn (another user posted it or
// is posting it) is `skipped`: the engine never saw it, and it is no failure.
struct RowPosting {
    int CBuchung_Nr = 0;
    posting::PostingOutcome outcome;
    bool skipped = false;
};

// A split voucher of the batch: its number and the IDs of its info rows (`SBookingInfo`) as the
// run found them, oldest first. The posting finds and removes them by their key: a look-up by
// voucher number would read the whole table for each voucher.
struct SplitVoucherRef {
    QString beleg;
    std::vector<int> infoIds;
};

// Where posting a split voucher plugs in: the walk hands it the voucher's pending lines at the
// first of them, inside a savepoint of the run's commit group that holds the whole voucher. The
// default posts the lines one by one.
class SplitPostingSeam {
public:
    virtual ~SplitPostingSeam() = default;
    virtual std::vector<RowPosting> postVoucher(BatchPosting& batch, const SplitVoucherRef& voucher,
                                                const std::vector<books::CBuchungRow>& lines);
};

// "Stapel buchen": every pending row of the user's batch (the rows the user of the books saved, as
// the batch window lists them; another user's batch stays pending) through a poster of its own, in
// voucher-date order. Each
// row is posted under a savepoint that also removes it from the batch and makes its cost booking
// final, so a refused or failed row stays pending with its cost booking. The rows are committed
// in groups (platform::db::CommitGroup), a split voucher whole as one unit of a group, which with
// forced writes makes a run several times faster; a run that was interrupted loses at most its
// open group, whose rows stay pending, and posts nothing twice when it is run again.
//
//     const std::vector<RowPosting> run = batch.bBookingOutClick();
class BatchPosting {
public:
    BatchPosting(books::Context& context, TBookingStapel& stapel);

    std::vector<RowPosting> bBookingOutClick();

    // One pending row posted as a booking with its completion. Every message of it names the row.
    RowPosting postRow(const books::CBuchungRow& row);
    // The same inside the caller's transaction (the poster works under a savepoint of it);
    // throws DbError, and the caller rolls back.
    RowPosting postWithin(const books::CBuchungRow& row);
    // One line of a split voucher on its own: refused, it is undone alone and stays pending;
    // throws DbError, and the caller rolls back.
    RowPosting postLine(const books::CBuchungRow& row);
    books::Context& context() { return context_; }

    void setSplitPosting(SplitPostingSeam& seam) { split_ = &seam; }
    // Runs after the batch was posted: the journal list shows the new bookings.
    void setJournalReload(std::function<void()> reload) { journalReload_ = std::move(reload); }

private:
    std::vector<RowPosting> walk();
    // The rows in voucher-date order, then as saved; a row that names an item that a row pending in
    // the same batch makes (an invoice, or a credit note naming no item, under its voucher) comes
    // right after that row (after its last line), so that it finds the item, as when the bookings
    // are posted one by one.
    std::vector<books::CBuchungRow> postingOrder(std::vector<books::CBuchungRow> rows) const;
    RowPosting postInGroup(const books::CBuchungRow& row);
    RowPosting postUnit(const books::CBuchungRow& row, const posting::Booking& booking);
    // The row's booking checked before posting, then posted by `post`, its messages naming the row.
    using PostBooking = RowPosting (BatchPosting::*)(const books::CBuchungRow&, const posting::Booking&);
    RowPosting postChecked(const books::CBuchungRow& row, PostBooking post);
    // A split voucher in the open group, whole or not at all; its rows join the run.
    void postVoucher(const SplitVoucherRef& voucher, const std::vector<books::CBuchungRow>& lines);
    std::vector<RowPosting> postVoucherInGroup(const SplitVoucherRef& voucher, const std::vector<books::CBuchungRow>& lines);
    // Runs a unit in the run's open group, holding the books' reports until the group's commit.
    template <typename Work>
    decltype(auto) inGroup(Work&& work);
    class VoucherOpen;
    // Commits the rows posted since the last commit. When the commit fails they are undone: they
    // stay pending, the run reports them as failed and the error is shown; returns false then.
    bool commitGroup();
    // Runs the posting of one row and shows its messages afterwards, each naming the row.
    template <typename Posting>
    RowPosting namingMessages(const books::CBuchungRow& row, Posting&& posting);
    // The summary of a run that met rows of another user, and the refused rows for the window.
    void report(const std::vector<RowPosting>& run);
    std::optional<QString> refusalBeforePosting(const books::CBuchungRow& row, posting::Booking& booking);
    RowPosting claimAndPost(const books::CBuchungRow& row, const posting::Booking& booking);
    struct PendingAccounts {
        int soll = 0;
        int haben = 0;
    };
    PendingAccounts accountsOf(const books::CBuchungRow& row) const;
    // Refuses the row before anything is written; shows the message.
    RowPosting refuse(const books::CBuchungRow& row, const QString& message);
    // Deletes the info rows of split vouchers without pending lines; returns how many remain.
    int cleanInfoRows();

    books::Context& context_;
    posting::Poster poster_;
    TBookingStapel& stapel_;
    SplitPostingSeam lineByLine_;
    SplitPostingSeam* split_ = &lineByLine_;
    std::function<void()> journalReload_;
    PendingRowCompletion completion_;
    books::PendingBookingStore pending_;
    platform::db::Statement QryInfoRows;
    platform::db::Statement QryUpdBookingInfo;
    platform::db::Statement QryDelBookingInfo;
    // While a run walks: its rows so far, the open commit group, and where its uncommitted rows begin.
    std::vector<RowPosting> run_;
    std::optional<platform::db::CommitGroup> group_;
    // The open group's reports to the books' listeners, told after its commit, dropped with it.
    std::optional<books::HeldChanges> heldChanges_;
    std::size_t uncommittedFrom_ = 0;
    // While a split voucher is posted: nothing commits the group in its middle.
    bool voucherOpen_ = false;
};

}  // namespace journal
