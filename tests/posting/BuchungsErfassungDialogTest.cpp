// The window: its fields pass edits to the engine and show its reactions, an unreadable amount is
// kept and refused, and Enter in the VAT-code field posts through the application's Enter filter.

#include "PostingFixture.h"
#include "support/TestSession.h"

#include "app/TForm1.h"
#include "app/ui/EnterKeyFilter.h"
#include "platform/ui/AmountEdit.h"
#include "posting/ui/BuchungsErfassungDialog.h"
#include "posting/TBuchungsErfassung.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace postingtest {
namespace {

// The window shown and active, with the application's Enter filter installed.
class PostingWindow : public PostingFixtureOn<testsupport::InSession<testsupport::PostingBookkeeping>> {
protected:
    PostingWindow()
        : filter(session().Form1())
        , dialog(engine())
    {
        qApp->installEventFilter(&filter);
        dialog.show();
        dialog.activateWindow();
    }
    ~PostingWindow() override
    {
        qApp->removeEventFilter(&filter);
        dialog.close();
    }

    template <typename Widget>
    Widget* field(const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    void choose(const char* picker, int kontoNr)
    {
        auto* combo = field<QComboBox>(picker);
        combo->setCurrentIndex(combo->findText(label(kontoNr)));
    }
    // Types into a field and leaves it with Tab, as a user does.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Puts a text into a field at once and leaves it with Tab.
    void paste(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    void pressEnterInTheVatField()
    {
        dialog.vatCodeField()->setFocus();
        QTest::keyClick(dialog.vatCodeField(), Qt::Key_Return);
    }

    app::EnterKeyFilter filter;
    posting::BuchungsErfassungDialog dialog;
};

TEST_F(PostingWindow, EnablesTheForeignAmountAndPostsOnEnterInTheVatField)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* haben = field<QComboBox>("cbHaben");
    auto* kursbetrag = field<QLineEdit>("eFWBetrag");
    ASSERT_FALSE(kursbetrag->isEnabled());

    choose("cbSoll", 1025);
    EXPECT_TRUE(kursbetrag->isEnabled());
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    EXPECT_FALSE(kursbetrag->isEnabled());
    EXPECT_EQ(dialog.vatCodeField()->currentText(), QStringLiteral("E77  7.7 % (inkl.)"));
    EXPECT_EQ(engine().cbMwSt.Text(), QStringLiteral("E77"));

    engine().eBasisBetrag.setValue(m("107.70"));
    haben->setFocus();
    QTest::keyClick(haben, Qt::Key_Return);
    EXPECT_EQ(rows("Buchung"), 0);
    pressEnterInTheVatField();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(1170), m("7.70"));

    dialog.close();
    EXPECT_FALSE(engine().cxCheckBox1);
}

// A code typed into the VAT field and Enter at once: the booking is posted with the code typed,
// not with the one the field showed before.
TEST_F(PostingWindow, EnterPostsWithTheCodeJustTyped)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    ASSERT_EQ(engine().cbMwSt.Text(), QStringLiteral("E77"));
    engine().eBasisBetrag.setValue(m("107.70"));
    dialog.vatCodeField()->setFocus();
    QTest::keyClicks(dialog.vatCodeField(), QStringLiteral("E77N"));
    QTest::keyClick(dialog.vatCodeField(), Qt::Key_Return);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(1170), m("8.29"));   // 7.7 % of the net 107.70
}

TEST_F(PostingWindow, ATypedForeignAmountIsConvertedWhenLeft)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* basisbetrag = field<QLineEdit>("eBasisBetrag");
    choose("cbSoll", 1025);
    choose("cbHaben", 3200);

    type(field<QLineEdit>("eFWBetrag"), QStringLiteral("100"));
    EXPECT_EQ(engine().eFWBetrag.Value(), m("100"));
    EXPECT_EQ(engine().eBasisBetrag.Value(), m("108.00"));  // EUR at 1.08
    EXPECT_EQ(basisbetrag->text(), m("108.00").toDisplayString());
    EXPECT_EQ(QApplication::focusWidget(), basisbetrag);
}

// What a user can type that the books cannot take: refused with its message, nothing written, the
// window stays, and the next booking posts.
struct BadInput {
    const char* name;
    int soll;
    int haben;
    const char* field;          // the line edit typed into and left with Tab
    QString typed;
    QStringList messages;
};

class PostingWindowBadInput : public PostingWindow, public testing::WithParamInterface<BadInput> {};

TEST_P(PostingWindowBadInput, IsRefusedAndTheNextBookingPosts)
{
    const BadInput& c = GetParam();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    choose("cbSoll", c.soll);
    choose("cbHaben", c.haben);
    type(field<QLineEdit>("eBasisBetrag"), QStringLiteral("10.00"));
    QLineEdit* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(c.field));
    if (!edit)
        edit = field<QComboBox>(c.field)->lineEdit();
    ASSERT_TRUE(edit);
    if (c.typed.size() > 100)
        paste(edit, c.typed);
    else
        type(edit, c.typed);
    pressEnterInTheVatField();
    EXPECT_EQ(prompts.messages(), c.messages);
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_TRUE(dialog.isVisible());

    prompts.clearMessages();
    paste(field<QComboBox>("cbStammText")->lineEdit(), QStringLiteral("Material"));
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    type(field<QLineEdit>("eBasisBetrag"), QStringLiteral("107.70"));
    pressEnterInTheVatField();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(1170), m("7.70"));
    expectBooksBalance();
}

const QString kTooLarge = posting::kBetragZuGrossText.arg(QStringLiteral("900'000'000'000'000.00"));

INSTANTIATE_TEST_SUITE_P(
    Cases, PostingWindowBadInput,
    testing::Values(
        BadInput{"letter_o_for_a_zero", 4000, 1020, "eBasisBetrag", QStringLiteral("12O.50"),
                 {platform::AmountEdit::InvalidMessage}},
        BadInput{"foreign_amount_too_large_to_convert", 1025, 3200, "eFWBetrag", QStringLiteral("900000000000000"),
                 {kTooLarge, kTooLarge}},
        BadInput{"amount_beyond_the_range_of_money", 4000, 1020, "eBasisBetrag", QStringLiteral("9999999999999999"),
                 {platform::AmountEdit::InvalidMessage}},
        BadInput{"text_too_long", 4000, 1020, "cbStammText", QString(40000, QLatin1Char('x')),
                 {QStringLiteral("Der Text im Feld Text1 ist zu lang: höchstens 255 Zeichen.")}}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST_F(PostingWindow, AnUnreadableAmountIsKeptMarkedAndRefused)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* basisbetrag = field<QLineEdit>("eBasisBetrag");
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);

    type(basisbetrag, QStringLiteral("12,3,4"));
    EXPECT_FALSE(engine().eBasisBetrag.isValid());
    EXPECT_EQ(basisbetrag->text(), QStringLiteral("12,3,4"));
    EXPECT_EQ(basisbetrag->toolTip(), platform::AmountEdit::InvalidMessage);
    pressEnterInTheVatField();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Ungültiger Betrag!")});
    EXPECT_EQ(rows("Buchung"), 0);

    type(basisbetrag, QStringLiteral("107.70"));
    EXPECT_TRUE(basisbetrag->toolTip().isEmpty());
    pressEnterInTheVatField();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(1170), m("7.70"));
}

}  // namespace
}  // namespace postingtest
