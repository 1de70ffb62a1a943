// Recurring templates: saved from the entry line under a name, picked back into it, listed and
// deleted; "WK Buchung Reset".

#include "support/BatchBookkeepingOn.h"

#include "journal/RecurringTemplates.h"
#include "journal/TBookingStapel.h"
#include "platform/grid/GridTexts.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace {

using testsupport::m;

class Templates : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    // The name dialog answered with `name`, or cancelled.
    void answerName(std::optional<QString> name)
    {
        // The binding stays in place for every later save, so one call answers all the dialogs
        // that follow.
        session().dialogs().bind(stapel().RBuchung(), [name](journal::TRBuchung& dialog) {
            // Text is typed even when the dialog is cancelled, so a cancel with text in the field
            // must still save nothing.
            dialog.cxTextEdit1 = name.value_or(QStringLiteral("unbenutzt"));
            name ? dialog.cxButton1Click() : dialog.cxButton2Click();
        });
    }
    std::vector<journal::RBuchungRow> stored() { return stapel().Templates().readAll(); }

    // The list "Wiederkehrende Buchungen" with the grid's built-in texts.
    platform::grid::GridTexts gridTexts;
    // Declared after `gridTexts`, so the grid texts are constructed before the list receives them.
    journal::TReturnBuchung returnBuchung{session(), gridTexts};
};

TEST_F(Templates, ASavedTemplateFillsTheEntryLineButNotDateOrVoucher)
{
    enter(QDate(2025, 3, 10), 4000, 1020, "107.70", {}, QStringLiteral("Miete"));
    // The stored template keeps B-5, but picking it back must not fill it in.
    stapel().eBeleg_Nr = QStringLiteral("B-5");
    answerName(QStringLiteral("Miete Büro"));
    stapel().cxButton1Click();
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Bezeichnung, QStringLiteral("Miete Büro"));
    EXPECT_EQ(stored()[0].MwSt_Code, QStringLiteral("E77"));
    EXPECT_EQ(stored()[0].Beleg_Nr, QStringLiteral("B-5"));
    ASSERT_EQ(stapel().cxLookupComboBox1.count(), 1);

    // Reset first, so that the values seen next can only come from the template.
    stapel().cxButton4Click();
    EXPECT_EQ(stapel().cbSoll.Text(), QString());
    stapel().cxLookupComboBox1.setItemIndex(0);
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));
    EXPECT_EQ(stapel().cbHaben.Text(), label(1020));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("107.70"));
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("E77"));
    // The VAT amount is recomputed from the template: 107.70 at 7.7 % includes 7.70.
    EXPECT_EQ(stapel().ceMwStBetrag, m("7.70"));
    EXPECT_EQ(stapel().cbStammText.Text(), QStringLiteral("Miete"));
    EXPECT_FALSE(stapel().cxDateEdit1.isValid());
    EXPECT_EQ(stapel().eBeleg_Nr, QString());
    // With date and voucher left empty, the filled line is refused and not saved.
    EXPECT_EQ(stapel().OKBtnClick(), journal::SaveResult::Refused);
}

TEST_F(Templates, ATemplateOfVanishedAccountsFillsTheRest)
{
    // The template names accounts the chart lacks: both account combos stay empty, while text,
    // amount and code are still filled.
    execute(QStringLiteral("insert into RBuchung (ID, Bezeichnung, Soll, Haben, Text1, MwSt_Code, BasisBetrag) "
                           "values (1, 'Alt', '9999 Weg', '9998 Fort', 'Alter Text', 'V77', 50)"));
    stapel().reloadTemplates();
    stapel().cxLookupComboBox1.setItemIndex(0);
    EXPECT_EQ(stapel().cbSoll.Text(), QString());
    EXPECT_EQ(stapel().cbHaben.Text(), QString());
    EXPECT_EQ(stapel().cbStammText.Text(), QStringLiteral("Alter Text"));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("50.00"));
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("V77"));
}

TEST_F(Templates, CancelSavesNothingAndAnEmptyNameIsKept)
{
    enter(QDate(2025, 3, 10), 1000, 1020, "10.00", QStringLiteral("-"));
    answerName(std::nullopt);
    stapel().cxButton1Click();
    EXPECT_TRUE(stored().empty());
    // An empty name is accepted as given and saved.
    answerName(QString());
    stapel().cxButton1Click();
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Bezeichnung, QString());
    // Saved without a code: picking it fills none.
    EXPECT_EQ(stored()[0].MwSt_Code, QStringLiteral("e"));
    // A code is chosen first, so the test shows that picking the template clears it.
    stapel().cbMwSt.selectText(QStringLiteral("E77"));
    stapel().cxLookupComboBox1.setItemIndex(0);
    EXPECT_EQ(stapel().cbMwSt.Text(), QString());
}

TEST_F(Templates, TheListDeletesOneOfTwoEqualTemplatesAfterTheQuestion)
{
    enter(QDate(2025, 3, 10), 1000, 1020, "10.00");
    answerName(QStringLiteral("Doppelt"));
    // Two saves of the same line give two equal templates under one name.
    stapel().cxButton1Click();
    stapel().cxButton1Click();
    journal::TReturnBuchung& list = returnBuchung;
    session().dialogs().bind(list, [this](journal::TReturnBuchung& dialog) {
        dialog.FormShow();
        ASSERT_EQ(dialog.Rows.size(), 2u);
        dialog.FocusedRow = 1;
        // The first question is answered no and nothing is deleted. The second is answered yes and
        // removes the focused row, leaving one.
        prompts().expectQuestion(false);
        dialog.deleteFocused();
        prompts().expectQuestion(true);
        dialog.deleteFocused();
        dialog.FormClose();
    });
    list.WiederkBuchungClick();
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Bezeichnung, QStringLiteral("Doppelt"));
    EXPECT_EQ(prompts().questionsAsked(), (QStringList{QStringLiteral("Datensatz löschen?"), QStringLiteral("Datensatz löschen?")}));
}

TEST_F(Templates, ResetProposesTheNextVoucherOrNone)
{
    enter(QDate(2025, 3, 10), 1000, 1020, "10.00");
    stapel().eBeleg_Nr = QStringLiteral("B-7");
    // Without `AutoBelegNr`, reset clears the voucher, date and amount. With it, reset proposes a
    // positive voucher number.
    stapel().cxButton4Click();
    EXPECT_EQ(stapel().eBeleg_Nr, QString());
    EXPECT_FALSE(stapel().cxDateEdit1.isValid());
    EXPECT_TRUE(stapel().eBasisBetrag.Value().isZero());
    session().State().AutoBelegNr = true;
    stapel().cxButton4Click();
    EXPECT_GT(stapel().eBeleg_Nr.toInt(), 0);
}

}  // namespace
