#pragma once

#include <QString>

#include <cstdint>

namespace platform::db {
class Connection;
}

namespace books {

// The voucher numbers of GEN_BELEG_NR, as every writer of bookings hands them out: the posting
// engine, the batch window, the open-item windows' payments and the depreciation. A window may
// show the next free number; showing takes none. A number is drawn for a booking when it is saved
// (posted or staged), in the booking's transaction, so the numbers follow each other in the order
// the bookings are saved, whichever window or user saves them, and none lower than one already
// given out is handed out later. A number typed by hand that the generator would hand out later
// moves the generator past it, so no writer draws it again; a voucher already used may be typed
// again (an invoice extended, the lines of a split voucher).
//
//     GEN_BELEG_NR at 41:
//     batch.proposal(file);                 // "42" shown, nothing drawn
//     payments.proposal(file);              // "42" shown there too
//     payments.forSaving(file, "42");       // the field shows its proposal: 42 drawn
//     batch.forSaving(file, "42");          // 43 drawn: 42 is taken, a proposal is never kept
//     batch.forSaving(file, "5003");        // typed: the generator goes to 5003
//
// A generator is never rolled back: a number drawn for a booking that then fails stays unused
// unless the booking is saved again under it (the windows keep it in their voucher field).
class VoucherNumbers {
public:
    explicit VoucherNumbers(platform::db::Connection& connection);

    // The number the next booking of the bookkeeping `file` that draws one would get, for a window
    // to show; it is remembered as the proposal shown. Database errors propagate as DbError.
    QString proposal(const QString& file);
    // Whether a voucher field still shows the proposal, so that a booking saved with it draws its own.
    bool showsProposal(const QString& field) const;
    // What a voucher field shows when its window comes to the front again: the next free number
    // where it still shows the proposal (another window or user may have drawn meanwhile), else the
    // number typed or drawn, as it stands. Database errors propagate as DbError.
    QString shownAgain(const QString& file, const QString& field);
    // The number of a booking of `file` being saved, drawn now; database errors propagate as DbError.
    QString draw(const QString& file);
    // A number drawn by another writer for this window's booking, which was then refused, now stands
    // in the window's voucher field: it is no longer the proposal, so saving again keeps it.
    void keepDrawn(const QString& file, const QString& drawn);
    // A booking of `file` carries `belegNr` as typed; database errors propagate as DbError.
    void typed(const QString& file, const QString& belegNr);
    // The voucher a booking saved with `field` carries: drawn now when the field shows the proposal,
    // else the number typed.
    QString forSaving(const QString& file, const QString& field);

private:
    void forgetOtherThan(const QString& file);

    platform::db::Connection& connection_;
    QString file_;
    QString shown_;
    // The highest value the generator is known to have reached in that bookkeeping.
    std::int64_t reached_ = 0;
};

}  // namespace books
