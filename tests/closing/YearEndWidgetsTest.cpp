/*
 * Drives the year-end dialogs through their Qt widgets. Each test fills a logic object (TNewPeriod
 * or TNewPhase) that reports through scripted prompts, calls FormShow on it, then builds the
 * dialog over it and finds the controls by object name or caption. Input goes in either by setting
 * text and emitting editingFinished by hand, or by real key clicks once the window is shown and
 * active. Results are read back from the widgets' enabled state and focus, the logic object's
 * fields and the recorded prompt messages.
 */
#include "closing/TNewPeriod.h"
#include "books/Messages.h"
#include "closing/TNewPhase.h"
#include "closing/ui/YearEndDialogs.h"

#include "support/Amount.h"

#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::m;

// Returns the first push button under the window whose text equals the caption exactly, or nullptr
// when none does; the tests rely on nullptr to prove that a button is absent.
QPushButton* button(QWidget& window, const QString& caption)
{
    for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
        if (candidate->text() == caption)
            return candidate;
    }
    return nullptr;
}

TEST(YearEndWidgets, TheDistributionOpensRowByRowAndEnablesOkWhenTheTotalIsReached)
{
    platform::ScriptedPrompts prompts;
    closing::TNewPeriod logic(prompts);
    // Two accounts share 1000.00. The test books 600.00 to the first row and 400.00 to the second,
    // so OK should turn on only once the rows add up to the whole total.
    logic.prepare(m("1000.00"), {{2970, QStringLiteral("Gewinnvortrag")}, {2800, QStringLiteral("Eigenkapital")}}, true);
    logic.FormShow();
    // The dialog is never shown here, so each editingFinished below is emitted by hand instead of
    // coming from a focus change.
    closing::NewPeriodDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Abschluss"));
    EXPECT_EQ(dialog.findChild<QStatusBar*>()->currentMessage(), QStringLiteral("Nach Eingabe Betrag TAB-Taste"));
    auto* first = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    ASSERT_TRUE(first);
    // Sorted by text.
    EXPECT_EQ(first->itemText(0), QStringLiteral("2800 Eigenkapital"));
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"))->isEnabled());
    QPushButton* ok = button(dialog, QStringLiteral("OK"));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
    ASSERT_TRUE(button(dialog, QStringLiteral("Abbrechen")));

    first->setCurrentIndex(0);
    auto* amount1 = dialog.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit2"));
    amount1->setText(QStringLiteral("600.00"));
    // Leaving the first amount with 600.00 of 1000.00 opens the second row but keeps OK disabled,
    // since 400.00 is still unassigned.
    emit amount1->editingFinished();
    auto* amount2 = dialog.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit3"));
    EXPECT_TRUE(amount2->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"))->setCurrentIndex(1);
    amount2->setText(QStringLiteral("400.00"));
    emit amount2->editingFinished();
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(logic.NewPeriodExit);
    // Row 1 took index 1 of the text-sorted list, which is 2970 Gewinnvortrag, because 2800
    // Eigenkapital sorts first.
    EXPECT_EQ(logic.Konto_Nr_Array[1].Konto_Nr, 2970);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'\n').toStdString();
}

// Shift+Tab from the still empty amount goes back to the account without a word; the amount is
// checked when it is next left forward, changed or not.
TEST(YearEndWidgets, GoingBackFromAnEmptyAmountToItsAccountChecksNothing)
{
    platform::ScriptedPrompts prompts;
    closing::TNewPeriod logic(prompts);
    logic.prepare(m("1000.00"), {{2970, QStringLiteral("Gewinnvortrag")}, {2800, QStringLiteral("Eigenkapital")}}, true);
    logic.FormShow();
    closing::NewPeriodDialog dialog(logic, nullptr);
    // Real key clicks move focus only in a shown, active window; without these three steps the
    // focus assertions below would fail.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* account = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit2"));
    ASSERT_TRUE(account && amount);
    EXPECT_EQ(QApplication::focusWidget(), account);

    QTest::keyClick(account, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), amount);
    QTest::keyClick(amount, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), account);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'\n').toStdString();

    // Forward over the empty amount it is checked as before.
    QTest::keyClick(account, Qt::Key_Tab);
    QTest::keyClick(amount, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Tabbing forward over the empty amount gives exactly one MustBePositive message, even though
    // nothing was typed into it.
    EXPECT_EQ(prompts.messages(), QStringList{closing::ProfitDistribution::MustBePositive});
    prompts.clearMessages();

    // The whole amount typed, back to choose its account, forward again without a change: the
    // amount is checked then, and OK comes next.
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Tab);
    QTest::keyClicks(amount, QStringLiteral("1000.00"));
    QTest::keyClick(amount, Qt::Key_Backtab, Qt::ShiftModifier);
    // Typing 2970 on the account chooses that account for row 0, which the check on
    // Konto_Nr_Array[0] confirms at the end.
    QTest::keyClicks(account, QStringLiteral("2970"));
    QTest::keyClick(account, Qt::Key_Tab);
    QTest::keyClick(amount, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'\n').toStdString();
    // With all 1000.00 assigned on the first row, focus goes from the amount straight to OK.
    EXPECT_EQ(QApplication::focusWidget(), button(dialog, QStringLiteral("OK")));
    button(dialog, QStringLiteral("OK"))->click();
    EXPECT_FALSE(logic.NewPeriodExit);
    EXPECT_EQ(logic.Konto_Nr_Array[0].Konto_Nr, 2970);
}

TEST(YearEndWidgets, TheNewPeriodDialogHasNoCancelButtonAndKeepsItsInputsUntilComplete)
{
    platform::ScriptedPrompts prompts;
    closing::TNewPhase logic(prompts);
    logic.FormShow();
    closing::NewPhaseDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue Periode"));
    EXPECT_EQ(button(dialog, QStringLiteral("Abbrechen")), nullptr);
    // Each caption must be the exact text of some label; fromUtf8 keeps the umlaut in "Datum
    // Eröffnung" intact.
    for (const char* caption : {"Firma", "Bezeichnung", "Phase Beginn", "Phase Ende", "Datum Eröffnung"}) {
        bool found = false;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            found = found || label->text() == QString::fromUtf8(caption);
        EXPECT_TRUE(found) << caption;
    }
    dialog.findChild<QLineEdit*>(QStringLiteral("cxTextEdit2"))->setText(QStringLiteral("Muster AG"));
    emit dialog.findChild<QLineEdit*>(QStringLiteral("cxTextEdit2"))->editingFinished();
    // Only the company is filled in, so OK reports kIncompleteInput and NewPeriodExit stays true.
    button(dialog, QStringLiteral("OK"))->click();
    EXPECT_EQ(prompts.lastMessage(), books::messages::kIncompleteInput);
    EXPECT_TRUE(logic.NewPeriodExit);
    // The dialog was never shown, so the test only requires that it was not accepted.
    EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
}

}  // namespace
