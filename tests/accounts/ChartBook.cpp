/*
 * These helpers build a test bookkeeping with a hand-written chart of accounts and drive the chart
 * editor through it. Rows go straight into Konto, and open() loads the collection and the editor's
 * trees from them. The dialog helpers bind functions to the session's dialogs, so the editor's
 * next show of a dialog plays that script instead of waiting for a user. The readers render the
 * editor's trees and the collection's class lists and compare them with a fresh load of the same
 * database, so a test can see whether an edit left memory and table in step. refuseWrites and
 * allowWrites add and drop a trigger that makes every write to Konto fail.
 */
#include "ChartBook.h"

#include "books/CurrencyCodes.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace accountstest {

using accounts::ChartNode;
using accounts::ChartTree;
using platform::db::Statement;

// shell_ is declared before chart_, so it is already constructed when chart_ receives it. The
// session comes from the base class, which is built first.
ChartBook::ChartBook(const books::BuchhaltungRow& settings)
    : TemplateBookkeeping(settings)
    , chart_(session(), shell_, books::CurrencyCodes())
{
}

void ChartBook::row(int spalte, int superGroup, const QString& superGroupName, int group, const QString& groupName,
                    int konto, const QString& name)
{
    Statement insert(connection(), QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
        "Konto_Nr, Name, Kategorie) values (:S, :SN, :A, :AN, :AB, :ABN, :K, :N, :Kat)"));
    insert.setInt(QStringLiteral("S"), spalte)
        .setString(QStringLiteral("SN"), accounts::spaltenName(spalte))
        .setInt(QStringLiteral("A"), superGroup)
        .setString(QStringLiteral("AN"), superGroupName)
        .setInt(QStringLiteral("AB"), group)
        .setString(QStringLiteral("ABN"), groupName)
        .setInt(QStringLiteral("K"), konto)
        .setString(QStringLiteral("N"), name)
        .setInt(QStringLiteral("Kat"), konto ? 101 : 0);
    insert.execute();
}

void ChartBook::writeShapes()
{
    // "e" is the name given to each placeholder level. A 0 number with name "e" marks a missing
    // super-group, group or account.
    const QString uv = QStringLiteral("Umlaufvermögen");
    const QString fm = QStringLiteral("Flüssige Mittel");
    row(1, 1, uv, 10, fm, 1000, QStringLiteral("Kasse"));
    row(1, 1, uv, 10, fm, 1020, QStringLiteral("Bank"));
    row(1, 1, uv, 0, QStringLiteral("e"), 1090, QStringLiteral("Transfer"));
    // Group 11 has only a placeholder account, so it is an empty group. In the same way,
    // super-group 2 below has only placeholders.
    row(1, 1, uv, 11, QStringLiteral("Wertschriften"), 0, QStringLiteral("e"));
    row(1, 2, QStringLiteral("Anlagevermögen"), 0, QStringLiteral("e"), 0, QStringLiteral("e"));
    // Super-group 0 puts group 5 at the root of the tree. The next row, with super-group and group
    // both 0, is a root account.
    row(1, 0, QStringLiteral("e"), 5, QStringLiteral("Lager"), 1200, QStringLiteral("Vorräte"));
    row(1, 0, QStringLiteral("e"), 0, QStringLiteral("e"), 1900, QStringLiteral("Durchlauf"));
    row(2, 26, QStringLiteral("Fremdkapital"), 20, QStringLiteral("Kurzfristig"), 2000, QStringLiteral("Kreditoren"));
    row(3, 0, QStringLiteral("e"), 40, QStringLiteral("Material"), 4000, QStringLiteral("Materialaufwand"));
    row(4, 30, QStringLiteral("Ertrag"), 30, QStringLiteral("Erlöse"), 3000, QStringLiteral("Warenerlöse"));
}

void ChartBook::open()
{
    // An ASSERT failure returns only from open(), and editor().Init() would not be reached.
    ASSERT_TRUE(reloadCollection());
    editor().Init();
    ASSERT_TRUE(editor().LoadInTree());
}

ChartNode* ChartBook::find(int tag, ChartElement typ, int nr)
{
    // The search is held in a std::function so the lambda can call itself. It walks depth first in
    // tree order and returns the first node whose type and number match, so of two groups with the
    // same number, the one met first wins.
    std::function<ChartNode*(const std::vector<std::unique_ptr<ChartNode>>&)> findIn =
        [&](const std::vector<std::unique_ptr<ChartNode>>& level) -> ChartNode* {
            for (const auto& node : level) {
                if (node->data().ElementTyp == typ && node->data().Nr == nr)
                    return node.get();
                if (ChartNode* found = findIn(node->children()))
                    return found;
            }
            return nullptr;
        };
    return findIn(editor().tree(tag).roots());
}

ChartNode& ChartBook::select(int tag, ChartElement typ, int nr)
{
    ChartNode* node = find(tag, typ, nr);
    EXPECT_NE(node, nullptr) << "no node " << nr << " in tree " << tag;
    // The click makes the tag's tree the current one before its selection is set. The editor's
    // handlers read both.
    editor().cxTreeViewClick(tag);
    editor().tree(tag).Selected = node;
    return *node;
}

