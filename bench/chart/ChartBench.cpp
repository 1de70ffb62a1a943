// A chart of 5,000 accounts in four classes, 60 super-groups and 300 groups (some of both empty,
// kept by placeholders). Prints: the opening (LoadInCS, LoadInEroeffnungList, LoadInTree) against
// a bare prepared read of the same rows, the median of five rounds after a warm-up with the
// spread of the ratio (one round on a shared machine says little); 200 insertions and 200
// deletions mid-tree through the editor (range, write, list reload or removal), each the slowest
// and the mean; and the editor window filled offscreen.

#include "ChartBook.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include "accounts/ui/KontoPlanDialog.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using accountstest::ChartBook;
using platform::db::Statement;

namespace {

// Each class gets 15 super-groups, and each super-group except the last gets 5 groups. The group
// counter in writeChart therefore runs from 1 to 4 × 14 × 5 = 280.
constexpr int kSuperGroupsPerClass = 15;
constexpr int kGroupsPerSuperGroup = 5;
constexpr benchsupport::Sized kAccounts{5000, 300};
// This is the number of insertions and, after them, deletions that the editor times mid-tree.
constexpr benchsupport::Sized kOperations{200, 20};

// Group g (1..300) of the whole chart; every 25th group and the last super-group of each class
// stay empty.
void writeChart(ChartBook& book)
{
    // All chart rows are written in one transaction, committed after the last row.
    platform::db::TransactionGuard transaction(book.connection());
    Statement insert(book.connection(), QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
        "Konto_Nr, Name, Kategorie) values (:S, :SN, :A, :AN, :AB, :ABN, :K, :N, 101)"));
    // The one prepared insert is rebound on every call. Passing ab = 0 or k = 0 writes a
    // placeholder row named "e", which keeps an empty super-group or group in the chart.
    auto row = [&](int spalte, int a, int ab, int k) {
        insert.setInt("S", spalte).setString("SN", accounts::spaltenName(spalte));
        insert.setInt("A", a).setString("AN", QStringLiteral("Obergruppe %1").arg(a));
        insert.setInt("AB", ab).setString("ABN", ab ? QStringLiteral("Gruppe %1").arg(ab) : QStringLiteral("e"));
        insert.setInt("K", k).setString("N", k ? QStringLiteral("Konto %1").arg(k) : QStringLiteral("e"));
        insert.execute();
    };
    // Counts the groups that can hold accounts: 280 less every 25th. Integer division turns 6720 /
    // 25 into 268, although 269 groups are actually filled.
    const int groupsWithAccounts = 4 * (kSuperGroupsPerClass - 1) * kGroupsPerSuperGroup * 24 / 25;
    // The + 1 makes the filled groups more than enough for kAccounts. With 5,000 accounts: 5000 /
    // 268 + 1 = 19 per group, so 263 groups take 19 each and the 264th takes the last 3.
    const int perGroup = kAccounts / groupsWithAccounts + 1;
    int written = 0;
    int group = 0;
    for (int spalte = 1; spalte <= 4; ++spalte) {
        for (int s = 1; s <= kSuperGroupsPerClass; ++s) {
            const int superGroup = (spalte - 1) * kSuperGroupsPerClass + s;
            // The last super-group of each class gets only a placeholder row and no groups.
            if (s == kSuperGroupsPerClass) {
                row(spalte, superGroup, 0, 0);
                continue;
            }
            for (int g = 0; g < kGroupsPerSuperGroup; ++g) {
                ++group;
                // Every 25th group, and every group after kAccounts accounts are written, gets
                // just a placeholder row.
                if (group % 25 == 0 || written >= kAccounts) {
                    row(spalte, superGroup, group, 0);
                    continue;
                }
                // Account numbers are 100000 + group × 100 + k × 2. With k at most 18 that adds at
                // most 36, so the numbers stay unique across groups.
                for (int k = 0; k < perGroup && written < kAccounts; ++k, ++written)
                    row(spalte, superGroup, group, 100000 + group * 100 + k * 2);
            }
        }
    }
    transaction.commit();
}

double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double bareRead(ChartBook& book)
{
    QElapsedTimer timer;
    timer.start();
    // The baseline uses two selects, a full sorted read and a read limited to classes 1 to 4. The
    // timer runs from before they are prepared.
    Statement collection(book.connection(), QStringLiteral(
        "select Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, MwSt_Konto, Kurs_Konto, "
        "Fremdwaehrung, Saldo, FW_Saldo, Kennzahl, Kategorie, MwSt_Satz, EKostenStelle, KostenVerteilungs_Nr "
        "from Konto order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr"));
    Statement tree(book.connection(), QStringLiteral(
        "select Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name, "
        "Fremdwaehrung, Kurs_Konto, MwSt_Konto, Kennzahl, Kategorie, MwSt_Satz, EKostenStelle, "
        "KostenVerteilungs_Nr, TransitKonto from Konto where Spalten_Nr between 1 and 4 "
        "order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr"));
    for (Statement* select : {&collection, &tree}) {
        select->execute();
        while (select->next()) {
            // Fetches every column of every row, so the baseline pays the full cost of reading the
            // values.
            for (int column = 0; column < select->columnCount(); ++column)
                (void)select->value(column);
        }
    }
    return elapsedMs(timer);
}

