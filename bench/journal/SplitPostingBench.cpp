// In a bookkeeping of 100,000 journal rows, 1,000 vouchers of five debtor lines with VAT posted
// by "Stapel buchen" as split vouchers (each posted whole and merged), and in a second one the
// same 5,000 lines posted singly; prints both times and their ratio (aim <= 1.5).

#include "JournalFill.h"
#include "support/BatchBookkeeping.h"
#include "support/TimedStep.h"

#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"

#include <QApplication>

#include <cstdio>

using namespace testsupport;

namespace {

constexpr int kJournalRows = 100000;
constexpr int kLines = 5;

// The voucher's lines as pending rows; split ones with their info row.
void stageVouchers(BatchBookkeeping& books, int vouchers, bool split)
{
    platform::db::TransactionGuard transaction(books.connection());
    platform::db::Statement info(books.connection(),
                                 QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, "
                                                "SumContoName, SumContoSpalte) values (:ID, :B, 'D', 100001, 0, 'S', "
                                                "'Kunde', 1)"));
    int nr = 0;
    for (int v = 1; v <= vouchers; ++v) {
        const QString beleg = QStringLiteral("SP-%1").arg(v);
        for (int l = 1; l <= kLines; ++l) {
            books::CBuchungRow row;
            row.CBuchung_Nr = ++nr;
            row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 1).addDays(v % 28);
            row.Text1 = QStringLiteral("Zeile %1").arg(l);
            row.Beleg_Nr = beleg;
            row.Soll = books.label(100001);
            row.Haben = books.label(3200);
            row.SollKonto_Nr = 100001;
            row.HabenKonto_Nr = 3200;
            row.BasisBetrag = platform::Money::fromCents(1000 + 77 * l + v);
            row.MwSt_Code = QStringLiteral("V77");
            row.Split = split ? 1 : 0;
            books.session().DataModule1().PendingBookings().insert(row);
        }
        if (split)
            info.setInt(QStringLiteral("ID"), v).setString(QStringLiteral("B"), beleg).execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int vouchers = argc > 1 ? std::atoi(argv[1]) : 1000;
    BatchBookkeeping split;
    BatchBookkeeping single;
    timed("setup: two journals of 100,000 rows and their batches", [&] {
        for (BatchBookkeeping* books : {&split, &single}) {
            fillJournal(*books, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BuchungNr, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BookingPositionsId, kJournalRows);
            stageVouchers(*books, vouchers, books == &split);
        }
    });
    const qint64 merged = timed("split vouchers, posted whole and merged", [&] { split.session().Batch().bBookingOutClick(); });
    const qint64 lines = timed("the same lines posted singly", [&] { single.session().Batch().bBookingOutClick(); });
    std::printf("vouchers %d of %d lines: merged %lld ms, singly %lld ms, ratio %.2f (aim <= 1.5); "
                "pending left %d / %d, merged bookings %d\n",
                vouchers, kLines, static_cast<long long>(merged), static_cast<long long>(lines),
                lines > 0 ? static_cast<double>(merged) / static_cast<double>(lines) : 0.0, split.rows("CBuchung"),
                single.rows("CBuchung"), (split.rows("BookingPositions") - kJournalRows / 10 * 2) / kLines);
    return 0;
}
