/*
 * Tests that drive the report preview window, the designer window and the designer's undo history
 * against a one-band template. numbers builds a data set "Zeilen" of count rows, and DesignFile
 * writes the template to a temporary file and opens it in a designer that shares its
 * ScriptedPrompts and data sets. Widgets are found by object name and clicked or sent signals. Any
 * save path or answer to a question must be queued on the prompts before the click that asks for
 * it.
 */
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/ReportTemplateFile.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace platform::report;

namespace {

// Row nr holds the number nr and the text "Zeile nr", so numbers(3) gives rows 1..3.
ReportDataSets numbers(int count)
{
    ReportDataSets dataSets;
    ReportDataSet rows(QStringLiteral("Zeilen"), {QStringLiteral("NR"), QStringLiteral("TEXT")});
    for (int nr = 1; nr <= count; ++nr)
        rows.addRow({std::int64_t{nr}, QStringLiteral("Zeile %1").arg(nr)});
    dataSets.add(rows);
    return dataSets;
}

const char* const kTemplate = R"(<report name="Zahlen">
  <band kind="masterData" name="Z" dataset="Zeilen" height="100"><text width="50">[Zeilen."Text"]</text></band>
</report>)";

// The template above in a file of its own, open in the designer.
struct DesignFile {
    // Parses the template, writes it to file and opens that file, so the designer starts from a
    // saved, unmodified state.
    DesignFile()
    {
        writeTemplateFile(parseTemplate(kTemplate, QStringLiteral("Zahlen.fr3")), file);
        designer.open(file);
    }

    // Members are built in declaration order, so folder exists before file takes a path in it, and
    // prompts and dataSets exist before designer is given them.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Zahlen.fr3"));
    platform::ScriptedPrompts prompts;
    const ReportDataSets dataSets = numbers(2);
    ReportDesigner designer{prompts, dataSets, [](const ReportTemplate&) {}};
};

}  // namespace

TEST(ReportPreviewWindow, PagesThroughTheReportAndZooms)
{
    platform::ScriptedPrompts prompts;
    ReportPreview preview(prompts);
    // Two rows of 100 mm per page: four pages.
    const ReportDataSets dataSets = numbers(7);
    // Seven rows at two per page fill pages of 2, 2, 2 and 1 rows.
    preview.show(ReportLayout(dataSets, QString(), QDateTime::currentDateTime())
                     .layOut(parseTemplate(kTemplate, QStringLiteral("Zahlen.fr3"))));
    ReportPreviewWindow window(preview, nullptr);
    auto* pageText = window.findChild<QLabel*>(QStringLiteral("pageText"));
    auto* page = window.findChild<QLabel*>(QStringLiteral("page"));
    EXPECT_EQ(pageText->text(), QStringLiteral("Seite 1 von 4"));

    const int width = page->pixmap().width();
    window.findChild<QPushButton*>(QStringLiteral("bZoomIn"))->click();
    EXPECT_GT(page->pixmap().width(), width);

    window.findChild<QPushButton*>(QStringLiteral("bNext"))->click();
    EXPECT_EQ(pageText->text(), QStringLiteral("Seite 2 von 4"));
    // Pressing next on the last page keeps the count at 4 of 4.
    window.findChild<QPushButton*>(QStringLiteral("bLast"))->click();
    window.findChild<QPushButton*>(QStringLiteral("bNext"))->click();
    EXPECT_EQ(pageText->text(), QStringLiteral("Seite 4 von 4"));

    QTemporaryDir folder;
    // Queued before the click so that the save prompt opened by bPdf returns this path.
    prompts.expectSaveFile(folder.filePath(QStringLiteral("zahlen.pdf")));
    window.findChild<QPushButton*>(QStringLiteral("bPdf"))->click();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("zahlen.pdf"))));
}

TEST(ReportDesignerWindow, DraggingMovesTheObjectAndAFieldIsPutInByDoubleClick)
{
    DesignFile design;
    ReportDesigner& designer = design.designer;
    platform::ScriptedPrompts& prompts = design.prompts;
    ReportDesignerWindow window(designer, nullptr);
    window.show();
    DesignerCanvas* canvas = window.canvas();

    // The text object lies at x 0 of the band, after the left margin of 15 mm.
    const QPoint inside(qRound((15 + 10) * DesignerCanvas::kPixelsPerMm), canvas->bandTop(0) + 5);
    QTest::mousePress(canvas, Qt::LeftButton, {}, inside);
    QTest::mouseMove(canvas, inside + QPoint(qRound(20 * DesignerCanvas::kPixelsPerMm), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, inside + QPoint(qRound(20 * DesignerCanvas::kPixelsPerMm), 0));
    ASSERT_NE(designer.selectedObject(), nullptr);
    EXPECT_NEAR(designer.selectedObject()->x, 20, 0.5);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("text"))->text(), QStringLiteral("[Zeilen.\"Text\"]"));

    auto* fields = window.findChild<QTreeWidget*>(QStringLiteral("fields"));
    QTreeWidgetItem* field = fields->topLevelItem(0)->child(0);
    ASSERT_EQ(field->text(0), QStringLiteral("NR"));
    // The signal is emitted directly rather than simulating a double click on the tree.
    emit fields->itemDoubleClicked(field, 0);
    EXPECT_EQ(designer.Template.bands[0].objects.size(), 2u);
    EXPECT_EQ(designer.selectedObject()->text, QStringLiteral("[Zeilen.\"NR\"]"));
    EXPECT_TRUE(designer.Modified);

    // A band's group is an expression: one that does not parse is refused with its message.
    designer.select(0);
    designer.addBand(BandKind::GroupHeader);
    auto* group = window.findChild<QLineEdit*>(QStringLiteral("bandGroup"));
    group->setText(QStringLiteral("Zeilen.\"Nr\" /"));
    emit group->editingFinished();
    EXPECT_EQ(designer.selectedBand()->groupExpression, QStringLiteral("Line"));
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Der Ausdruck \"Zeilen.\"Nr\" /\" ist fehlerhaft")))
        << prompts.lastMessage().toStdString();
    group->setText(QStringLiteral("Zeilen.\"Nr\" / 10"));
    emit group->editingFinished();
    EXPECT_EQ(designer.selectedBand()->groupExpression, QStringLiteral("Zeilen.\"Nr\" / 10"));

    // Closing with changes asks; "Nein" drops them.
    prompts.expectQuestion(platform::Answer::No, QStringLiteral("speichern"));
    // With Modified set, rejecting asks the queued question; answering No closes without saving.
    window.reject();
    EXPECT_FALSE(window.isVisible());
}

