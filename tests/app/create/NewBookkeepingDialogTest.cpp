#include "support/CreationFixture.h"
#include "app/create/TNewBH.h"
#include "app/create/ui/NewBookkeepingDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class NewBookkeepingDialogWidget : public ::testing::Test {
protected:
    NewBookkeepingDialogWidget()
    {
        fixture.session->UniDBConnection1().attach(fixture.shell.connectionParams(fixture.templatePath()));
    }

    // Types as a user does, into whichever field has the focus; '\t' is the Tab key.
    static void typeAlong(QWidget& window, const QString& keys)
    {
        for (const QChar key : keys) {
            QWidget* focus = window.focusWidget();
            ASSERT_TRUE(focus) << "no field has the focus";
            if (key == QLatin1Char('\t')) {
                QTest::keyClick(focus, Qt::Key_Tab);
            } else if (key.unicode() < 0x80) {
                QTest::keyClicks(focus, QString(key));
            } else {  // a key of the Swiss keyboard that QTest has no name for
                QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString(key), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_unknown, QString(key), Qt::NoModifier);
            }
        }
    }

    template <class Widget>
    Widget* child(const QWidget& window, const char* name)
    {
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    testsupport::CreationFixture fixture;
    app::TNewBH logic{*fixture.session};
};

TEST_F(NewBookkeepingDialogWidget, FirmaNameShowsALongCompanyNameWhole)
{
    app::NewBookkeepingDialog dialog(logic);
    dialog.show();
    auto* firma = child<QLineEdit>(dialog, "eFirma");
    QTest::keyClicks(firma, app::NewBookkeepingDialog::LongCompanyName);
    // The name and the line edit's frame and margins beside it.
    EXPECT_GT(firma->width(), firma->fontMetrics().horizontalAdvance(app::NewBookkeepingDialog::LongCompanyName) + 8);
}

// The widget passes typing and choices to the dialog's logic and shows what the handlers set.
TEST_F(NewBookkeepingDialogWidget, PassesEditsThroughAndStaysOpenOnARefusal)
{
    app::NewBookkeepingDialog dialog(logic);
    dialog.show();

    auto* eFirma = child<QLineEdit>(dialog, "eFirma");
    auto* cbKontenPlan = child<QComboBox>(dialog, "cbKontenPlan");
    auto* lDebitoren = child<QLabel>(dialog, "lDebitoren");
    ASSERT_TRUE(eFirma && cbKontenPlan && lDebitoren);
    auto* cbZweitWaehrung = child<QComboBox>(dialog, "cbZweitWaehrung");
    ASSERT_TRUE(cbZweitWaehrung);
    EXPECT_TRUE(cbZweitWaehrung->isVisible());
    EXPECT_FALSE(cbZweitWaehrung->isEnabled());
    child<QCheckBox>(dialog, "cFW")->click();
    EXPECT_TRUE(logic.cFW);
    EXPECT_TRUE(cbZweitWaehrung->isEnabled());
    EXPECT_EQ(eFirma->palette().color(QPalette::Base), QColor(0xFD, 0xFA, 0xE3));

    QTest::keyClicks(eFirma, QStringLiteral("Muster AG"));
    EXPECT_EQ(logic.eFirma, "Muster AG");
    ASSERT_GT(cbKontenPlan->count(), 0);
    cbKontenPlan->setCurrentIndex(0);
    EXPECT_EQ(logic.cbKontenPlan.ItemIndex(), 0);
    EXPECT_EQ(lDebitoren->text(), logic.lDebitoren);

    dialog.findChild<QPushButton*>(QStringLiteral("cxButton3"))->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(fixture.prompts.lastMessage(), app::TNewBH::IncompleteMessage);
    EXPECT_TRUE(logic.ExitDlg);
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

// Typing through the dialog with Tab fills the fields in the order they are laid out; a space
// typed into a fixed list neither opens it nor takes the keys typed after it.
TEST_F(NewBookkeepingDialogWidget, TabVisitsTheFieldsAsLaidOut)
{
    app::NewBookkeepingDialog dialog(logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* cbBasisWaehrung = child<QComboBox>(dialog, "cbBasisWaehrung");
    auto* cbKontenPlan = child<QComboBox>(dialog, "cbKontenPlan");
    ASSERT_TRUE(cbBasisWaehrung && cbKontenPlan);
    ASSERT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "eFirma"));

    typeAlong(dialog, QStringLiteral("Muster AG\tBuchhaltung 2026\tBahnhofstrasse 1\t8001\tZürich\tCHE-123.456.789 MWST\t"
                                     "01-12345-6\t1.1.26\t31.12.2026\t CHF\t \tEUR\t"));
    EXPECT_FALSE(cbBasisWaehrung->view()->isVisible());
    EXPECT_EQ(logic.eFirma, "Muster AG");
    EXPECT_EQ(logic.eBezeichnung, "Buchhaltung 2026");
    EXPECT_EQ(logic.eStrasse, "Bahnhofstrasse 1");
    EXPECT_EQ(logic.ePLZ, "8001");
    EXPECT_EQ(logic.eOrt, "Zürich");
    EXPECT_EQ(logic.eUSt, "CHE-123.456.789 MWST");
    EXPECT_EQ(logic.eRef, "01-12345-6");
    EXPECT_EQ(logic.cxDateEdit1, "01.01.2026");  // shown in full once the field is left
    EXPECT_EQ(logic.cxDateEdit2, "31.12.2026");
    EXPECT_EQ(logic.cbBasisWaehrung, "CHF");
    EXPECT_TRUE(logic.cFW);
    EXPECT_EQ(logic.cbZweitWaehrung, "EUR");

    // The two VAT groups are one stop each, on their chosen button; then the chart.
    auto* radio = qobject_cast<QRadioButton*>(dialog.focusWidget());
    ASSERT_TRUE(radio);
    EXPECT_EQ(radio->text(), "Vereinbart");
    typeAlong(dialog, QStringLiteral("\t"));
    radio = qobject_cast<QRadioButton*>(dialog.focusWidget());
    ASSERT_TRUE(radio);
    EXPECT_EQ(radio->text(), "Effektiv");
    typeAlong(dialog, QStringLiteral("\t "));
    ASSERT_EQ(dialog.focusWidget(), cbKontenPlan);
    EXPECT_FALSE(cbKontenPlan->view()->isVisible());
    QTest::keyClick(cbKontenPlan, Qt::Key_Down);
    EXPECT_EQ(logic.cbKontenPlan.ItemIndex(), 0);
    typeAlong(dialog, QStringLiteral("\t"));
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("cxButton3")));

    QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(logic.ExitDlg) << fixture.prompts.messages().join('\n').toStdString();
}

