// Enters 5,000 assets through the asset dialog (both methods, lives 3 to 10, purchase dates spread
// over 2023–2025, so every asset has a 2025 row), computing and saving each schedule; reads and lays
// out the three-level overview; posts 5,000 plain bookings through the posting engine and then
// books the 5,000 rows of 2025 into the same books, and prints the times and their ratio, both against
// bare prepared writes of as many bookings with the page writes per booking; each the median of five
// rounds after a warm-up, with forced writes on (1,000 assets) and then off. The books must keep the
// book invariants.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/WriteModes.h"

#include "accounts/assets/FixedAssets.h"
#include "accounts/ui/AnlagenGrid.h"
#include "app/Session.h"

#include "platform/grid/MasterDetailGrid.h"

#include <QApplication>

#include <cstdio>

using namespace testsupport;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::recordCost;

namespace {

constexpr benchsupport::Sized kAssets{5000, 20};
// Forced writes cost a disk write per page: fewer assets keep that run within minutes.
constexpr benchsupport::Sized kForcedAssets{1000, 10};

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

// One round in the write mode set for new databases: every asset must be entered, every booking
// posted and the books sound.
void round(benchsupport::Rounds& rounds, int count)
{
    testsupport::InSession<testsupport::PostingBookkeeping> books;
    books.addKonto(1510, QStringLiteral("Mobiliar"), 1, 111);
    books.addKonto(6820, QStringLiteral("Abschreibungen"), 3, 307);
    books.reloadCollection();
    accounts::FixedAssets& assets = books.session().Assets();
    accounts::TAnlagenErfassung& dialog = assets.AnlagenErfassung();
    dialog.FormShow();

    int entered = 0;
    rounds.time("assets entered (compute and save)", [&] {
        for (int i = 0; i < count; ++i)
            entered += enterAsset(books, dialog, i) ? 1 : 0;
    });
    rounds.check(entered == count, "every asset entered");

    accounts::TAnlagen& overview = assets.Anlagen();
    platform::grid::MasterDetailGrid grid;
    rounds.time("overview read and laid out", [&] {
        overview.FormShow();
        accounts::configureAnlagenGrid(grid, overview);
    });

    // The plain postings into the same books first, so both runs meet the same database.
    int posted = 0;
    benchsupport::settleDisk();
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
    benchsupport::settleDisk();
    const WriteCost depreciation = measureWrites(books.connection(), count, [&] { allBooked = afa.cxButton1Click(); });
    const int afaBookings = books.rows("Buchung") - posted;
    // Each depreciation booking debits the expense and credits the asset account.
    const WriteCost bare = benchsupport::bareBaseline(count, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2025, 12, 31), QString::number(i + 1), 4000, 1500,
                                                Money::fromCents(100000 + (i * 7919) % 5000000));
    });

    rounds.check(allBooked && afaBookings == count && posted == afaBookings, "every depreciation and plain booking posted");
    rounds.check(sound(books, "assets"), "the books are sound");
    rounds.record("ratio depreciation / plain", depreciation.ms / plain.ms);
    recordCost(rounds, "bare", bare, bare);
    recordCost(rounds, "depreciation", depreciation, bare);
    recordCost(rounds, "plain postings", plain, bare);
}

bool run(int assets)
{
    benchsupport::Rounds rounds;
    rounds.run([&](int) { round(rounds, assets); });
    std::printf("%d assets a round\n", assets);
    rounds.print("assets entered (compute and save)", benchsupport::Aim::none(), "ms");
    // The aim holds for the overview of 5,000 assets.
    rounds.print("overview read and laid out", assets == kAssets ? benchsupport::Aim::atMost(1000) : benchsupport::Aim::none(), "ms");
    rounds.print("ratio depreciation / plain", benchsupport::Aim::atMost(1.5));
    benchsupport::printCosts(rounds, {"bare", "depreciation", "plain postings"});
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    return testsupport::forEachWriteMode([](const testsupport::WriteMode& mode) {
               return run(mode.forced ? kForcedAssets : kAssets);
           })
               ? 0
               : 1;
}