// Times the whole opening in call order: the collection, the opening list, editor initialisation
// and the tree load.
double opening(ChartBook& book)
{
    QElapsedTimer timer;
    timer.start();
    book.session().ContoLoader().LoadInCS();
    book.session().ContoLoader().LoadInEroeffnungList();
    book.editor().Init();
    book.editor().LoadInTree();
    return elapsedMs(timer);
}

struct Timing {
    double slowestMs = 0;
    double meanMs = 0;
};

// The groups in the middle of each class that hold accounts.
std::vector<std::pair<int, int>> middleGroups(ChartBook& book)
{
    std::vector<std::pair<int, int>> groups;
    for (int tag = 1; tag <= 4; ++tag) {
        const auto& roots = book.editor().tree(tag).roots();
        // Takes the middle root of each tree; with 15 super-groups that is index 7. Only its
        // groups that hold children are kept.
        const auto& middle = roots[roots.size() / 2];
        for (const auto& child : middle->children()) {
            if (child->isGroup() && child->hasChildren())
                groups.emplace_back(tag, child->data().Nr);
        }
    }
    return groups;
}

template <class Operation>
Timing timed(int count, Operation operation)
{
    // The slowest time starts at 0, so the first operation always sets it.
    Timing timing;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation(i);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timing.slowestMs = std::max(timing.slowestMs, ms);
        total += ms;
    }
    timing.meanMs = total / count;
    return timing;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    ChartBook book;
    writeChart(book);
    std::printf("chart: %d rows in Konto\n", book.rows("Konto"));

    benchsupport::Rounds rounds;
    rounds.run([&](int) {
        // Three turns of each a round: a burst of load meets both sides.
        double bare = 0;
        double open = 0;
        // Bare read and opening alternate within each round, and each is averaged over three
        // turns.
        for (int turn = 0; turn < 3; ++turn) {
            bare += bareRead(book) / 3;
            open += opening(book) / 3;
        }
        rounds.record("bare read, ms", bare);
        rounds.record("opening, ms", open);
        rounds.record("opening / bare read", open / bare);
    });
    rounds.print("bare read, ms", benchsupport::Aim::none(), "ms");
    rounds.print("opening, ms", benchsupport::Aim::none(), "ms");
    rounds.print("opening / bare read", benchsupport::Aim::atMost(2.0));

    const auto groups = middleGroups(book);
    std::vector<int> inserted;
    const Timing insertions = timed(kOperations, [&](int i) {
        // Insertions cycle through the middle groups.
        const auto [tag, group] = groups[static_cast<std::size_t>(i) % groups.size()];
        // The numbers from 900000 lie far above the chart's highest number (128036), so an
        // insertion never collides with an existing account.
        const int nr = 900000 + i;
        book.select(tag, accounts::ChartElement::Group, group);
        book.choosePosition(2);
        // The dialog answers are registered before the click that uses them: number, name and
        // category 101.
        book.answerKonto([nr](accounts::TKontoSet& dialog) {
            dialog.cxCurrencyEdit1 = nr;
            dialog.cxTextEdit1 = QStringLiteral("Neu %1").arg(nr);
            dialog.eKategorie = 101;
        });
        book.editor().InsertInTreeViewClick(tag);
        // The numbers are kept in insertion order, so the deletions remove exactly these accounts.
        inserted.push_back(nr);
    });
    std::printf("insertion mid-tree: slowest %.1f ms, mean %.1f ms (aim under 30)\n", insertions.slowestMs,
                insertions.meanMs);

    const Timing deletions = timed(kOperations, [&](int i) {
        const int nr = inserted[static_cast<std::size_t>(i)];
        // The tree an account was inserted into is not kept, so all four trees are searched. Only
        // the first match is deleted; if none is found, the iteration is still timed.
        for (int tag = 1; tag <= 4; ++tag) {
            if (book.find(tag, accounts::ChartElement::Konto, nr)) {
                book.select(tag, accounts::ChartElement::Konto, nr);
                book.editor().DeleteInTreeViewClick(tag);
                break;
            }
        }
    });
    std::printf("deletion mid-tree: slowest %.1f ms, mean %.1f ms (aim under 30)\n", deletions.slowestMs,
                deletions.meanMs);
    // The check's text lists any messages, joined by " / ".
    rounds.check(book.prompts().messages().empty(),
                 "no message while editing: " + book.prompts().messages().join(" / ").toStdString());

    QElapsedTimer timer;
    timer.start();
    {
        accounts::KontoPlanDialog dialog(book.editor());
        dialog.show();
        application.processEvents();
        std::printf("editor window filled: %lld ms (aim under 300)\n", static_cast<long long>(timer.elapsed()));
    }
    // Checks that inserting and then deleting the same accounts leaves trees equal to a fresh
    // load.
    rounds.check(book.trees() == book.freshTrees(), "the trees equal a fresh load");
    return rounds.exitCode();
}
