/*
 * Books a year's depreciation. cxButton1Click checks the voucher date, reads the unbooked rows of
 * its year and passes each to bookRow inside one CommitGroup, committing when the group is due and
 * once at the end. bookRow marks the row, draws a voucher number and writes the entry through a
 * JournalWriter created on the first run, retrying on lock conflicts. commitGroup commits and only
 * then reports the entries the writer collected.
 */
#include "accounts/assets/TAfAData.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

#include "books/collection/TContoCollection.h"
#include "books/collection/TKonto.h"
#include "platform/core/Clock.h"
#include "platform/db/CommitGroup.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

#include <optional>

namespace accounts {

namespace {

// The category that depreciation accounts are picked from, passed as SollInfo on each booking.
constexpr int kAbschreibungsKategorie = 307;

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

TAfAData::TAfAData(books::Context& context, platform::Progress& progress)
    : context_(context)
    , progress_(progress)
    , statements_(context.UniDBConnection1())
    , belegNumbers_(context.UniDBConnection1())
{
}

TAfAData::~TAfAData() = default;

bool TAfAData::cxButton1Click()
{
    platform::Prompts& prompts = context_.prompts();
    if (!dBelegDatumVerkauf.isValid()) {
        prompts.message(books::messages::kVoucherDateMissing, platform::MessageKind::Warning);
        return false;
    }
    const QDate belegDatum = dBelegDatumVerkauf;
    // A result is the refusal text for this date under the current books.
    if (const auto refusal = books::VoucherDateRefusal(belegDatum, context_.State())) {
        prompts.message(*refusal, platform::MessageKind::Warning);
        return false;
    }
    try {
        const std::vector<BookableRow> rows = statements_.QryBookingsAktYearStatusNotBooked(belegDatum.year());
        // With nothing unbooked in that year, the run counts as already done and returns false.
        if (rows.empty()) {
            prompts.message(kBereitsAusgefuehrt);
            return false;
        }
        if (!writer_)
            writer_ = std::make_unique<posting::JournalWriter>(context_.UniDBConnection1(), context_.DataModule1());
        platform::ProgressRun run(progress_, kAfADataCaption, static_cast<std::int64_t>(rows.size()));
        platform::db::CommitGroup group(context_.UniDBConnection1());
        bool allBooked = true;
        std::int64_t done = 0;
        for (const BookableRow& row : rows) {
            // bookRow comes before the && so that every row is tried even after one failed; the
            // failing row has already shown its message.
            allBooked = bookRow(row, belegDatum, group) && allBooked;
            if (group.due())
                commitGroup(group);
            run.step(++done);
        }
        // Commits what is still open after the last row.
        commitGroup(group);
        if (!allBooked)
            return false;
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    prompts.message(QStringLiteral("Abschreibungsbuchungen für ") + dateText(belegDatum) + QStringLiteral(" ausgeführt!"));
    return true;
}

void TAfAData::commitGroup(platform::db::CommitGroup& group)
{
    try {
        group.commit();
    } catch (const platform::db::DbError&) {
        // The written entries are taken and dropped, so a later commit doesn't report bookings
        // this failed commit undid.
        writer_->takeWritten();
        throw;
    }
    posting::ReportCommitted(context_.booksChanged(), writer_->takeWritten(), context_.prompts());
}

bool TAfAData::bookRow(const BookableRow& row, const QDate& belegDatum, platform::db::CommitGroup& group)
{
    platform::Prompts& prompts = context_.prompts();
    const QString text = row.Bezeichnung + QLatin1Char(' ') + row.Nr;
    const books::TContoCollection* konten = context_.ContoCollection().get();
    const books::TKonto* afaKonto = konten ? konten->FindKonto(row.AfA_Konto_Nr) : nullptr;
    const books::TKonto* anlageKonto = konten ? konten->FindKonto(row.Anlage_Konto_Nr) : nullptr;
    if (!afaKonto || !anlageKonto) {
        // No dialog over an open group: it would keep other users from its rows.
        commitGroup(group);
        // When both accounts are missing, the depreciation account is the one named.
        const int missing = afaKonto ? row.Anlage_Konto_Nr : row.AfA_Konto_Nr;
        prompts.message(kKontoFehlt.arg(missing).arg(text), platform::MessageKind::Warning);
        return false;
    }
    // Drawn with the booking; a run again after a lock conflict keeps it.
    std::optional<QString> beleg;
    try {
        platform::db::retryOnLockConflict([&] {
            try {
                group.run([&] {
                    platform::db::TransactionGuard unit(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                                        platform::db::Nesting::Savepoint);
                    // A row another run booked meanwhile is passed over and draws no voucher number.
                    if (!statements_.QryUpdateABooked(row.ID)) {
                        unit.commit();
                        // The lambda returns normally, so bookRow returns true: a row booked by
                        // another run counts as booked.
                        return;
                    }
                    if (!beleg)
                        beleg = belegNumbers_.draw(context_.State().BH_FileName);
                    // The mark and the entry share the savepoint, so a failing write also undoes
                    // the mark and the row stays unbooked.
                    GenerateBuchung({.BelegDatum = belegDatum,
                                     .BuchungsDatum = context_.clock().today(),
                                     .Soll_Spalte = afaKonto->ledgerColumnNr(),
                                     .Haben_Spalte = anlageKonto->ledgerColumnNr(),
                                     .Soll = afaKonto->Konto_Name,
                                     .Haben = anlageKonto->Konto_Name,
                                     .SollKonto_Nr = row.AfA_Konto_Nr,
                                     .HabenKonto_Nr = row.Anlage_Konto_Nr,
                                     .BasisBetrag = row.AfABetrag,
                                     .Text = text,
                                     .Beleg_Nr = *beleg,
                                     .SollInfo = kAbschreibungsKategorie});
                    unit.commit();
                });
            } catch (const platform::db::DbError& error) {
                // The run this row waited for may be waiting for the open group's rows.
                if (error.isLockConflict())
                    commitGroup(group);
                // Rethrown for retryOnLockConflict to handle.
                throw;
            }
        });
        return true;
    } catch (const platform::db::DbError& error) {
        // Units committed before this row are kept; if that commit also fails, its error goes up
        // to cxButton1Click.
        commitGroup(group);
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
}

int TAfAData::GenerateBuchung(const posting::PlainBooking& booking)
{
    // writer_ is created by cxButton1Click before any row is booked.
    return writer_->write(posting::PlainEntry(booking));
}

}  // namespace accounts
