/*
 * Books exchange-rate differences for the accounts kept in a foreign currency.
 * Wechselkursdifferenzenerstellen first requires at least one Kursbuchung and a voucher date the
 * period accepts. Then, inside a transaction retried on lock conflicts, plan locks and reads the
 * accounts, finds every needed rate and builds the bookings through RevaluationOf, and book writes
 * them through the JournalWriter. A refusal from plan rolls back without writing, and only a
 * committed run is reported. The writer is created on first use and kept in writer_ for later
 * runs.
 */
#include "closing/Revaluation.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"
#include "posting/BookingRowWriter.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/JournalWriter.h"

#include <map>

namespace closing {

using platform::Money;
using platform::db::Statement;

namespace {

// This is the type stamped on the difference bookings written here. It differs from the
// 'Kursbuchung' type that hasKursbuchungen looks for.
const QString kKursDiffBuchung = QStringLiteral("KursDiffBuchung");

}  // namespace

// Either a list of bookings, or a refusal that stops the run before anything is written.
struct Revaluation::Plan {
    std::vector<posting::PlainBooking> bookings;
    std::optional<QString> refusal;
};

Revaluation::Revaluation(books::Context& context, platform::Progress& progress)
    : context_(context)
    , progress_(&progress)
{
}

Revaluation::~Revaluation() = default;

// Clamps today into the booking period, and a bound that does not parse is ignored. With a period
// of 2024-01-01 to 2024-12-31 and today 2025-02-03, the voucher date becomes 2024-12-31.
QDate Revaluation::voucherDate(const QDate& today, const QString& periodeBeginn, const QString& periodeEnde)
{
    const auto beginn = platform::DateText::parse(periodeBeginn);
    const auto ende = platform::DateText::parse(periodeEnde);
    if (beginn && today < *beginn)
        return *beginn;
    if (ende && today > *ende)
        return *ende;
    return today;
}

bool Revaluation::hasKursbuchungen()
{
    Statement select(context_.UniDBConnection1(),
                     QStringLiteral("select first 1 1 from Buchung where BuchungsTyp = 'Kursbuchung'"));
    select.execute();
    const platform::db::ClosingRows closing(select);
    return select.next();
}

Revaluation::Plan Revaluation::plan()
{
    const books::BookkeepingState& state = context_.State();
    platform::db::Connection& connection = context_.UniDBConnection1();
    // The gain and loss accounts are locked with the foreign-currency accounts, all in ascending
    // order as every writer takes balance rows, so a run and a posting never wait in a circle.
    Statement select(connection, QStringLiteral(
        "select Konto_Nr, Spalten_Nr, Name, Fremdwaehrung, Saldo, FW_Saldo, Kurs_Konto from Konto "
        "where Konto_Nr <> 0 and (Kurs_Konto in ('Aktiv', 'Passiv', 'Aufwand', 'Ertrag') "
        "or Konto_Nr = :Gewinn or Konto_Nr = :Verlust) "
        "order by Konto_Nr with lock"));
    select.setInt(QStringLiteral("Gewinn"), state.KursgewinnKonto_Nr)
        .setInt(QStringLiteral("Verlust"), state.KursverlustKonto_Nr)
        .execute();
    std::vector<KursKonto> konten;
    // The column numbers 4 and 3 are used only when the gain or loss account is not among the rows
    // read. Otherwise the loop replaces them with the account's own column.
    BookedAccount gewinn{state.KursgewinnKonto_Nr, state.KursgewinnKonto, 4};
    BookedAccount verlust{state.KursverlustKonto_Nr, state.KursverlustKonto, 3};
    {
        const platform::db::ClosingRows closing(select);
        while (select.next()) {
            const int nr = static_cast<int>(select.getInt(QStringLiteral("Konto_Nr")));
            const int spalte = static_cast<int>(select.getInt(QStringLiteral("Spalten_Nr")));
            if (nr == gewinn.Konto_Nr)
                gewinn.Spalten_Nr = spalte;
            if (nr == verlust.Konto_Nr)
                verlust.Spalten_Nr = spalte;
            static const QStringList kKursKonten{QStringLiteral("Aktiv"), QStringLiteral("Passiv"),
                                                 QStringLiteral("Aufwand"), QStringLiteral("Ertrag")};
            // Gain and loss accounts are selected for their lock and column, but they are revalued
            // only when they carry a Kurs_Konto type themselves.
            if (kKursKonten.contains(select.getString(QStringLiteral("Kurs_Konto"))))
                konten.push_back({nr, spalte, select.getString(QStringLiteral("Name")),
                                  select.getString(QStringLiteral("Fremdwaehrung")), select.getMoney(QStringLiteral("Saldo")),
                                  select.getMoney(QStringLiteral("FW_Saldo"))});
        }
    }

    // One rate per currency and run, every one found before anything is written.
    posting::ExchangeRateLookup lookup(connection);
    std::map<QString, posting::ExchangeRate> rates;
    Plan result;
    for (const KursKonto& konto : konten) {
        // This first pass collects every rate before any booking is built. One missing currency
        // refuses the whole run, so no partial set of differences is ever booked.
        if (!konto.isRevalued() || rates.contains(konto.Fremdwaehrung))
            continue;
        const auto rate = lookup.find(state.AktBasisWaehrung, konto.Fremdwaehrung);
        if (!rate) {
            result.refusal = books::messages::kRateMissing;
            return result;
        }
        rates.emplace(konto.Fremdwaehrung, *rate);
    }
    for (const KursKonto& konto : konten) {
        if (!konto.isRevalued())
            continue;
        // rates.at cannot miss here, because the first pass added every revalued currency. An
        // account can still yield no booking when RevaluationOf gives nothing.
        if (auto booking = RevaluationOf(konto, rates.at(konto.Fremdwaehrung), gewinn, verlust))
            result.bookings.push_back(std::move(*booking));
    }
    return result;
}

int Revaluation::book(const Plan& plan)
{
    // The progress counts written bookings, and the return value equals plan.bookings.size() when
    // no write throws.
    platform::ProgressRun run(*progress_, kRevaluationCaption, static_cast<std::int64_t>(plan.bookings.size()));
    std::int64_t done = 0;
    for (const posting::PlainBooking& booking : plan.bookings) {
        WKDifferenzBuchung(booking);
        run.step(++done);
    }
    return static_cast<int>(done);
}

std::optional<int> Revaluation::Wechselkursdifferenzenerstellen()
{
    platform::Prompts& prompts = context_.prompts();
    const books::BookkeepingState& state = context_.State();
    if (!writer_)
        writer_ = std::make_unique<posting::JournalWriter>(context_.UniDBConnection1(), context_.DataModule1());
    try {
        if (!hasKursbuchungen()) {
            prompts.message(kKeineKursbuchungenText);
            return std::nullopt;
        }
        // Both dates must be set before book runs, because WKDifferenzBuchung stamps every booking
        // with them.
        buchungsDatum_ = context_.clock().now().date();
        belegDatum_ = voucherDate(buchungsDatum_, state.Periode_Beginn, state.Periode_Ende);
        if (const auto refusal = books::VoucherDateRefusal(belegDatum_, state)) {
            prompts.message(*refusal, platform::MessageKind::Warning);
            return std::nullopt;
        }
        std::optional<QString> refusal;
        const int booked = platform::db::retryOnLockConflict([&] {
            // Discards the records of an earlier attempt that was rolled back, so the report after
            // commit lists only the writes of the attempt that committed.
            writer_->takeWritten();
            platform::db::TransactionGuard transaction(context_.UniDBConnection1());
            const Plan planned = plan();
            // The refusal is reassigned on every attempt, so a retry that succeeds clears one left
            // by an earlier attempt.
            refusal = planned.refusal;
            if (refusal)
                return 0;
            const int count = book(planned);
            transaction.commit();
            return count;
        });
        if (refusal) {
            prompts.message(*refusal, platform::MessageKind::Warning);
            return std::nullopt;
        }
        // The result is 0 when no account needed a booking, which is distinct from nullopt for a
        // refused or failed run.
        posting::ReportCommitted(context_.booksChanged(), writer_->takeWritten(), prompts);
        return booked;
    } catch (const platform::db::DbError& error) {
        // Clears the records of writes that were rolled back, so the next run does not report
        // them.
        writer_->takeWritten();
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return std::nullopt;
    }
}

int Revaluation::WKDifferenzBuchung(posting::PlainBooking booking)
{
    // The booking is taken by value and overwritten here, so any dates or type it came with are
    // replaced.
    booking.BelegDatum = belegDatum_;
    booking.BuchungsDatum = buchungsDatum_;
    booking.BuchungsTyp = kKursDiffBuchung;
    return writer_->write(posting::PlainEntry(booking));
}

}  // namespace closing
