/*
 * Tests the logic behind the new-bookkeeping dialog, TNewBH, against its own copy of the template
 * database. The fixture attaches the session to that copy, shows the dialog once and fills inputs
 * that would save, so each test only changes what it examines. Prompts are scripted and record the
 * messages shown. Saving through cxButton3Click returns whether a Buchhaltung row was written;
 * ExitDlg stays true while the dialog is to stay open. The tests cover which chart templates are
 * offered, how FormShow resets every input, the order in which refusals are reported, and how a
 * second currency and cash basis reach the stored row and the session state.
 */
#include "support/CreationFixture.h"
#include "app/create/TNewBH.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::TNewBH;

// Members are built in the order declared, so the database copy and the test session exist before
// the dialog takes its reference to the session.
class NewBHDialog : public ::testing::Test {
protected:
    NewBHDialog()
    {
        // The connection is attached before FormShow because FormShow reads the chart templates
        // from it, as the test at the end of the chart deletion shows.
        session.UniDBConnection1().attach(copy.params());
        dialog.FormShow();
        // Every test starts from inputs that save; the refusal cases spoil one of them at a time.
        fillValid();
    }

    void fillValid() { testsupport::fillValidInputs(dialog); }

    // The number of Buchhaltung rows is 0 until a save succeeds and 1 after it.
    std::int64_t settingsRows()
    {
        return testsupport::scalar(session.UniDBConnection1(), QStringLiteral("select count(*) from Buchhaltung"));
    }

    testsupport::TemplateCopy copy;
    testsupport::TestSession test;
    platform::ScriptedPrompts& prompts = test.prompts;
    app::Session& session = *test.session;
    TNewBH dialog{session};
};

TEST_F(NewBHDialog, OffersTheChartTemplatesAndShowsTheirDefaultAccounts)
{
    // Every offered template has KontenPlan_ID 3; with that type deleted, the list is empty.
    ASSERT_GT(dialog.cbKontenPlan.count(), 0);
    for (int i = 0; i < dialog.cbKontenPlan.count(); ++i)
        EXPECT_EQ(dialog.cbKontenPlan.item(i).object.Object.KontenPlan_ID, 3);
    const auto defaults = app::readChartDefaults(session.UniDBConnection1(), 3);
    ASSERT_TRUE(defaults);
    // Each account label reads the account number, one space, then the name.
    EXPECT_EQ(dialog.lDebitoren, QString::number(defaults->Debitor.Nr) + ' ' + defaults->Debitor.Name);
    EXPECT_EQ(dialog.lGewaehrteSkonti,
              QString::number(defaults->GewaehrteSkonti.Nr) + ' ' + defaults->GewaehrteSkonti.Name);

    // Showing the dialog again starts from the defaults: every input and label empty, the VAT choices
    // back to "Vereinbart" and "Effektiv" whatever the bookkeeping created before chose.
    dialog.cxRadioGroup1 = app::SollIstVersteuerung::Vereinnahmt;
    // Non-default choices are set here so that the reset done by the second FormShow can be seen.
    dialog.cxRadioGroup2 = app::VersteuerungsMethode::MwStFrei;
    dialog.cFW = true;
    // Setting cFW alone does not enable the second currency; the click handler has to run, as in
    // the widget.
    dialog.cFWClick();
    EXPECT_TRUE(dialog.cbZweitWaehrungEnabled);
    dialog.FormShow();
    EXPECT_TRUE(dialog.eFirma.isEmpty());
    EXPECT_EQ(dialog.cbKontenPlan.ItemIndex(), -1);
    EXPECT_TRUE(dialog.cxDateEdit1.isEmpty());
    EXPECT_TRUE(dialog.cbBasisWaehrung.isEmpty());
    EXPECT_TRUE(dialog.lDebitoren.isEmpty());
    EXPECT_FALSE(dialog.cFW);
    EXPECT_FALSE(dialog.cbZweitWaehrungEnabled);
    EXPECT_EQ(dialog.cxRadioGroup1, app::SollIstVersteuerung::Vereinbart);
    EXPECT_EQ(dialog.cxRadioGroup2, app::VersteuerungsMethode::Effektiv);
    // ExitDlg is true after FormShow and becomes false only once a save succeeds.
    EXPECT_TRUE(dialog.ExitDlg);
}