void ChartBook::choosePosition(int tag)
{
    // When the editor asks for the insert position, the bound script answers with the value given.
    // Despite its name, tag is the position here: 1 for before, 2 for at the end.
    session().dialogs().bind(chart_.InsertInTree(), [tag](accounts::TInsertInTree& dialog) {
        dialog.EinfuegePosition(tag);
    });
}

void ChartBook::answerKonto(std::function<void(accounts::TKontoSet&)> fill)
{
    session().dialogs().bind(chart_.Konto(), [fill](accounts::TKontoSet& dialog) {
        fill(dialog);
        // OK is pressed first. If the dialog refused the input and did not ask to close, Cancel
        // ends it, so a scripted dialog never stays open.
        dialog.OKClick();
        if (!dialog.closeRequested())
            dialog.cxButton2Click();
    });
}

void ChartBook::answerGroup(accounts::GroupDialog& dialog, const QString& name, int nr)
{
    session().dialogs().bind(dialog, [name, nr](accounts::GroupDialog& shown) {
        shown.cxTextEdit1 = name;
        shown.cxCurrencyEdit1 = nr;
        shown.cxButton1Click();
        if (!shown.closeRequested())
            shown.cxButton2Click();
    });
}

void ChartBook::cancelGroup(accounts::GroupDialog& dialog)
{
    session().dialogs().bind(dialog, [](accounts::GroupDialog& shown) { shown.cxButton2Click(); });
}

QStringList ChartBook::labels(int tag)
{
    QStringList lines;
    std::function<void(const std::vector<std::unique_ptr<ChartNode>>&, int)> describeIn =
        [&](const std::vector<std::unique_ptr<ChartNode>>& level, int depth) {
            for (const auto& node : level) {
                // Two spaces per level: an account under a group under a super-group gets four, as
                // in "    11099 Post".
                lines << QString(depth * 2, QLatin1Char(' ')) + node->label();
                describeIn(node->children(), depth + 1);
            }
        };
    describeIn(editor().tree(tag).roots(), 0);
    return lines;
}

QStringList ChartBook::trees()
{
    QStringList lines;
    for (int tag = 1; tag <= 4; ++tag)
        lines << editor().tree(tag).describe();
    return lines;
}

QStringList ChartBook::freshTrees()
{
    // A separate TKontoPlan over the same dialogs loads the trees straight from the database. This
    // is independent of anything the test editor holds in memory.
    accounts::TKontoPlan fresh(session(), shell_, chart_.Konto(), chart_.Group(), chart_.TopGroup(),
                               chart_.InsertInTree());
    EXPECT_TRUE(fresh.LoadInTree());
    QStringList lines;
    for (int tag = 1; tag <= 4; ++tag)
        lines << fresh.tree(tag).describe();
    return lines;
}

QStringList ChartBook::kontoRows()
{
    Statement select(connection(), QStringLiteral(
        "select Spalten_Nr, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name, Kennzahl, "
        "MwSt_Satz, MwSt_Konto, Kategorie, Fremdwaehrung, Kurs_Konto, Saldo from Konto "
        "order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr"));
    select.execute();
    QStringList rows;
    while (select.next()) {
        QStringList cells;
        for (int column = 0; column < select.columnCount(); ++column)
            cells << select.getString(column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList ChartBook::classListDifferences()
{
    QStringList differences;
    for (int spalte = 1; spalte <= 4; ++spalte) {
        // Classes 1 to 4 are the four tree classes. The optional is dereferenced without a check.
        const auto columnClass = *books::columnClassFromDatabase(spalte);
        const books::KontoList& list = *session().ContoCollection()->chartList(columnClass);
        QStringList inMemory;
        // Both sides are rendered as "super/group/account name" in their own order. A missing,
        // extra or reordered entry in either list makes them differ.
        for (const auto& konto : list)
            inMemory << QStringLiteral("%1/%2/%3 %4").arg(konto->StructA_Nr).arg(konto->StructAB_Nr)
                            .arg(konto->Konto_Nr).arg(konto->Konto_Name);
        QStringList stored;
        for (const books::KontoRow& read : session().DataModule1().readKonto(columnClass))
            stored << QStringLiteral("%1/%2/%3 %4").arg(read.StructA_Nr).arg(read.StructAB_Nr)
                          .arg(read.Konto_Nr).arg(read.Name);
        if (inMemory != stored)
            differences << QStringLiteral("class %1: list %2, table %3")
                               .arg(spalte).arg(inMemory.join(", "), stored.join(", "));
    }
    return differences;
}

void ChartBook::expectConsistent()
{
    EXPECT_EQ(trees(), freshTrees());
    EXPECT_EQ(classListDifferences(), QStringList{});
}

void ChartBook::refuseWrites()
{
    // The trigger raises the exception before any insert, update or delete on Konto. allowWrites
    // drops the trigger before the exception, because the trigger refers to the exception.
    execute(QStringLiteral("create exception chart_write_refused 'Konto ist gesperrt'"));
    execute(QStringLiteral("create trigger chart_write_refused for Konto before insert or update or delete as "
                           "begin exception chart_write_refused; end"));
}

void ChartBook::allowWrites()
{
    execute(QStringLiteral("drop trigger chart_write_refused"));
    execute(QStringLiteral("drop exception chart_write_refused"));
}

}  // namespace accountstest
