// The window: its fields follow the engine's reactions, and Enter in the VAT-code field posts
// through the application's Enter filter.

#include "PostingFixture.h"

#include "app/ui/EnterKeyFilter.h"
#include "posting/ui/BuchungsErfassungDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace postingtest {
namespace {

TEST_F(PostingFixture, WindowEnablesTheForeignAmountAndPostsOnEnterInTheVatField)
{
    app::EnterKeyFilter filter(session().Form1());
    qApp->installEventFilter(&filter);
    posting::BuchungsErfassungDialog dialog(engine());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* soll = dialog.findChild<QComboBox*>(QStringLiteral("cbSoll"));
    auto* haben = dialog.findChild<QComboBox*>(QStringLiteral("cbHaben"));
    auto* kursbetrag = dialog.findChild<QLineEdit*>(QStringLiteral("eFWBetrag"));
    ASSERT_FALSE(kursbetrag->isEnabled());

    soll->setCurrentIndex(engine().cbSoll.IndexOf(label(1025)));
    EXPECT_TRUE(kursbetrag->isEnabled());
    soll->setCurrentIndex(engine().cbSoll.IndexOf(label(4000)));
    haben->setCurrentIndex(engine().cbHaben.IndexOf(label(1020)));
    EXPECT_FALSE(kursbetrag->isEnabled());
    EXPECT_EQ(dialog.vatCodeField()->currentText(), QStringLiteral("E77"));

    engine().eBasisBetrag.setValue(m("107.70"));
    haben->setFocus();
    QTest::keyClick(haben, Qt::Key_Return);
    EXPECT_EQ(rows("Buchung"), 0);
    dialog.vatCodeField()->setFocus();
    QTest::keyClick(dialog.vatCodeField(), Qt::Key_Return);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(1170), m("7.70"));

    qApp->removeEventFilter(&filter);
    dialog.close();
    EXPECT_FALSE(engine().cxCheckBox1);
}

}  // namespace
}  // namespace postingtest
