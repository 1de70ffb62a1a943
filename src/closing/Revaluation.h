#pragma once

#include "closing/RevaluationPlan.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace books {
class Context;
}
namespace platform {
class Progress;
}
namespace posting {
class JournalWriter;
struct PlainBooking;
}

namespace closing {

inline const QString kKeineKursbuchungenText = QStringLiteral("Es sind keine Wechselkurs-Buchungen vorhanden!");
inline const QString kRevaluationCaption = QStringLiteral("Wechselkursdifferenzen erstellen");

// The revaluation run: every foreign-currency account of the balance sheet is valued at the
// current rate, and the difference to its base balance is booked as exchange gain or loss.
//
// All or nothing: the accounts are read and locked, every rate is found (one per currency and
// run, in the posting engine's order) and every booking planned before the first is written, and
// all bookings go into one transaction. A run beside another run or a posting therefore books
// each difference once: whoever comes second waits for the lock, then reads the new balances.
// Only `Saldo` moves; `FW_Saldo`, open items and expense or revenue accounts stay as they are.
class Revaluation {
public:
    Revaluation(books::Context& context, platform::Progress& progress);
    ~Revaluation();
    Revaluation(const Revaluation&) = delete;
    Revaluation& operator=(const Revaluation&) = delete;

    // Runs the revaluation and returns the number of bookings written; nullopt when it was refused
    // or failed (its message shown, nothing written).
    std::optional<int> Wechselkursdifferenzenerstellen();

    // Writes one revaluation booking in the run's transaction, dated with the run's dates and marked
    // "KursDiffBuchung": journal row, two ledger rows and the balance changes of both accounts by
    // their classes. Returns its journal number.
    int WKDifferenzBuchung(posting::PlainBooking booking);

    // The voucher date of a run made today: today inside the booking period, else the nearer end of
    // it (a revaluation made in January for the year before lands on its last day).
    static QDate voucherDate(const QDate& today, const QString& periodeBeginn, const QString& periodeEnde);

    void setProgress(platform::Progress& progress) { progress_ = &progress; }

private:
    struct Plan;
    bool hasKursbuchungen();
    // Reads and locks the accounts, finds the rates and plans every booking; the refusal instead
    // when a rate is missing.
    Plan plan();
    int book(const Plan& plan);

    books::Context& context_;
    platform::Progress* progress_;
    std::unique_ptr<posting::JournalWriter> writer_;
    QDate belegDatum_;
    QDate buchungsDatum_;
};

}  // namespace closing