// The chart's accounts are shown whole, number first, however long their names; the window can be
// made larger.
TEST_F(NewBookkeepingDialogWidget, ShowsTheAccountsWithTheirNumbers)
{
    app::NewBookkeepingDialog dialog(logic);
    dialog.show();
    auto* cbKontenPlan = child<QComboBox>(dialog, "cbKontenPlan");
    ASSERT_TRUE(cbKontenPlan && cbKontenPlan->count() > 0);
    cbKontenPlan->setCurrentIndex(0);
    QApplication::processEvents();

    for (const char* name : {"lDebitoren", "lKreditoren", "lErhalteneSkonti", "lGewaehrteSkonti"}) {
        SCOPED_TRACE(name);
        auto* shown = child<QLabel>(dialog, name);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->text().at(0).isDigit()) << shown->text().toStdString();
        EXPECT_GE(shown->contentsRect().width(), shown->fontMetrics().horizontalAdvance(shown->text()));
        EXPECT_EQ(shown->focusPolicy(), Qt::ClickFocus);  // shown only: Tab passes it by
    }
    EXPECT_LT(dialog.minimumSize().width(), dialog.maximumSize().width());
}

// Without an open bookkeeping the dialog has the program's font size, labels and fields alike,
// whatever size the fields had in the bookkeeping closed before.
TEST_F(NewBookkeepingDialogWidget, LabelsAndFieldsShareTheProgramsFontSize)
{
    const QFont fieldsBefore = QApplication::font("QLineEdit");
    QFont larger = fieldsBefore;
    larger.setPointSizeF(QApplication::font().pointSizeF() + 4);
    QApplication::setFont(larger, "QLineEdit");
    QApplication::setFont(larger, "QComboBox");

    app::NewBookkeepingDialog dialog(logic);
    dialog.show();
    const qreal programSize = QApplication::font().pointSizeF();
    EXPECT_EQ(child<QLineEdit>(dialog, "eFirma")->font().pointSizeF(), programSize);
    EXPECT_EQ(child<QComboBox>(dialog, "cbKontenPlan")->font().pointSizeF(), programSize);
    EXPECT_EQ(child<QLabel>(dialog, "lDebitoren")->font().pointSizeF(), programSize);

    QApplication::setFont(fieldsBefore, "QLineEdit");
    QApplication::setFont(fieldsBefore, "QComboBox");
}

}  // namespace
