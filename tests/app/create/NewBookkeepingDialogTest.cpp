#include "support/CreationFixture.h"
#include "app/create/TNewBH.h"
#include "app/create/ui/NewBookkeepingDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The widget passes typing and choices to the dialog's logic and shows what the handlers set.
TEST(NewBookkeepingDialogWidget, PassesEditsThroughAndStaysOpenOnARefusal)
{
    testsupport::CreationFixture fixture;
    fixture.session->UniDBConnection1().attach(fixture.shell.connectionParams(fixture.templatePath()));
    app::TNewBH logic(*fixture.session);
    app::NewBookkeepingDialog dialog(logic);
    dialog.show();

    auto* eFirma = dialog.findChild<QLineEdit*>(QStringLiteral("eFirma"));
    auto* cbKontenPlan = dialog.findChild<QComboBox*>(QStringLiteral("cbKontenPlan"));
    auto* lDebitoren = dialog.findChild<QLineEdit*>(QStringLiteral("lDebitoren"));
    ASSERT_TRUE(eFirma && cbKontenPlan && lDebitoren);
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cbZweitWaehrung"))->isVisible());
    EXPECT_EQ(eFirma->palette().color(QPalette::Base), QColor(0xFD, 0xFA, 0xE3));

    QTest::keyClicks(eFirma, QStringLiteral("Muster AG"));
    EXPECT_EQ(logic.eFirma, "Muster AG");
    ASSERT_GT(cbKontenPlan->count(), 0);
    cbKontenPlan->setCurrentIndex(0);
    EXPECT_EQ(logic.cbKontenPlan.ItemIndex(), 0);
    EXPECT_FALSE(lDebitoren->text().isEmpty());
    EXPECT_EQ(lDebitoren->text(), logic.lDebitoren);

    dialog.findChild<QPushButton*>(QStringLiteral("cxButton3"))->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(fixture.prompts.lastMessage(), app::TNewBH::IncompleteMessage);
    EXPECT_TRUE(logic.ExitDlg);
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
