// The payment terms: "Zahlungsziele-Verwaltung" and "Zahlungsziel erfassen".

#include "PartnersShellFixture.h"

#include "app/TForm1.h"
#include "books/ShellHooks.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace {

// entry() and list() return the session's long-lived windows, which keep their field values
// between uses within one test.
class PaymentTermsTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    partners::TZahlZielErfassung& entry() { return windows().ZahlZielErfassung(); }
    partners::TZahlungszieleList& list() { return windows().ZahlungszieleList(); }
};

// Two terms saved one after the other: consecutive numbers, and the second starts fresh, its
// discount typed at once although the first was saved with "Kein Skonto".
TEST_F(PaymentTermsTest, TwoSavesGiveConsecutiveNumbersAndTheNextTermStartsFresh)
{
    // The list handler runs when the command opens the list window; inside it, a second binding
    // handles the entry window that the list's button opens.
    session().dialogs().bind(list(), [this](partners::TZahlungszieleList& dialog) {
        // The list dialog is captured so the handler can check the rows it shows after each save.
        session().dialogs().bind(entry(), [&dialog](partners::TZahlZielErfassung& e) {
            e.eBezeichnung = QStringLiteral("30 Tage netto");
            e.eSkontoTage = 10;
            e.eSkontoProzent = QStringLiteral("2");
            // The tick is set together with its click handler, which locks the discount fields;
            // the term is then saved without the 10 days and 2 percent typed above.
            e.cNoSkonto = true;
            e.cNoSkontoClick();
            EXPECT_FALSE(e.DiscountEditable);
            ASSERT_TRUE(e.cxButton1Click());
            // The list behind the open dialog shows the saved term, focused.
            ASSERT_EQ(dialog.Rows.size(), 1u);
            EXPECT_EQ(dialog.FocusedRow, 0);
            EXPECT_FALSE(e.cNoSkonto);
            EXPECT_TRUE(e.DiscountEditable);
            EXPECT_TRUE(e.eBezeichnung.isEmpty());
            // After a save the net days return to 30 and the discount to 0 days and "0", ready for
            // the next term.
            EXPECT_EQ(e.eNettoTage, 30);
            EXPECT_EQ(e.eSkontoTage, 0);
            EXPECT_EQ(e.eSkontoProzent, QStringLiteral("0"));
            e.eBezeichnung = QStringLiteral("30 Tage netto");   // names may repeat
            e.eSkontoTage = 10;
            e.eSkontoProzent = QStringLiteral("2");
            ASSERT_TRUE(e.cxButton1Click());
        });
        // Opening the entry window from here runs the inner binding.
        dialog.cxButton1Click();
    });
    // The command shows the list, which runs the handlers above in turn.
    session().Form1().run(books::Command::Zahlungszieleverwaltung1Click);
    ASSERT_EQ(list().Rows.size(), 2u);
    EXPECT_EQ(list().Rows[1].Z_Nr, list().Rows[0].Z_Nr + 1);
    // The first term, saved with "Kein Skonto", keeps 0 days and 0.0 percent despite the typed
    // values.
    EXPECT_EQ(list().Rows[0].S_Tage, 0);
    EXPECT_EQ(list().Rows[0].S_Prozent, 0.0);
    EXPECT_EQ(list().Rows[1].S_Tage, 10);
    EXPECT_EQ(list().Rows[1].S_Prozent, 2.0);
    // A tick left when the dialog closed is gone at its next showing.
    entry().cNoSkonto = true;
    entry().cNoSkontoClick();
    // FormShow clears a leftover tick and unlocks the discount fields.
    entry().FormShow();
    EXPECT_FALSE(entry().cNoSkonto);
    EXPECT_TRUE(entry().DiscountEditable);
}

TEST_F(PaymentTermsTest, RefusedValuesWriteNothing)
{
    struct Case { const char* name; QString bezeichnung; int nettoTage; int skontoTage; QString prozent; QString message; };
    const Case cases[] = {
        {"blank name", QStringLiteral("  "), 30, 0, QStringLiteral("0"), partners::kBezeichnungText},
        {"negative days", QStringLiteral("x"), -1, 0, QStringLiteral("0"), partners::kTageText},
        {"rate above 100", QStringLiteral("x"), 30, 10, QStringLiteral("101"), partners::kProzentText},
        {"letters in the rate", QStringLiteral("x"), 30, 10, QStringLiteral("2 Prozent"),
         QStringLiteral("Bitte geben Sie bei \"Prozent\" eine Zahl ein, zum Beispiel 5.5!")},
        {"a rate without days", QStringLiteral("x"), 30, 0, QStringLiteral("2,5"), partners::kSkontoTageText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FormShow before each case resets the entry, so no input carries over from the previous
        // case.
        entry().FormShow();
        entry().eBezeichnung = c.bezeichnung;
        entry().eNettoTage = c.nettoTage;
        entry().eSkontoTage = c.skontoTage;
        entry().eSkontoProzent = c.prozent;
        EXPECT_FALSE(entry().cxButton1Click());
        // Each refusal shows its own message; the case with letters in the rate compares against
        // the full literal text.
        EXPECT_EQ(prompts().lastMessage(), c.message);
        // The table stays empty after each refusal.
        EXPECT_EQ(rows("Zahlungsziele"), 0);
        EXPECT_EQ(entry().eSkontoProzent, c.prozent) << "the input stays for correction";
    }
    // A comma reads as the decimal point.
    entry().eSkontoTage = 10;
    // After the loop the fields still hold "x", 30 and "2,5", so adding 10 discount days makes the
    // entry valid, and "2,5" is stored as 2.5.
    ASSERT_TRUE(entry().cxButton1Click());
    list().FormShow();
    EXPECT_EQ(list().Rows.back().S_Prozent, 2.5);
    execute(QStringLiteral("delete from Zahlungsziele"));
    // A row with Z_Nr 5 is inserted directly, so the edits below work on a known number.
    execute(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung, N_Tage) values (5, 'Alt', 30)"));
    list().FormShow();
    partners::ZahlungszielRow edited = list().Rows[0];
    // The edit asks for number 99, but after saving the row still has 5, so the stored number does
    // not follow the edit.
    edited.Z_Nr = 99;
    edited.Bezeichnung.clear();
    // A blank name is refused in grid editing too.
    EXPECT_FALSE(list().postRow(0, edited));
    edited.Bezeichnung = QStringLiteral("Neu");
    EXPECT_TRUE(list().postRow(0, edited));
    list().FormShow();
    EXPECT_EQ(list().Rows[0].Z_Nr, 5);
    EXPECT_EQ(list().Rows[0].Bezeichnung, QStringLiteral("Neu"));
    // The scripted answer confirms the delete question, so deleteFocused removes the only row.
    prompts().expectQuestion(true);
    EXPECT_TRUE(list().deleteFocused());
    EXPECT_EQ(rows("Zahlungsziele"), 0);
}

}  // namespace
