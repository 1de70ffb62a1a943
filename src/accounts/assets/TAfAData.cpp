#include "accounts/assets/TAfAData.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

#include "books/collection/TContoCollection.h"
#include "books/collection/TKonto.h"
#include "platform/core/Clock.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

namespace accounts {

namespace {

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
    if (const auto refusal = books::VoucherDateRefusal(belegDatum, context_.State())) {
        prompts.message(*refusal, platform::MessageKind::Warning);
        return false;
    }
    try {
        const std::vector<BookableRow> rows = statements_.QryBookingsAktYearStatusNotBooked(belegDatum.year());
        if (rows.empty()) {
            prompts.message(kBereitsAusgefuehrt);
            return false;
        }
        if (!writer_)
            writer_ = std::make_unique<posting::JournalWriter>(context_.UniDBConnection1(), context_.DataModule1());
        platform::ProgressRun run(progress_, kAfADataCaption, static_cast<std::int64_t>(rows.size()));
        bool allBooked = true;
        std::int64_t done = 0;
        for (const BookableRow& row : rows) {
            allBooked = bookRow(row, belegDatum) && allBooked;
            run.step(++done);
        }
        if (!allBooked)
            return false;
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    prompts.message(QStringLiteral("Abschreibungsbuchungen für ") + dateText(belegDatum) + QStringLiteral(" ausgeführt!"));
    return true;
}

bool TAfAData::bookRow(const BookableRow& row, const QDate& belegDatum)
{
    platform::Prompts& prompts = context_.prompts();
    const QString text = row.Bezeichnung + QLatin1Char(' ') + row.Nr;
    const books::TContoCollection* konten = context_.ContoCollection().get();
    const books::TKonto* afaKonto = konten ? konten->FindKonto(row.AfA_Konto_Nr) : nullptr;
    const books::TKonto* anlageKonto = konten ? konten->FindKonto(row.Anlage_Konto_Nr) : nullptr;
    if (!afaKonto || !anlageKonto) {
        const int missing = afaKonto ? row.Anlage_Konto_Nr : row.AfA_Konto_Nr;
        prompts.message(kKontoFehlt.arg(missing).arg(text), platform::MessageKind::Warning);
        return false;
    }
    try {
        const int belegNr = writer_->nextBelegNr();
        bool booked = false;
        writer_->takeWritten();
        platform::db::retryOnLockConflict([&] {
            platform::db::TransactionGuard transaction(context_.UniDBConnection1());
            booked = statements_.QryUpdateABooked(row.ID);
            if (booked)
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
                                 .Beleg_Nr = QString::number(belegNr),
                                 .SollInfo = kAbschreibungsKategorie});
            transaction.commit();
        });
        posting::ReportCommitted(context_.booksChanged(), writer_->takeWritten(), prompts);
        return true;
    } catch (const platform::db::DbError& error) {
        writer_->takeWritten();
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
}

int TAfAData::GenerateBuchung(const posting::PlainBooking& booking)
{
    return writer_->write(posting::PlainEntry(booking));
}

}  // namespace accounts
