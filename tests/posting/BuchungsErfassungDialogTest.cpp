// The window: its fields follow the engine's reactions, and Enter in the VAT-code field posts.

#include "PostingFixture.h"

#include "posting/ui/BuchungsErfassungDialog.h"

#include <QComboBox>
#include <QLineEdit>

namespace postingtest {
namespace {

TEST_F(PostingFixture, WindowEnablesTheForeignAmountAndPostsOnEnterInTheVatField)
{
    posting::BuchungsErfassungDialog dialog(engine());
    dialog.show();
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
    EXPECT_FALSE(posting::BuchungsErfassungDialog::EnterInField(soll));
    EXPECT_TRUE(posting::BuchungsErfassungDialog::EnterInField(dialog.vatCodeField()));
    EXPECT_EQ(saldo(1170), m("7.70"));
    EXPECT_EQ(rows("Buchung"), 1);
    dialog.close();
    EXPECT_FALSE(engine().cxCheckBox1);
}

}  // namespace
}  // namespace postingtest
