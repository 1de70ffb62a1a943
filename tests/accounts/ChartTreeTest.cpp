/*
 * Tests how chart nodes are labelled, how the four chart trees are built from the stored chart,
 * and what closing the chart editor and printing its report do. Each test builds a ChartBook,
 * optionally writes chart rows, then opens it. It then acts through the book's editor, session or
 * shell and checks the resulting tree labels, prompts, page commands or report texts. The book
 * must be opened before its trees or `find` are used. Tests that read only closing state skip
 * opening.
 */
#include "ChartBook.h"

#include "books/Messages.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace accountstest {
namespace {

using accounts::NodeLabel;
using accounts::TTreeNodeDataPointer;

// Every case shares number 1170 and the name, so the labels differ only in the parenthesised
// suffix built from the Kennzahl and the VAT code.
TTreeNodeDataPointer konto(const QString& kennzahl, const QString& code)
{
    TTreeNodeDataPointer data;
    data.Nr = 1170;
    data.Name = QStringLiteral("Vorsteuer");
    data.Kennzahl = kennzahl;
    data.MwSt_Code = code;
    return data;
}

// Traced from the cases: with both values the suffix is "(I81, Kennzahl:400)". A Kennzahl of "0",
// "000" or "" is dropped as if absent, and with no code too the suffix vanishes. A group shows
// number and name, while a super group shows its name only.
TEST(NodeLabels, ShowNumberNameCodeAndKennzahlAsTheChartDoes)
{
    const struct {
        TTreeNodeDataPointer data;
        const char* label;
    } cases[] = {
        {konto("400", "I81"), "1170 Vorsteuer (I81, Kennzahl:400)"},
        {konto("400", ""), "1170 Vorsteuer (Kennzahl:400)"},
        {konto("0", "I81"), "1170 Vorsteuer (I81)"},
        {konto("000", ""), "1170 Vorsteuer"},
        {konto("", ""), "1170 Vorsteuer"},
        {accounts::elementData(10, QStringLiteral("Flüssige Mittel"), ChartElement::Group), "10 Flüssige Mittel"},
        {accounts::elementData(1, QStringLiteral("Umlaufvermögen"), ChartElement::SuperGroup), "Umlaufvermögen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeLabel(c.data), QString::fromUtf8(c.label));
}

// In `labels`, two leading spaces mark each level of depth. Tree 1 has four top-level entries, and
// accounts such as 1900 may sit at top level beside super groups.
TEST(ChartTrees, ShowEveryShapeAndNoPlaceholder)
{
    ChartBook book;
    book.writeShapes();
    book.open();
    EXPECT_EQ(book.labels(1), (QStringList{
        "1900 Durchlauf",
        "5 Lager",
        "  1200 Vorräte",
        "Umlaufvermögen",
        "  1090 Transfer",
        "  10 Flüssige Mittel",
        "    1000 Kasse",
        "    1020 Bank",
        "  11 Wertschriften",
        "Anlagevermögen",
    }));
    EXPECT_EQ(book.labels(3), (QStringList{"40 Material", "  4000 Materialaufwand"}));
    // The placeholders stay in the collection's list, where the numbering rules read them.
    EXPECT_EQ(book.session().ContoCollection()->Aktiven_KList.size(), 7u);
    // Looked up by tree, kind and number. The group's first child, account 1000, carries the
    // account icon rather than the group icon.
    const accounts::ChartNode* group = book.find(1, ChartElement::Group, 10);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->icon(), accounts::NodeIcon::Group);
    EXPECT_EQ(group->children().front()->icon(), accounts::NodeIcon::Konto);
}

// Group number 10 occurs under three super groups, two in tree 1 and one in tree 2. Each stays a
// distinct node holding only its own account, so a group number is only unique within its super
// group.
TEST(ChartTrees, AGroupNumberIsKnownWithinItsSuperGroup)
{
    ChartBook book;
    book.row(1, 1, QStringLiteral("A"), 10, QStringLiteral("Gruppe A"), 1000, QStringLiteral("Kasse"));
    book.row(1, 3, QStringLiteral("B"), 10, QStringLiteral("Gruppe B"), 1400, QStringLiteral("Wertschriften"));
    book.row(2, 26, QStringLiteral("C"), 10, QStringLiteral("Gruppe C"), 2400, QStringLiteral("Darlehen"));
    book.open();
    EXPECT_EQ(book.labels(1), (QStringList{"A", "  10 Gruppe A", "    1000 Kasse", "B", "  10 Gruppe B",
                                           "    1400 Wertschriften"}));
    EXPECT_EQ(book.labels(2), (QStringList{"C", "  10 Gruppe C", "    2400 Darlehen"}));
}

TEST(ChartTrees, AFailedReadLeavesAllFourTreesEmpty)
{
    ChartBook book;
    book.writeShapes();
    book.open();
    // Detaching the connection makes the reload fail. The trees that `open` had filled are then
    // emptied rather than left stale, and the database error is the last prompt.
    book.connection().detach();
    EXPECT_FALSE(book.editor().LoadInTree());
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_TRUE(book.editor().tree(tag).empty()) << tag;
    ASSERT_FALSE(book.prompts().messages().empty());
    EXPECT_TRUE(book.prompts().messages().back().startsWith(books::messages::kDbError));
}

// Each case uses a fresh book so that the recorded commands do not accumulate. A page with no
// matching command, such as "Kurs_Table", issues none. Both `commands` and `chartCommandEnabled`
// are suppressed while `BH_New` is set.
TEST(ChartClosing, ShowsThePageShownLastUnlessABookkeepingIsBeingCreated)
{
    const struct {
        const char* lastTS;
        std::vector<books::Command> commands;
    } cases[] = {
        {"Bilanz", {books::Command::sbBilanzClick}},
        {"Erfolgsrechnung", {books::Command::sbGuVClick}},
        {"Konto", {books::Command::sbKontoClick}},
        {"Kurs_Table", {}},
    };
    for (const auto& c : cases) {
        ChartBook book;
        book.shell().page = QString::fromUtf8(c.lastTS);
        book.editor().FormClose();
        EXPECT_EQ(book.shell().commands, c.commands) << c.lastTS;
        EXPECT_EQ(book.shell().chartCommandEnabled, 1);
    }
    ChartBook created;
    created.session().State().BH_New = true;
    created.shell().page = QStringLiteral("Bilanz");
    created.editor().FormClose();
    EXPECT_TRUE(created.shell().commands.empty());
    EXPECT_EQ(created.shell().chartCommandEnabled, 0);
}

TEST(ChartReport, ShowsEveryAccountOfTheChartUnderTheCompanysName)
{
    ChartBook book;
    book.writeShapes();
    // The company name is written before `open` so the report header can read it.
    book.execute(QStringLiteral("update Buchhaltung set Firma = 'Muster AG'"));
    book.open();
    std::vector<platform::report::PreparedReport> shown;
    // Binding the preview replaces the modal window and captures the prepared report, so the test
    // neither blocks nor needs a display of the preview.
    book.session().dialogs().bind(book.session().Reports().Preview(),
                                  [&](platform::report::ReportPreview& preview) { shown.push_back(preview.Report); });
    book.editor().cxButton2Click();
    ASSERT_EQ(shown.size(), 1u);
    const QStringList texts = shown[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Muster AG")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1900"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Durchlauf")));
    EXPECT_FALSE(texts.contains(QStringLiteral("0"))) << "placeholders are no accounts";
}

}  // namespace
}  // namespace accountstest