TEST(ReportDesigner, UndoRestoresTheTemplateByteForByteAndRedoGoesForwardAgain)
{
    DesignFile design;
    ReportDesigner& designer = design.designer;
    // Snapshot of the opened template, compared byte for byte once every step is undone.
    const QByteArray opened = templateToXml(designer.Template);
    EXPECT_FALSE(designer.canUndo());

    designer.select(0, 0);
    ASSERT_TRUE(designer.setText(QStringLiteral("Nr [Zeilen.\"Nr\"]")));
    designer.setFont(TextFont{QStringLiteral("DejaVu Serif"), 11, true, true});
    designer.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    designer.setCanGrow(true);
    // A drag is one step, however many moves it takes.
    designer.moveBy(1, 0);
    designer.moveBy(1, 1);
    designer.endGesture();
    designer.addBand(BandKind::Summary);
    designer.insertField(QStringLiteral("Zeilen"), QStringLiteral("TEXT"));
    designer.addObject(ObjectKind::Line);
    designer.removeObject();
    const QByteArray edited = templateToXml(designer.Template);
    EXPECT_TRUE(designer.Modified);

    int steps = 0;
    while (designer.canUndo()) {
        designer.UndoClick();
        ++steps;
    }
    // Nine steps: setText, setFont, setAlignment, setCanGrow, the two moves as one gesture,
    // addBand, insertField, addObject and removeObject.
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(templateToXml(designer.Template), opened);
    // Back at the opened state the design counts as unmodified again.
    EXPECT_FALSE(designer.Modified);

    while (designer.canRedo())
        designer.RedoClick();
    EXPECT_EQ(templateToXml(designer.Template), edited);
    // Saving writes to design.file; reading it back must give the same XML as the edited template.
    ASSERT_TRUE(designer.SaveClick());
    const ReportTemplate saved = readTemplateFile(design.file);
    EXPECT_EQ(templateToXml(saved), edited);
    // The family, italics and the vertical alignment go into the file and come back.
    const ReportObject& text = saved.bands[0].objects[0];
    EXPECT_EQ(text.font.family, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(text.font.italic);
    EXPECT_EQ(text.alignment, Qt::AlignRight | Qt::AlignBottom);
    EXPECT_TRUE(text.canGrow);

    // Undoing past the save marks the design changed again; a new edit drops what could be redone.
    designer.UndoClick();
    EXPECT_TRUE(designer.Modified);
    // A new edit after an undo clears the redo history.
    designer.setBandHeight(30);
    EXPECT_FALSE(designer.canRedo());
}

TEST(ReportDesignerWindow, TheUndoButtonAndTheStyleFieldsWorkOnTheSelectedObject)
{
    DesignFile design;
    ReportDesigner& designer = design.designer;
    const QByteArray opened = templateToXml(designer.Template);
    designer.select(0, 0);
    ReportDesignerWindow window(designer, nullptr);
    window.show();

    window.findChild<QCheckBox*>(QStringLiteral("italic"))->setChecked(true);
    // Index 0 of the vertical alignment box gives top alignment, kept together with the left
    // horizontal alignment.
    window.findChild<QComboBox*>(QStringLiteral("valign"))->setCurrentIndex(0);
    EXPECT_TRUE(designer.selectedObject()->font.italic);
    EXPECT_EQ(designer.selectedObject()->alignment, Qt::AlignLeft | Qt::AlignTop);
    auto* undo = window.findChild<QPushButton*>(QStringLiteral("undo"));
    ASSERT_TRUE(undo->isEnabled());
    // Button and shortcut each undo one step: the click undoes the alignment change and Ctrl+Z
    // undoes the italic one.
    undo->click();
    // The shortcut only reaches the window once it is active, so the test waits for activation
    // first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(templateToXml(designer.Template), opened);
    EXPECT_FALSE(undo->isEnabled());
    // The style fields follow the undone object, so the italic box is cleared again.
    EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("italic"))->isChecked());
    // Redo replays the earliest undone step first, the italic change.
    window.findChild<QPushButton*>(QStringLiteral("redo"))->click();
    EXPECT_TRUE(designer.selectedObject()->font.italic);
}
