// 20,000 debtors (every tenth in EUR) with 200,000 open items, 1,000 of them on one debtor. Prints
// the time of opening the debtor list (rows and grid), a filter-row and a find-panel filter, the
// delete check and the icon refresh of the debtor with 1,000 items, one save of the entry dialog
// and the list's close with the reload of the collection. Then the debtor window "Debitoren", driven
// through its widget: its opening, switching to a debtor of 10 and of 1,000 items, selecting 500
// items one by one (as Ctrl-clicks) and merging them into one payment with the partner's refresh,
// each beside bare statements doing the same reads or writes in the same round, and the same
// merge on a book of 2,000 items in the same rounds, with what the engine did for each. The
// window's steps are the median of five rounds (undone in between), each ratio the median of its
// rounds' ratios with its spread and aim; the opening is timed beside the bare read in the same
// round, with its page faults. Exits non-zero when the window does not show every item.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "books/datamodule/StatusIcons.h"
#include "books/partners/PartnerWriter.h"
#include "partners/Partners.h"
#include "partners/items/OpenItemList.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/PartnerStatusIcons.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "partners/ui/PartnerListWindow.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/EngineWork.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr benchsupport::Sized kDebtors{20000, 100};
constexpr benchsupport::Sized kItems{200000, 2000};
constexpr int kSmallDebtors = 100;     // the small book of the merge's comparison
constexpr int kSmallItems = 2000;
constexpr int kFirstNr = 100000;
constexpr int kBusyNr = kFirstNr + 7;   // the debtor with 1,000 items
constexpr int kBusyItems = 1000;
constexpr int kSelected = 500;

using benchsupport::Aim;
using benchsupport::Rounds;
// Runs the work once and prints its time beside its name.
using testsupport::timed;

void fill(testsupport::InSession<testsupport::TemplateBookkeeping>& books, int debtors = kDebtors, int items = kItems)
{
    platform::db::Connection& connection = books.connection();
    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement partner(connection, QStringLiteral(
        "insert into Debitoren (Debitor_Nr, Name, VName, Ort, Waehrung, MahnenNach) values (:Nr, :Name, :VName, :Ort, :W, 30)"));
    platform::db::Statement konto(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Konto_Nr, Name, Fremdwaehrung) values (6, :Nr, :Name, :FW)"));
    for (int i = 0; i < debtors; ++i) {
        const int nr = kFirstNr + i;
        const bool euro = i % 10 == 0;
        const QString name = QStringLiteral("Muster %1 AG").arg(i);
        partner.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("VName"), QStringLiteral(" ") + name)
            .setString(QStringLiteral("Ort"), i % 3 == 0 ? QStringLiteral("Bern") : QStringLiteral("Zürich"))
            .setString(QStringLiteral("W"), euro ? QStringLiteral("EUR") : QStringLiteral("CHF")).execute();
        konto.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("FW"), euro ? QStringLiteral("EUR") : QStringLiteral("e")).execute();
    }
    platform::db::Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, Status_Sign, OffenerBetrag) values (:Op, :Nr, :Beleg, :S, 100)"));
    for (int i = 0; i < items; ++i) {
        const int nr = i < kBusyItems ? kBusyNr : kFirstNr + (i % debtors);
        item.setInt(QStringLiteral("Op"), i + 1).setInt(QStringLiteral("Nr"), nr)
            .setString(QStringLiteral("Beleg"), QString::number(i))
            .setString(QStringLiteral("S"), i % 50 == 0 ? QStringLiteral("M") : QStringLiteral("A")).execute();
    }
    transaction.commit();
}

// Reads every row of a statement, as a bare prepared read does.
void readAll(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement select(connection, sql);
    select.execute();
    while (select.next()) {
    }
    select.close();
}

// Runs the work in rounds (with `between` after each, untimed) and prints the median; returns it
// in milliseconds.
double median(const char* step, const std::function<void()>& work, const std::function<void()>& between = {})
{
    Rounds rounds;
    rounds.run([&](int) {
        rounds.record(step, benchsupport::msOf(work));
        if (between)
            between();
    });
    rounds.print(step, Aim::none(), "ms");
    return rounds.samples(step).median();
}

// A ratio of two medians, against its aim.
void ratio(const char* what, double measured, double against, double aim)
{
    const double value = measured / std::max(against, 1e-6);
    std::printf("  %-50s %9.2f     %s\n", what, value, Aim::atMost(aim).describe(value, 2).c_str());
    std::fflush(stdout);
}

