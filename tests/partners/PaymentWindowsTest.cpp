// The windows of the payment files on the offscreen platform: what each shows and how its
// controls reach the logic.

#include "PaymentFilesFixture.h"

#include "app/TForm1.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/ui/EsrImportDialog.h"
#include "partners/ui/StatusReportDialog.h"
#include "partners/ui/ZahlungsListeDialog.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace paymenttests;
using namespace partners::payments;

// Each test gets a fresh PaymentFilesBook as a member, built before and destroyed after the test
// body; files() reaches the session's payment windows.
class PaymentWindowsTest : public testing::Test {
protected:
    PaymentFiles& files() { return book.session().PaymentFiles(); }
    PaymentFilesBook book;
};

TEST_F(PaymentWindowsTest, TheCreditTransferListSelectsBanksAndTogglesAnOrderAtOnce)
{
    book.addBank(1020, QStringLiteral("CH9300762011623852957"), QStringLiteral("UBSWCHZH80A"));
    // A second bank with a postal account number, so the master grid has two rows to select.
    book.addBank(1030, QStringLiteral("e"), QStringLiteral("POFICHBEXXX"), QStringLiteral("80-2-2"));
    book.addOrder({.opNr = 11});
    TZahlungsListeISOXML& logic = files().ZahlungsListeISOXML();
    // reload fills the logic's data before the dialog is built on it.
    logic.reload();
    ZahlungsListeDialog dialog(logic, book.session().Form1().cxLocalizer1, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zahlungsliste Kreditoren (Credit Transfer XML)"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("bCT")->text(), QStringLiteral("Credit-Transfer-File erstellen"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("cxButton1")->text(), QStringLiteral("Flex-Report"));
    EXPECT_EQ(dialog.findChild<QStatusBar*>("StatusBar")->currentMessage(), TZahlungsListeISOXML::StatusText);

    auto* grid = dialog.findChild<platform::grid::MasterDetailGrid*>("gridCreditTransfer");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->master().column("SWIFT")->caption, QStringLiteral("BIC"));
    EXPECT_EQ(grid->detail().column("DK_NR")->caption, QStringLiteral("Kreditor-Nr"));
    EXPECT_EQ(grid->detail().column("DK_NAME")->caption, QStringLiteral("Kreditorname"));
    // Selecting both master rows puts their account numbers into SelectedBanks in row order.
    grid->master().selectRows({0, 1});
    EXPECT_EQ(logic.SelectedBanks, (std::vector<int>{1020, 1030}));

    // A click on "Überweisen" of the order holds it back at once.
    grid->master().setFocusedRow(0);
    platform::grid::GridView& orders = grid->detail();
    ASSERT_TRUE(orders.setFocusedRow(0));
    // The DTA cell of the focused order, found through the tree view's current index.
    const QModelIndex cell = orders.treeView().currentIndex().siblingAtColumn(orders.columnIndex("DTA"));
    // Emitting clicked stands in for a mouse click; the change reaches the database with no
    // separate save step.
    emit orders.treeView().clicked(cell);
    // Order 11 now has DTA 0, with DTA_erstellt 0 and an empty InstrID; both banks still have
    // empty PaymIDs.
    EXPECT_EQ(book.ordersAndBanks(), QStringLiteral("1020|11|0|0|\n1020|\n1030|"));
}

TEST_F(PaymentWindowsTest, TheStatusReportHasOnlyItsCloseButtonAndShowsTheLinesRead)
{
    TStatusReport& logic = files().StatusReport();
    // Set before the dialog is built; the memo shows these lines joined by newlines, including the
    // blank " " line.
    logic.reMemo = QStringList{"MESSAGE_ID: 1", "MESSAGE_ERSTELLT: 2", " ", "Credit Transfer ok!"};
    StatusReportDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report-Status"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.findChild<QPushButton*>("bStatus")->text(), QStringLiteral("Status lesen"));
    auto* memo = dialog.findChild<QPlainTextEdit*>("reMemo");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("MESSAGE_ID: 1\nMESSAGE_ERSTELLT: 2\n \nCredit Transfer ok!"));
    // ReasonCodes is filled by the time the dialog has been constructed.
    EXPECT_FALSE(logic.ReasonCodes.isEmpty());  // read when the window opens
}

TEST_F(PaymentWindowsTest, TheEsrImportShowsTheProfileAndTheResultClosesBoth)
{
    book.execute(QStringLiteral("insert into ESR (Code, RecordType, RecordsSeparation, Positio_Debi, Zeichen_Debi, "
                                "Positio_Re, Zeichen_Re, Gegenkonto) values ('Post', 0, 0, 11, 6, 23, 4, '1020 Bank')"));
    // The session's ESR_Code decides which profile FormShow preselects.
    book.session().State().ESR_Code = QStringLiteral("Post");
    TESRImport& logic = files().ESRImport();
    logic.FormShow();
    EsrImportDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Importieren der ESR-Zahlungen"));
    // RecordType 0 from the inserted row appears in the combo as "Gutschriftsrecord Typ 4".
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbCode")->currentText(), QStringLiteral("Post"));
    EXPECT_EQ(dialog.findChild<QComboBox*>("eRecordType")->currentText(), QStringLiteral("Gutschriftsrecord Typ 4"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("eGegenkonto")->text(), QStringLiteral("1020 Bank"));
    // With no file chosen, the click only shows kChooseFileText.
    dialog.findChild<QPushButton*>("bImportESR")->click();
    EXPECT_EQ(book.prompts().messages(), QStringList{TESRImport::kChooseFileText});

    // The import dialog is shown first, so the check below can see it hidden.
    dialog.show();
    logic.ESRResult().FormShow();
    EsrResultDialog result(logic.ESRResult(), &dialog);
    EXPECT_EQ(result.windowTitle(), QStringLiteral("ESR-Import Resultate"));
    EXPECT_TRUE(result.windowFlags() & Qt::WindowStaysOnTopHint);
    // OK on the result window, whose parent is the import dialog, closes both.
    result.findChild<QPushButton*>("bOK")->click();
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
