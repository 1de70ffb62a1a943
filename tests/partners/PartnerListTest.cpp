// The lists "Debitorenverwaltung" and "Kreditorenverwaltung".

#include "PartnersShellFixture.h"

#include "app/TForm1.h"
#include "books/ShellHooks.h"
#include "books/collection/TContoCollection.h"
#include "journal/TBookingStapel.h"
#include "partners/PartnerEntryCurrencies.h"

#include <gtest/gtest.h>

namespace {

class PartnerListTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    // The settings row is built with foreign currencies on, which the currency test relies on.
    PartnerListTest() : partnertests::ShellPartnersBookkeeping(testsupport::SettingsRow().foreignCurrencies()) {}
    void TearDown() override { EXPECT_EQ(partnerViolations(), QStringList()); }

    partners::TDebitorenVerwaltung& list() { return windows().DebitorenVerwaltung(); }
    int rowOf(int nr)
    {
        for (std::size_t i = 0; i < list().Rows.size(); ++i)
            if (list().Rows[i].Nr == nr)
                return static_cast<int>(i);
        return -1;
    }
    QString kontoName(int nr) { return text(QStringLiteral("select Name from Konto where Konto_Nr = :Nr"), nr); }
};

TEST_F(PartnerListTest, PostedEditsRenameTheAccountAndRecomposeVName)
{
    addPartner(books::AccountKind::Debtor, 11000, QStringLiteral("Alt"), QStringLiteral("CHF"));
    // Opened through the main form's menu command, which must leave the list showing.
    session().Form1().run(books::Command::Debitorenverwaltung1Click);
    ASSERT_TRUE(list().Showing);
    const int row = rowOf(11000);
    books::PartnerRecord edited = list().Rows[static_cast<std::size_t>(row)];
    edited.Name = QStringLiteral("Neu");
    edited.Vorname = QStringLiteral("Anna");
    // Posting renames the personal account in Konto and rebuilds VName as first name, blank, name.
    ASSERT_TRUE(list().postRow(row, edited));
    EXPECT_EQ(kontoName(11000), QStringLiteral("Neu"));
    EXPECT_EQ(text(QStringLiteral("select VName from Debitoren where Debitor_Nr = :Nr"), 11000), QStringLiteral("Anna Neu"));

    // A refused row writes nothing.
    edited.Name = QStringLiteral("Falsch");
    // A three-letter BIC fails the BIC check, so the new name must not reach Konto either.
    edited.SWIFT = QStringLiteral("ABC");
    EXPECT_FALSE(list().postRow(row, edited));
    EXPECT_EQ(prompts().lastMessage(), partners::kBicText);
    EXPECT_EQ(kontoName(11000), QStringLiteral("Neu"));
}

// An IBAN typed into the creditors' grid asks for the BIC the payment file will need, as the entry
// dialog does; "Nein" writes nothing.
TEST_F(PartnerListTest, ACreditorsForeignIbanWithoutBicAsksBeforeItIsPosted)
{
    // An EUR creditor, so a German IBAN without a BIC needs the question.
    addPartner(books::AccountKind::Creditor, 21000, QStringLiteral("Lieferant"), QStringLiteral("EUR"));
    partners::TKreditorenVerwaltung& creditors = windows().KreditorenVerwaltung();
    creditors.FormShow();
    int row = -1;
    for (std::size_t i = 0; i < creditors.Rows.size(); ++i)
        if (creditors.Rows[i].Nr == 21000)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    books::PartnerRecord edited = creditors.Rows[static_cast<std::size_t>(row)];
    edited.IBAN = QStringLiteral("DE89 3704 0044 0532 0130 00");
    const auto iban = [this] { return text(QStringLiteral("select IBAN from Kreditoren where Kreditor_Nr = :Nr"), 21000); };
    const QString before = iban();
    // The first answer is 'Nein': postRow returns false and the stored IBAN stays unchanged.
    prompts().expectQuestion(false, partners::kOhneBicFrage);
    EXPECT_FALSE(creditors.postRow(row, edited));
    EXPECT_EQ(iban(), before);
    // 'Ja' posts the row, and the IBAN is stored without blanks.
    prompts().expectQuestion(true, partners::kOhneBicFrage);
    EXPECT_TRUE(creditors.postRow(row, edited));
    EXPECT_EQ(iban(), QStringLiteral("DE89370400440532013000"));
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('|').toStdString();
}

TEST_F(PartnerListTest, CurrencyMovesWithTheAccountUnlessItHasBookings)
{
    addPartner(books::AccountKind::Debtor, 11100, QStringLiteral("Frei"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 11101, QStringLiteral("Gebucht"), QStringLiteral("CHF"));
    // An open item on 11101 counts as bookings, so its currency may not change.
    execute(QStringLiteral("insert into Debitoren_OP (OP_Nr, Debitor_Nr, Status_Sign) values (900, 11101, 'A')"));
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 0.94)"));
    list().FormShow();
    books::PartnerRecord frei = list().Rows[static_cast<std::size_t>(rowOf(11100))];
    frei.Waehrung = QStringLiteral("EUR");
    // Without bookings, the currency change moves the account's Fremdwaehrung to EUR.
    ASSERT_TRUE(list().postRow(rowOf(11100), frei));
    EXPECT_EQ(text(QStringLiteral("select Fremdwaehrung from Konto where Konto_Nr = :Nr"), 11100), QStringLiteral("EUR"));
    books::PartnerRecord gebucht = list().Rows[static_cast<std::size_t>(rowOf(11101))];
    gebucht.Waehrung = QStringLiteral("EUR");
    EXPECT_FALSE(list().postRow(rowOf(11101), gebucht));
    EXPECT_EQ(prompts().lastMessage(), partners::debtorSide().currencyChangeRefusal);
    // A code the bookkeeping does not know, as the entry dialog and the CSV import refuse it.
    frei.Waehrung = QStringLiteral("XYZ");
    EXPECT_FALSE(list().postRow(rowOf(11100), frei));
    EXPECT_EQ(prompts().lastMessage(), partners::kWaehrungUnbekanntText.arg(QStringLiteral("XYZ")));
    // The refused code leaves the EUR set earlier in place.
    EXPECT_EQ(text(QStringLiteral("select Fremdwaehrung from Konto where Konto_Nr = :Nr"), 11100), QStringLiteral("EUR"));
    // Removes the open item again before TearDown checks the partners.
    execute(QStringLiteral("delete from Debitoren_OP"));
}

