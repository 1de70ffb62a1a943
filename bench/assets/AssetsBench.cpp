// Enters 5,000 assets through the asset dialog (both methods, lives 3 to 10, purchase dates spread
// over 2023–2025, so every asset has a 2025 row), computing and saving each schedule; reads and lays
// out the three-level overview; posts 5,000 plain bookings through the posting engine and then
// books the 5,000 rows of 2025 into the same books, and prints the times and their ratio, both against
// bare prepared writes of as many bookings with the page writes per booking; with forced writes on
// and then off. The books must keep the book invariants. Pass a smaller number of assets as argument
// on a busy machine.

#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/WriteModes.h"

#include "accounts/assets/FixedAssets.h"
#include "accounts/ui/AnlagenGrid.h"
#include "app/Session.h"

#include "platform/grid/MasterDetailGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace testsupport;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::printCost;
using benchsupport::printCostHeader;

namespace {


// Rates of `years` equal parts in thousandths of a percent, the last taking the rest.
QStringList equalRates(int years)
{
    const int part = 100000 / years;
    QStringList rates;
    for (int y = 0; y < years; ++y) {
        const int thousandths = y + 1 < years ? part : 100000 - part * (years - 1);
        rates << QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    }
    return rates;
}

bool enterAsset(PostingBookkeeping& books, accounts::TAnlagenErfassung& dialog, int i)
{
    const int years = 3 + i % 8;
    dialog.bNewClick();
    dialog.cbAnlagenKonto.selectText(books.label(i % 2 ? 1500 : 1510));
    dialog.cbAfaKonto.selectText(books.label(6820));
    dialog.eBezeichnung.Text = QStringLiteral("Anlage %1").arg(i);
    dialog.eNr.Text = QString::number(i);
    dialog.ceWert.setValue(Money::fromCents(100000 + (i * 7919) % 5000000));
    dialog.dAnschaffungsDatum = QDate(2023 + i % 3, 1 + i % 12, 1 + i % 28);
    dialog.cbNutzungsdauer.selectText(QString::number(years));
    dialog.cAfAMonatsGenauA = i % 4 == 0;
    if (i % 2) {
        dialog.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Prozentual;
        dialog.rgAbschreibungsMethodePropertiesChange();
        const QStringList rates = equalRates(years);
        for (int y = 0; y < years; ++y)
            dialog.setProzent(y, rates[y]);
    } else {
        dialog.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Linear;
    }
    dialog.bCalcClick();
    if (!dialog.bSave_Enabled)
        return false;
    dialog.bSaveClick();
    return true;
}

bool sound(const PostingBookkeeping& books, const char* which)
{
    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("%s books: %s\n", which, qPrintable(violation));
    return violations.isEmpty();
}

// The whole run over `count` assets in the write mode set for new databases; true when every asset
// was entered, every booking posted and the books are sound.
bool run(int count)
{
    testsupport::InSession<testsupport::PostingBookkeeping> books;
    books.addKonto(1510, QStringLiteral("Mobiliar"), 1, 111);
    books.addKonto(6820, QStringLiteral("Abschreibungen"), 3, 307);
    books.reloadCollection();
    accounts::FixedAssets& assets = books.session().Assets();
    accounts::TAnlagenErfassung& dialog = assets.AnlagenErfassung();
    dialog.FormShow();

    QElapsedTimer timer;
    timer.start();
    int entered = 0;
    for (int i = 0; i < count; ++i)
        entered += enterAsset(books, dialog, i) ? 1 : 0;
    const qint64 enterMs = timer.elapsed();
    std::printf("assets entered (compute and save) %d of %d: %lld ms, %lld schedule rows\n", entered, count,
                static_cast<long long>(enterMs), static_cast<long long>(books.rows("Abschreibungen")));

    timer.restart();
    accounts::TAnlagen& overview = assets.Anlagen();
    overview.FormShow();
    platform::grid::MasterDetailGrid grid;
    accounts::configureAnlagenGrid(grid, overview);
    const qint64 overviewMs = timer.elapsed();
    std::printf("overview read and laid out: %lld ms (aim under 1000)\n", static_cast<long long>(overviewMs));

    // The plain postings into the same books first, so both runs meet the same database.
    int posted = 0;
    const WriteCost plain = measureWrites(books.connection(), count, [&] {
        for (int i = 0; i < count; ++i) {
            auto request = books.request(4000, 1020, "0");
            request.BelegDatum = QDate(2025, 12, 31);
            request.BasisBetrag = Money::fromCents(100000 + (i * 7919) % 500000);
            request.Beleg_Nr = QString::number(i + 1);
            posted += books.post(request).result == posting::PostingResult::Posted ? 1 : 0;
        }
    });

    accounts::TAfAData& afa = assets.AfAData();
    afa.dBelegDatumVerkauf = QDate(2025, 12, 31);
    bool allBooked = false;
    const WriteCost depreciation = measureWrites(books.connection(), count, [&] { allBooked = afa.cxButton1Click(); });
    const int afaBookings = books.rows("Buchung") - posted;
    // Each depreciation booking debits the expense and credits the asset account.
    const WriteCost bare = benchsupport::bareBaseline(count, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2025, 12, 31), QString::number(i + 1), 4000, 1500,
                                                Money::fromCents(100000 + (i * 7919) % 5000000));
    });

    std::printf("depreciation bookings %d (all booked: %s): %.0f ms\n", afaBookings, allBooked ? "yes" : "NO", depreciation.ms);
    std::printf("plain postings through the engine %d: %.0f ms\n", posted, plain.ms);
    std::printf("ratio depreciation / plain %.2f (aim within 1.50)\n", plain.ms > 0 ? depreciation.ms / plain.ms : 0.0);
    printCostHeader();
    printCost("bare", bare, bare);
    printCost("depreciation", depreciation, bare);
    printCost("plain postings", plain, bare);
    const bool booksSound = sound(books, "assets");
    std::printf("invariants hold: %s\n", booksSound ? "yes" : "NO");
    return entered == count && allBooked && afaBookings == count && posted == afaBookings && booksSound;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int assets = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    return testsupport::forEachWriteMode([assets](const testsupport::WriteMode&) { return run(assets); }) ? 0 : 1;
}
