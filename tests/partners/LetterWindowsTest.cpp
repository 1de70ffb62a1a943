// The letters' dialogs and the debtor window's two buttons, on the offscreen platform.

#include "LettersFixture.h"

#include "app/TForm1.h"
#include "partners/Partners.h"
#include "partners/ui/LetterDialogs.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using partners::TRMStdInd;

// Joins the letter bookkeeping, with its preloaded debtors and its bound report and preview
// dialogs, to a gtest test, so each TEST_F can use letters(), prompts(), session() and the
// database helpers.
class LetterWindowsTest : public partnertests::LettersBookkeeping, public testing::Test {};

// Each case first drives the report dialog's logic directly, then the widget built on it; FormShow
// must run before the widget is built, because the widget shows the logic's state.
TEST_F(LetterWindowsTest, ReportChoiceTakesStandardOrADesignFileAndStaysOpenWithoutOne)
{
    TRMStdInd& dialog = letters().RMStdInd();
    struct Case {
        const char* name;
        int choice;
        std::optional<QString> chosenFile;   // from the file dialog; nullopt = none chosen
        bool exit;
        bool ind;
        QString message;
    };
    const QString design = QStringLiteral("/tmp/Individual Reports/Rechnung/Mein.fr3");
    // For example, "Design without a file": choosing Design enables the file field, no file is
    // picked, so OK shows kDesignDateiText and leaves Exit true, Closed false and Ind false.
    const Case cases[] = {
        {"Standard", TRMStdInd::Standard, std::nullopt, false, false, {}},
        {"Design with a file", TRMStdInd::Design, design, false, true, {}},
        {"Design without a file", TRMStdInd::Design, std::nullopt, true, false, partners::kDesignDateiText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round so a message from an earlier case cannot satisfy a later case that
        // expects none.
        prompts().clearMessages();
        // FormShow puts Exit back to true and the file field back to disabled, so every case
        // starts from the same state.
        dialog.FormShow();
        EXPECT_TRUE(dialog.Exit);
        EXPECT_FALSE(dialog.beDesignDateiEnabled);
        dialog.rgReport = c.choice;
        dialog.rgReportPropertiesEditValueChanged();
        EXPECT_EQ(dialog.beDesignDateiEnabled, c.choice == TRMStdInd::Design);
        // Only the case with a file queues a result for the open-file prompt before pressing the
        // field's button, so the stub hands back that path.
        if (c.chosenFile) {
            prompts().expectOpenFile(c.chosenFile);
            dialog.beDesignDateiPropertiesButtonClick();
        }
        dialog.bOKClick();
        EXPECT_EQ(dialog.Exit, c.exit);
        EXPECT_EQ(dialog.Closed, !c.exit);
        EXPECT_EQ(dialog.Ind, c.ind);
        // DesignDatei must be empty whenever Ind is false, so a path picked in an earlier case
        // must not carry into the next one.
        EXPECT_EQ(dialog.DesignDatei, c.ind ? design : QString());
        EXPECT_EQ(prompts().lastMessage(), c.message);
    }

    // The widget: the file field follows the choice; "OK" without a file keeps it open.
    dialog.FormShow();
    partners::RMStdIndDialog widget(dialog);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Report Einstellung"));
    auto* file = widget.findChild<QLineEdit*>(QStringLiteral("beDesignDatei"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isEnabled());
    // choices[0] is taken as Standard and choices[1] as Design; only the second one's text is
    // checked.
    QList<QRadioButton*> choices = widget.findChild<QWidget*>(QStringLiteral("rgReport"))->findChildren<QRadioButton*>();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[1]->text(), QStringLiteral("Design"));
    choices[1]->click();
    EXPECT_TRUE(file->isEnabled());
    widget.findChild<QPushButton*>(QStringLiteral("bOK"))->click();
    EXPECT_EQ(prompts().lastMessage(), partners::kDesignDateiText);
    EXPECT_EQ(prompts().lastMessageField(), file) << "the message is about the file field, which gets the keyboard";
    EXPECT_TRUE(dialog.Exit);
    // Going back to Standard disables the field again, so OK no longer needs a file and closes the
    // dialog with Ind false.
    choices[0]->click();
    EXPECT_FALSE(file->isEnabled());
    widget.findChild<QPushButton*>(QStringLiteral("bOK"))->click();
    EXPECT_FALSE(dialog.Exit);
    EXPECT_FALSE(dialog.Ind);
}

// Each rate or amount field is enabled only while its box is ticked, and confirming takes only the
// ticked values.
TEST_F(LetterWindowsTest, VerzugskostenTakesEachValueOnlyWhileItsBoxIsTicked)
{
    partners::TForm35& logic = letters().VerzugsKosten();
    logic.FormShow();
    partners::VerzugsKostenDialog dialog(logic);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verzugskosten"));
    auto* zins = dialog.findChild<QLineEdit*>(QStringLiteral("eZins"));
    auto* betrag = dialog.findChild<QLineEdit*>(QStringLiteral("eBetrag"));
    EXPECT_FALSE(zins->isEnabled());
    EXPECT_FALSE(betrag->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("cZins"))->click();
    EXPECT_TRUE(zins->isEnabled());
    EXPECT_FALSE(betrag->isEnabled());
    QTest::keyClicks(zins, QStringLiteral("5.5"));
    // The amount field is disabled, so these key clicks should leave it empty.
    QTest::keyClicks(betrag, QStringLiteral("20"));   // stays out while its box is clear
    // cxButton1 confirms: the ticked rate 5.5 is taken and the unticked amount stays a zero Money.
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_DOUBLE_EQ(logic.ActVerzugsZins, 5.5);
    EXPECT_EQ(logic.ActMahnKosten, platform::Money());

    // The second half sets the same logic's fields directly; unticking the rate must drop the
    // earlier 5.5 to 0.0.
    logic.cZins = false;
    logic.cZinsClick();
    logic.cBetrag = true;
    logic.cBetragClick();
    logic.eBetrag = QStringLiteral("20.00");
    logic.cxButton1Click();
    EXPECT_DOUBLE_EQ(logic.ActVerzugsZins, 0.0);
    EXPECT_EQ(logic.ActMahnKosten, testsupport::m("20.00"));
    EXPECT_TRUE(logic.Closed);
}

// The preview says that it alone sends nothing; its PDF export tells the run its letters went out.
TEST_F(LetterWindowsTest, ThePreviewsPdfExportTellsTheRunItsLettersWentOut)
{
    partners::LetterPreview& logic = letters().Preview();
    platform::report::PreparedReport report;
    // One empty page is enough to have something to show and export.
    report.pages.emplace_back();
    logic.Preview.show(report);
    int outputs = 0;
    // Captures a local counter by reference, so the callback is cleared at the end before the
    // counter goes out of scope.
    logic.OutputDone = [&outputs] { ++outputs; };
    logic.Hinweis = partners::kNurDruckenVersendetText.arg(QStringLiteral("Mahnung"));
    partners::LetterPreviewWindow window(logic);
    auto* hint = window.findChild<QLabel*>(QStringLiteral("lHinweis"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), logic.Hinweis);
    auto* pdf = window.findChild<QPushButton*>(QStringLiteral("bPdf"));
    // A cancelled save prompt must not count as output.
    prompts().expectSaveFile(std::nullopt);   // cancelled: nothing went out
    pdf->click();
    EXPECT_EQ(outputs, 0);
    // With a path, one click writes the file and calls OutputDone exactly once.
    prompts().expectSaveFile(pdfPath());
    pdf->click();
    EXPECT_EQ(outputs, 1);
    EXPECT_TRUE(QFile::exists(pdfPath()));
    logic.OutputDone = nullptr;
}

TEST_F(LetterWindowsTest, TheDebtorWindowsButtonsPrintTheChosenDebtorsLetters)
{
    // R-1 stays open and D-1 is given state M, so each button has exactly one item to print.
    invoice(100001, QStringLiteral("R-1"), "100.00");
    invoice(100001, QStringLiteral("D-1"), "50.00");
    setItemState(100001, QStringLiteral("D-1"), QStringLiteral("M"));
    const int r1 = opNr(100001, "R-1"), d1 = opNr(100001, "D-1");
    partners::TDebitorenOP& logic = session().Partners().DebitorenOP();
    partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
    // The second callback lets the logic make the widget reload after printing.
    logic.setWindow({{}, [&window] { window.reload(); }, {}});
    logic.sbDebitorenClick();
    window.show();
    auto* rechnung = window.findChild<QPushButton*>(QStringLiteral("bRechnung"));
    auto* mahnung = window.findChild<QPushButton*>(QStringLiteral("bMahnung"));
    ASSERT_TRUE(rechnung && mahnung);
    EXPECT_TRUE(rechnung->isVisible());
    EXPECT_EQ(rechnung->text(), QStringLiteral("Sammelrechnung"));
    EXPECT_TRUE(mahnung->isVisible());

    const std::vector<books::PartnerRecord>& partners = logic.rows().Partners;
    // The position in logic.rows().Partners is used as the master grid's row, so both are taken to
    // be in the same order.
    const auto row = std::find_if(partners.begin(), partners.end(), [](const auto& p) { return p.Nr == 100001; });
    ASSERT_NE(row, partners.end());
    const int index = static_cast<int>(row - partners.begin());
    // Focusing and selecting the debtor's row is what the buttons act on.
    window.grid().master().setFocusedRow(index);
    window.grid().master().selectRows({index});
    rechnung->click();
    EXPECT_EQ(letter(r1), QStringLiteral("F"));
    mahnung->click();
    EXPECT_EQ(letter(d1), QStringLiteral("G"));
    // The fixture's preview binding counts each preview shown, one per button.
    EXPECT_EQ(previews, 2);
    // The window read its items again.
    const books::OpenItemRow* shown = logic.item(d1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Status_Sign.value_or(QString()), QStringLiteral("G"));
}

// Dunned items chosen for a collective invoice: the refusal says why they are left out, and the
// window starts over without the payment proposals that choosing them wrote into them.
TEST_F(LetterWindowsTest, ARefusedInvoiceOfDunnedItemsSaysWhyAndLeavesNoProposal)
{
    using platform::db::Value;
    invoice(100001, QStringLiteral("D-1"), "2064.00");
    invoice(100001, QStringLiteral("D-2"), "1296.00");
    for (const QString& beleg : {QStringLiteral("D-1"), QStringLiteral("D-2")})
        setItemState(100001, beleg, QStringLiteral("G"));
    const int d1 = opNr(100001, "D-1"), d2 = opNr(100001, "D-2");
    partners::TDebitorenOP& logic = session().Partners().DebitorenOP();
    partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
    partners::OpenItemWindowWidget::bind(logic, &window);
    logic.sbDebitorenClick();
    window.show();
    platform::grid::GridView& partners = window.grid().master();
    const int partnerRow = partners.findRow(QStringLiteral("Nr"), Value(std::int64_t{100001})).value();
    partners.setFocusedRow(partnerRow);
    platform::grid::GridView& items = window.grid().detail();
    // Looks the row up anew on each call instead of caching it, so it stays right after the window
    // reloads its items.
    const auto rowOf = [&](int nr) { return items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{nr})).value(); };
    const QString proposals = QStringLiteral("select ZahlBetrag, SkontoBetrag, ZahlBasisBetrag, SkontoBasisBetrag "
                                             "from Debitoren_OP where Debitor_Nr = 100001 order by OP_Nr");
    // One line per item, D-1 then D-2, each with the four amounts joined by rowsOf.
    const QStringList none{QStringLiteral("0.00|0.00|0.00|0.00"), QStringLiteral("0.00|0.00|0.00|0.00")};
    auto* rechnung = window.findChild<QPushButton*>(QStringLiteral("bRechnung"));

    items.setFocusedRow(rowOf(d2));
    items.selectRows({rowOf(d1), rowOf(d2)});
    ASSERT_EQ(logic.countedOpNrs().size(), 2U);
    // Selecting the items is what wrote proposals into them; this guards that the later all-zero
    // check means something.
    ASSERT_NE(rowsOf(proposals), none);
    rechnung->click();
    EXPECT_EQ(prompts().lastMessage(),
              partners::kKeinePositionFakturierbarText + QStringLiteral("\n2 Posten sind bereits gemahnt."));
    EXPECT_EQ(previews, 0);
    // After the refusal, the proposals, the counted items, the selection and the grid cell are all
    // back to zero or empty.
    EXPECT_EQ(rowsOf(proposals), none);
    EXPECT_TRUE(logic.countedOpNrs().empty());
    EXPECT_TRUE(items.selectedRows().empty());
    EXPECT_EQ(items.value(rowOf(d1), QStringLiteral("ZahlBetrag")), Value(platform::Money()));

    // The debtor chosen as a whole: not "no open items", but why none is invoiced.
    partners.selectRows({partnerRow});
    rechnung->click();
    EXPECT_EQ(prompts().lastMessage(), partners::kNichtsFakturierbarText + QStringLiteral("\n2 Posten sind bereits gemahnt."));
    EXPECT_EQ(letter(d1), QStringLiteral("G"));
}

}  // namespace