TEST_F(PartnerListTest, DeleteIsRefusedPerBlockerBeforeTheQuestion)
{
    struct Case { const char* name; const char* blocker; };
    // Each blocker alone must refuse the delete of 11200: an open item, a ledger row, a nonzero
    // balance or a pending booking.
    const Case cases[] = {
        {"open item", "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Status_Sign) values (901, 11200, 'A')"},
        {"ledger row", "insert into KontoPosition (Buchung_Nr, Konto_Nr) values (1, 11200)"},
        {"balance", "update Konto set Saldo = 5 where Konto_Nr = 11200"},
        {"pending", "insert into CBuchung (CBuchung_Nr, SollKonto_Nr, HabenKonto_Nr) values (1, 11200, 1020)"},
    };
    addPartner(books::AccountKind::Debtor, 11200, QStringLiteral("Blockiert"), QStringLiteral("CHF"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute(QString::fromLatin1(c.blocker));
        // Shown again so the list reads the blocker just written.
        list().FormShow();
        list().FocusedRow = rowOf(11200);
        prompts().clearMessages();
        EXPECT_FALSE(list().deleteFocused());
        EXPECT_EQ(prompts().lastMessage(), partners::debtorSide().deleteRefusal);
        // The refusal comes before the confirmation, so no question is asked.
        EXPECT_TRUE(prompts().questionsAsked().isEmpty());
        // Every kind of blocker is undone after each case, so the next case is refused only by its
        // own.
        execute(QStringLiteral("delete from Debitoren_OP"));
        execute(QStringLiteral("delete from KontoPosition where Konto_Nr = 11200"));
        execute(QStringLiteral("update Konto set Saldo = 0 where Konto_Nr = 11200"));
        execute(QStringLiteral("delete from CBuchung"));
    }
    list().FormShow();
    list().FocusedRow = rowOf(11200);
    // With no blocker left, 'Nein' keeps the partner and 'Ja' deletes both its account and its
    // list row.
    prompts().expectQuestion(false);
    EXPECT_FALSE(list().deleteFocused());
    EXPECT_EQ(kontoName(11200), QStringLiteral("Blockiert"));
    prompts().expectQuestion(true);
    EXPECT_TRUE(list().deleteFocused());
    EXPECT_EQ(kontoName(11200), QStringLiteral("<none>"));
    EXPECT_EQ(rowOf(11200), -1);
}

TEST_F(PartnerListTest, AnAppendedRowGetsTheProposalAndPostsThroughTheWriter)
{
    list().FormShow();
    // The appended row tests as present and already carries the proposed number in Nr.
    auto row = list().appendRow();
    ASSERT_TRUE(row);
    row->Name = QStringLiteral("Angehängt");
    const int nr = row->Nr;
    ASSERT_TRUE(list().postAppended(*row));
    EXPECT_EQ(kontoName(nr), QStringLiteral("Angehängt"));
    EXPECT_NE(rowOf(nr), -1);
    // The creditor list's appendRow yields nothing here.
    EXPECT_FALSE(windows().KreditorenVerwaltung().appendRow());
}

TEST_F(PartnerListTest, ClosingReloadsTheCollectionAndRefillsThePickersOnlyWhileTheBatchShows)
{
    addPartner(books::AccountKind::Debtor, 11300, QStringLiteral("Später"), QStringLiteral("CHF"));
    journal::TBookingStapel& stapel = session().BookingStapel();
    // Opening and closing the list reloads the account collection, but the batch's pickers stay
    // unfilled while the batch is not showing.
    list().Verwaltung1Click();
    list().FormClose();
    EXPECT_TRUE(session().ContoCollection()->FindKonto(11300));
    EXPECT_EQ(stapel.cbSoll.IndexOf(label(11300)), -1);

    // With the batch showing, the next close also refills both its Soll and Haben pickers.
    stapel.Button_NeueBuchung_Click();
    ASSERT_TRUE(stapel.Showing);
    addPartner(books::AccountKind::Debtor, 11301, QStringLiteral("Noch später"), QStringLiteral("CHF"));
    list().Verwaltung1Click();
    list().FormClose();
    EXPECT_NE(stapel.cbSoll.IndexOf(label(11301)), -1);
    EXPECT_NE(stapel.cbHaben.IndexOf(label(11301)), -1);

    // Closed with the bookkeeping, or after it, nothing is read.
    addPartner(books::AccountKind::Debtor, 11302, QStringLiteral("Zu spät"), QStringLiteral("CHF"));
    list().Verwaltung1Click();
    // closeWindow does not reload, so 11302 stays unknown to the collection.
    list().closeWindow();
    EXPECT_FALSE(session().ContoCollection()->FindKonto(11302));
    EXPECT_FALSE(list().Showing);
    session().State().BH_Opened = false;
    list().Verwaltung1Click();
    list().FormClose();
    EXPECT_FALSE(session().ContoCollection()->FindKonto(11302));
}

}  // namespace