// The debtor window with its widget over one book.
struct DebtorWindow {
    explicit DebtorWindow(testsupport::InSession<testsupport::TemplateBookkeeping>& books)
        : books(books)
        , logic(books.session().Partners().DebitorenOP())
        , widget(logic, books.session().Form1().Layouts(), books.session().Form1().cxLocalizer1)
    {
        partners::OpenItemWindowWidget::bind(logic, &widget);
        books.addKonto(1029, QStringLiteral("Bank Zahlungen"), 1);
        books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1029)"));
        widget.show();
    }

    platform::grid::GridView& partnersView() const { return widget.grid().master(); }
    platform::grid::GridView& itemsView() const { return widget.grid().detail(); }
    void focusPartner(int nr) const
    {
        partnersView().setFocusedRow(
            partnersView().findRow(QStringLiteral("Nr"), platform::db::Value(std::int64_t{nr})).value_or(0));
    }
    // Ctrl-clicks the first `count` items of the focused partner, one by one, as the item view's
    // selection model takes a Ctrl-click. A click lands on a cell in sight: below the last row in
    // sight the list is first scrolled a page on, as the bookkeeper does with the wheel.
    void ctrlClickItems(int count) const
    {
        QTreeView& tree = itemsView().treeView();
        const int column = tree.header()->logicalIndexAt(0);
        for (int position = 0; position < count; ++position) {
            const QModelIndex item = tree.model()->index(position, column);
            if (!tree.viewport()->rect().contains(tree.visualRect(item)))
                tree.scrollTo(item, QAbstractItemView::PositionAtTop);
            tree.selectionModel()->setCurrentIndex(item, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        }
        // What the window shows at the next pass of the event loop counts; painting never did.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    void merge() const
    {
        logic.cbBankIndex = 0;
        if (!logic.bZahlenClick())
            std::printf("  refused: %s\n", qPrintable(books.prompts().lastMessage()));
    }
    // Undoes the payment of the lead.
    void undo(int partnerNr, int lead) const
    {
        logic.bResetClick();
        logic.selectionChanged(partnerNr, {lead}, lead);
        if (!logic.bUndoClick())
            std::printf("  undo refused: %s\n", qPrintable(books.prompts().lastMessage()));
        focusPartner(partnerNr);
    }

    testsupport::InSession<testsupport::TemplateBookkeeping>& books;
    partners::TDebitorenOP& logic;
    partners::OpenItemWindowWidget widget;
};

// What a merge writes, by bare statements in one transaction: a snapshot row of each item, the
// members deleted, the lead marked; then the lead read again, as the window shows it.
void bareMerge(platform::db::Connection& connection, const std::vector<int>& opNrs, const QByteArray& leadIcon)
{
    QStringList columns = partners::OpenItemSnapshots::snapshotColumnNames(books::AccountKind::Debtor);
    columns.removeAll(QStringLiteral("SelectedPoint_Nr"));
    const QString list = columns.join(QStringLiteral(", "));
    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement snapshot(connection, QStringLiteral(
        "insert into DOP_Positionen (SelectedPoint_Nr, %1) select cast(:Lead as integer), %1 from Debitoren_OP "
        "where OP_Nr = :Nr").arg(list));
    platform::db::Statement remove(connection, QStringLiteral("delete from Debitoren_OP where OP_Nr = :Nr"));
    for (const int opNr : opNrs) {
        snapshot.setInt(QStringLiteral("Lead"), opNrs.front()).setInt(QStringLiteral("Nr"), opNr).execute();
        if (opNr != opNrs.front())
            remove.setInt(QStringLiteral("Nr"), opNr).execute();
    }
    platform::db::Statement lead(connection, QStringLiteral(
        "update Debitoren_OP set Status = :Status, Status_Sign = 'B', BankKonto_Nr = 1029, OffenerBetrag = :Sum, "
        "ZahlBetrag = :Sum, Selected = 3, SelectedPoint_Nr = OP_Nr where OP_Nr = :Nr"));
    lead.setBlob(QStringLiteral("Status"), leadIcon)
        .setMoney(QStringLiteral("Sum"), platform::Money::fromCents(10000LL * static_cast<qint64>(opNrs.size())))
        .setInt(QStringLiteral("Nr"), opNrs.front())
        .execute();
    transaction.commit();
    platform::db::Statement read(connection, QStringLiteral("select * from Debitoren_OP where OP_Nr = :Nr"));
    read.setInt(QStringLiteral("Nr"), opNrs.front()).execute();
    while (read.next()) {
    }
    read.close();
}

// The partner's items by a bare prepared read.
void readPartner(platform::db::Connection& connection, int partnerNr)
{
    platform::db::Statement read(connection, QStringLiteral("select * from Debitoren_OP where Debitor_Nr = :Nr"));
    read.setInt(QStringLiteral("Nr"), partnerNr).execute();
    while (read.next()) {
    }
    read.close();
}

// The items of the busy debtor a round selects and merges in the window (`chosen`), and the 500
// others that the bare statements merge beside it.
struct MergeItems {
    std::vector<int> chosen;
    std::vector<int> others;
};

MergeItems mergeItemsOf(const DebtorWindow& window)
{
    MergeItems items;
    for (const books::OpenItemRow* item : window.logic.itemsOf(kBusyNr))
        (static_cast<int>(items.chosen.size()) < kSelected ? items.chosen : items.others).push_back(item->OP_Nr);
    items.others.resize(std::min<std::size_t>(items.others.size(), kSelected));
    return items;
}

// One round in one book: the proposal's bare row updates, selecting 500 items one by one and
// merging them, with the bare merge of the partner's other 500 beside the window's, each undone.
struct MergeRound {
    double bareUpdates = 0;
    benchsupport::EngineWork bareUpdateWork;
    double selecting = 0;
    benchsupport::EngineWork selectWork;
    benchsupport::Timing merging;
    benchsupport::EngineWork mergeWork;
    double bareMerging = 0;
};

// The milliseconds `work` took, and what the engine did for it.
double measure(platform::db::Connection& connection, benchsupport::EngineWork& work, const std::function<void()>& run)
{
    const benchsupport::EngineWork before = benchsupport::EngineWork::of(connection);
    const double ms = benchsupport::msOf(run);
    work = benchsupport::EngineWork::of(connection) - before;
    return ms;
}

MergeRound mergeRound(DebtorWindow& window, const MergeItems& items, int round)
{
    platform::db::Connection& connection = window.books.connection();
    books::StatusIcons icons(window.books.session().programFolder());
    const QByteArray leadIcon = icons.icon(QStringLiteral("SP.ico"));
    MergeRound measured;
    // The bare updates write the other 500 items, whose rows have been through the same as the
    // chosen ones (merged and undone the round before): the selection then meets no old version
    // the bare updates left in its rows.
    measured.bareUpdates = measure(connection, measured.bareUpdateWork, [&] {
        // The columns a click's proposal writes: the amounts in the item's currency and in francs.
        platform::db::Statement update(connection, QStringLiteral(
            "update Debitoren_OP set ZahlBetrag = OffenerBetrag, SkontoBetrag = 0,"
            " ZahlBasisBetrag = OffenerBasisBetrag, SkontoBasisBetrag = 0 where OP_Nr = :Nr"));
        for (const int opNr : items.others)
            update.setInt(QStringLiteral("Nr"), opNr).execute();
    });
    window.logic.bResetClick();
    window.focusPartner(kBusyNr);
    measured.selecting = measure(connection, measured.selectWork, [&] { window.ctrlClickItems(kSelected); });
    if (window.logic.countedOpNrs().size() != static_cast<std::size_t>(kSelected))
        std::printf("  counted %zu items\n", window.logic.countedOpNrs().size());
    benchsupport::bothInTurn(
        round,
        [&] {
            const benchsupport::EngineWork before = benchsupport::EngineWork::of(connection);
            measured.merging = benchsupport::timingOf([&] { window.merge(); });
            measured.mergeWork = benchsupport::EngineWork::of(connection) - before;
        },
        [&] { measured.bareMerging = benchsupport::msOf([&] { ::bareMerge(connection, items.others, leadIcon); }); });
    window.undo(kBusyNr, items.chosen.front());
    // The undo read the partner again, the bare payment with it.
    window.undo(kBusyNr, items.others.front());
    return measured;
}

// Selecting 500 items and merging them, in the window and, in the same round, the partner's other
// 500 by bare statements; the same in the small book in the same rounds, the two books taking
// turns at going first, so that the merge on 200,000 items is weighed against the merge on 2,000
// from the same moments. Both books get the same writes, so that both carry the same old versions.
void selectAndMerge(DebtorWindow& window, DebtorWindow& smallWindow)
{
    window.focusPartner(kBusyNr);
    smallWindow.focusPartner(kBusyNr);
    const MergeItems items = mergeItemsOf(window);
    const MergeItems smallItems = mergeItemsOf(smallWindow);
    const std::string bareUpdates = "500 bare row updates of the proposal";
    const std::string selecting = "select 500 items one by one (Ctrl-click)";
    const std::string merging = "merge them, the partner's icons and refresh";
    const std::string bareMerging = "the same merge by bare statements, the lead's read";
    const std::string selectingRatio = "  selecting against the bare row updates";
    const std::string mergingRatio = "  merging against the bare statements";
    const std::string smallMerging = "the same merge on a book of 2,000 items";
    const std::string sizeRatio = "  merging on 200,000 items against on 2,000";
    const std::string sizeRatioCpu = "  the same, processor time";
    Rounds rounds;
    MergeRound last;   // what the engine did in the last round
    benchsupport::EngineWork smallWork;
    rounds.run([&](int round) {
        MergeRound big;
        MergeRound small;
        benchsupport::bothInTurn(
            round, [&] { big = mergeRound(window, items, round); }, [&] { small = mergeRound(smallWindow, smallItems, round); });
        rounds.record(bareUpdates, big.bareUpdates);
        rounds.record(selecting, big.selecting);
        rounds.record(selectingRatio, big.selecting / std::max(big.bareUpdates, 1e-6));
        rounds.record(merging, big.merging.ms);
        rounds.record(bareMerging, big.bareMerging);
        rounds.record(mergingRatio, big.merging.ms / std::max(big.bareMerging, 1e-6));
        rounds.record(smallMerging, small.merging.ms);
        rounds.record(sizeRatio, big.merging.ms / std::max(small.merging.ms, 1e-6));
        rounds.record(sizeRatioCpu, big.merging.cpuMs / std::max(small.merging.cpuMs, 1e-6));
        last = big;
        smallWork = small.mergeWork;
    });
    std::printf("500 of the 1,000 items of one debtor, and the same in a book of 100 debtors and 2,000 items:\n");
    rounds.print(bareUpdates, Aim::none(), "ms");
    rounds.print(selecting, Aim::none(), "ms");
    rounds.print(merging, Aim::none(), "ms");
    rounds.print(selectingRatio, Aim::atMost(1.5));
    rounds.print(bareMerging, Aim::none(), "ms");
    rounds.print(mergingRatio, Aim::atMost(2.0));
    rounds.print(smallMerging, Aim::none(), "ms");
    rounds.print(sizeRatio, Aim::atMost(1.2));
    rounds.print(sizeRatioCpu, Aim::none());
    std::printf("  the bare row updates:       %s\n  the selection:              %s\n", last.bareUpdateWork.describe().c_str(),
                last.selectWork.describe().c_str());
    std::printf("  the merge on 200,000 items: %s\n  the merge on 2,000 items:   %s\n", last.mergeWork.describe().c_str(),
                smallWork.describe().c_str());
}

// The minor page faults of the process so far: fresh memory costs one on its first touch of a page.
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The opening of the debtor window beside the bare read of the same rows, a pair each round. The
// first opening takes fresh memory for the item list (given back before each round); an opening
// again fills the same storage. The page faults of each tell the fresh memory apart.
void benchOpening(Rounds& checks, DebtorWindow& window)
{
    platform::db::Connection& connection = window.books.connection();
    const auto bareRead = [&] {
        readAll(connection, QStringLiteral("select * from Debitoren order by Debitor_Nr"));
        // The item columns the window lists and counts.
        readAll(connection, QStringLiteral("select %1 from Debitoren_OP order by Debitor_Nr, OP_Nr")
                                .arg(partners::OpenItemList::columnNames(books::AccountKind::Debtor).join(QStringLiteral(", "))));
    };
    Rounds rounds;
    const std::string bare = "bare read of the debtors and their items";
    const std::string first = "first opening of the debtor window";
    const std::string again = "open the debtor window again (read, fill both grids)";
    rounds.run([&](int) {
        std::vector<books::OpenItemRow>().swap(window.logic.rows().Items);
        const double read = benchsupport::msOf(bareRead);
        const long before = pageFaults();
        const double firstOpening = benchsupport::msOf([&] { window.logic.sbDebitorenClick(); });
        const long between = pageFaults();
        const double opening = benchsupport::msOf([&] { window.logic.sbDebitorenClick(); });
        rounds.record("  page faults of the first opening", static_cast<double>(between - before));
        rounds.record("  page faults of the opening again", static_cast<double>(pageFaults() - between));
        rounds.record(bare, read);
        rounds.record(first, firstOpening);
        rounds.record(again, opening);
        rounds.record("  first opening against the bare read", firstOpening / read);
        rounds.record("  opening again against the bare read", opening / read);
        checks.check(window.logic.rows().Items.size() == static_cast<std::size_t>(kItems), "the window holds every item");
    });
    rounds.print(bare, Aim::none(), "ms");
    rounds.print(first, Aim::none(), "ms");
    rounds.print(again, Aim::none(), "ms");
    rounds.print("  page faults of the first opening", Aim::none());
    rounds.print("  page faults of the opening again", Aim::none());
    rounds.print("  first opening against the bare read", Aim::atMost(1.5));
    rounds.print("  opening again against the bare read", Aim::atMost(1.5));
}

void benchDebtorWindow(Rounds& checks, testsupport::InSession<testsupport::TemplateBookkeeping>& books)
{
    DebtorWindow window(books);
    platform::db::Connection& connection = books.connection();
    std::printf("Debtor window \"Debitoren\" (%d debtors, %d items)\n", int{kDebtors}, int{kItems});
    benchOpening(checks, window);

    for (const auto& [nr, label] : {std::pair{kFirstNr + 8, "10"}, std::pair{kBusyNr, "1,000"}}) {
        const double bare = median(qPrintable(QStringLiteral("bare read of a debtor's %1 items").arg(QLatin1String(label))),
                                   [&] { readPartner(connection, nr); });
        window.focusPartner(kFirstNr + 1);
        const double switching = median(qPrintable(QStringLiteral("switch to a debtor of %1 items").arg(QLatin1String(label))),
                                        [&] { window.focusPartner(nr); }, [&] { window.focusPartner(kFirstNr + 1); });
        ratio("switching against the bare read", switching, bare, 1.0);
        std::printf("  %-50s %s\n", "switching under 20 ms", switching < 20.0 ? "met" : "NOT met");
    }
    testsupport::InSession<testsupport::TemplateBookkeeping> small;
    fill(small, kSmallDebtors, kSmallItems);
    small.reloadCollection();
    DebtorWindow smallWindow(small);
    smallWindow.logic.sbDebitorenClick();
    selectAndMerge(window, smallWindow);
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    // The list window is built without a screen.
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::TemplateBookkeeping> books;
    timed("insert 20,000 debtors and 200,000 items (setup)", [&] { fill(books); });
    books.reloadCollection();

    partners::Partners& windows = books.session().Partners();
    partners::TDebitorenVerwaltung& list = windows.DebitorenVerwaltung();
    partners::PartnerListWindow window(list, books.session().Form1().cxLocalizer1);
    timed("open the list (read rows, fill the grid)", [&] {
        list.Verwaltung1Click();
        window.reload();
    });
    timed("filter row: Ort = Bern", [&] { window.grid().setFilterText(QStringLiteral("Ort"), QStringLiteral("Bern")); });
    window.grid().clearFilter();
    timed("find panel: \"Muster 1999\"", [&] { window.grid().setFindText(QStringLiteral("Muster 1999")); });
    window.grid().setFindText(QString());

    books::PartnerWriter writer(books.connection());
    timed("delete check of a debtor with 1,000 items", [&] {
        if (writer.deleteBlocker(books::AccountKind::Debtor, kBusyNr) == books::PartnerDeleteBlocker::None)
            std::printf("  the busy debtor was not blocked\n");
    });
    books::StatusIcons icons(books.session().programFolder());
    partners::PartnerStatusIcons refresher(books.session().DataModule1(), icons);
    timed("icon refresh of a debtor with 1,000 items", [&] {
        platform::db::TransactionGuard transaction(books.connection());
        refresher.refresh(books::AccountKind::Debtor, kBusyNr);
        transaction.commit();
    });

    partners::PartnerEntry& entry = windows.DebiErfassung();
    entry.FormShow();
    entry.ePartner_Nr = kFirstNr + kDebtors + 1;
    entry.eName = QStringLiteral("Neu AG");
    timed("one save of the entry dialog", [&] {
        if (!entry.Speichern())
            std::printf("  refused: %s\n", qPrintable(books.prompts().lastMessage()));
    });
    books.session().State().BH_Opened = true;
    timed("close the list with the collection's reload", [&] { list.FormClose(); });
    Rounds checks;
    benchDebtorWindow(checks, books);
    return checks.exitCode();
}