// Each refusal shows its message at the first missing input or the first date that is none, writes
// nothing and keeps the dialog open.
TEST_F(NewBHDialog, RefusesIncompleteInputsImpossibleDatesAndAPeriodEndingBeforeItBegins)
{
    // spoil changes the valid inputs into one refused case, and message is the one prompt expected
    // for it.
    struct Case {
        const char* name;
        std::function<void(TNewBH&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"no company", [](TNewBH& d) { d.eFirma.clear(); }, TNewBH::IncompleteMessage},
        {"blank designation", [](TNewBH& d) { d.eBezeichnung = QStringLiteral("   "); }, TNewBH::IncompleteMessage},
        {"no chart", [](TNewBH& d) { d.cbKontenPlan.setItemIndex(-1); }, TNewBH::IncompleteMessage},
        {"no begin", [](TNewBH& d) { d.cxDateEdit1.clear(); }, TNewBH::IncompleteMessage},
        {"blank end", [](TNewBH& d) { d.cxDateEdit2 = QStringLiteral(" "); }, TNewBH::IncompleteMessage},
        {"no base currency", [](TNewBH& d) { d.cbBasisWaehrung.clear(); }, TNewBH::IncompleteMessage},
        {"missing input before an impossible date",
         [](TNewBH& d) {
             // Both a missing input and an impossible date are present here, and only the
             // incomplete-input message appears, so completeness is checked before any date.
             d.cxDateEdit1 = QStringLiteral("31.02.2026");
             d.cbBasisWaehrung.clear();
         },
         TNewBH::IncompleteMessage},
        {"31 February", [](TNewBH& d) { d.cxDateEdit1 = QStringLiteral("31.02.2026"); },
         QStringLiteral("Buchungsbeginn: \"31.02.2026\" ist kein gültiges Datum. Bitte geben Sie das Datum als "
                        "TT.MM.JJJJ ein!")},
        {"no dots", [](TNewBH& d) { d.cxDateEdit2 = QStringLiteral("31122026"); },
         TNewBH::dateMessage(QStringLiteral("Buchungsende"), QStringLiteral("31122026"))},
        {"both impossible: the first one",
         [](TNewBH& d) {
             // Only the begin date is reported although both dates are impossible: one refusal
             // gives one message.
             d.cxDateEdit1 = QStringLiteral("1.13.2025");
             d.cxDateEdit2 = QStringLiteral("Ende Jahr");
         },
         TNewBH::dateMessage(QStringLiteral("Buchungsbeginn"), QStringLiteral("1.13.2025"))},
        {"end before begin", [](TNewBH& d) { d.cxDateEdit2 = QStringLiteral("31.12.2024"); }, TNewBH::PeriodMessage},
    };
    // Each case fills the inputs again and clears the recorded messages, so spoils do not add up
    // and exactly one message must appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillValid();
        c.spoil(dialog);
        prompts.clearMessages();
        EXPECT_FALSE(dialog.cxButton3Click());
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_TRUE(dialog.ExitDlg);
        EXPECT_EQ(settingsRows(), 0);
    }

    fillValid();
    // A leading space and an unpadded day and month are accepted; the stored value is zero-padded.
    dialog.cxDateEdit1 = QStringLiteral(" 1.1.2025");
    dialog.cxDateEdit2 = QStringLiteral("01.01.2025");  // a period of one day is a period
    EXPECT_TRUE(dialog.cxButton3Click());
    EXPECT_FALSE(dialog.ExitDlg);
    EXPECT_EQ(settingsRows(), 1);
    const auto row = session.DataModule1().readBuchhaltung();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Von, "01.01.2025");  // stored in the one form, as typed or not
    EXPECT_EQ(row->Bis, "01.01.2025");
}

// Without any chart template of the offered type only cancelling leaves the dialog.
TEST_F(NewBHDialog, WithoutAnOfferedChartEverySaveIsRefused)
{
    // Removing the only offered chart type leaves nothing to choose, so no input set can be
    // complete.
    session.UniDBConnection1().execute(QStringLiteral("delete from KontenPlan where KontenPlan_ID = 3"));
    // FormShow reads the templates again, which makes the deletion visible.
    dialog.FormShow();
    EXPECT_EQ(dialog.cbKontenPlan.count(), 0);
    fillValid();
    EXPECT_FALSE(dialog.cxButton3Click());
    EXPECT_EQ(prompts.lastMessage(), TNewBH::IncompleteMessage);
    EXPECT_EQ(settingsRows(), 0);
}

TEST_F(NewBHDialog, AChosenSecondCurrencyAndCashBasisAreStored)
{
    dialog.cFW = true;
    // The click handler must run after cFW is set for the second currency to count, as the first
    // test shows.
    dialog.cFWClick();
    dialog.cbZweitWaehrung = QStringLiteral("EUR");
    dialog.cxRadioGroup1 = app::SollIstVersteuerung::Vereinnahmt;
    ASSERT_TRUE(dialog.cxButton3Click());
    const auto row = session.DataModule1().readBuchhaltung();
    ASSERT_TRUE(row);
    // KPandFW is 1 with a second currency; SollVersteuerung is 0 for Vereinnahmt, and the session
    // state takes the same values.
    EXPECT_EQ(row->KPandFW, 1);
    EXPECT_EQ(row->ZweitWaehrung, "EUR");
    EXPECT_EQ(row->SollVersteuerung, 0);
    EXPECT_TRUE(session.State().KPandFW);
    EXPECT_EQ(session.State().AktZweitWaehrung, "EUR");
    EXPECT_FALSE(session.State().SollVersteuerung);
}

}  // namespace
