/*
 * Drives the settings dialog through its real widgets, found by object name, against a bookkeeping
 * freshly created by CreationFixture. Each test wraps a TBH_Einstellungen on the fixture's session
 * in a SettingsDialog and shows it. It then types, picks or clicks, and checks the widget text,
 * the logic's fields or the database. Messages the dialog raises are collected in fixture.prompts
 * and read back there. The second test changes the application-wide QLineEdit font and sets it
 * back at its end.
 */
#include "support/CreationFixture.h"
#include "app/settings/TBH_Einstellungen.h"
#include "app/settings/ui/SettingsDialog.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Choosing a bank account in the list shows its stored data; "OK" stores and closes the dialog.
TEST(SettingsDialogWidget, ShowsWhatTheHandlersSetAndClosesOnOk)
{
    testsupport::CreationFixture fixture;
    ASSERT_EQ(fixture.create(QStringLiteral("Widget")), app::BookkeepingCreation::Outcome::Created);
    platform::db::Connection& db = fixture.session->UniDBConnection1();
    // The update gives the lowest-numbered account with Spalten_Nr 1, other than 0, Kategorie 124.
    // The insert below then takes min(Konto_Nr) among Kategorie 124 accounts, so the bank row
    // lands on an account that carries that category.
    db.execute(QStringLiteral("update Konto set Kategorie = 124 where Konto_Nr = (select min(Konto_Nr) from Konto "
                              "where Spalten_Nr = 1 and Konto_Nr <> 0)"));
    platform::db::Statement bank(db, QStringLiteral(
        "insert into ZahlBank (Konto_Nr, Bank, IBAN, SWIFT, Waehrung) select min(Konto_Nr), 'Hausbank', "
        "'CH9300762011623852957', 'POFICHBEXXX', 'CHF' from Konto where Kategorie = 124"));
    bank.execute();

    app::TBH_Einstellungen logic(*fixture.session);
    app::SettingsDialog dialog(logic);
    dialog.show();
    auto* account = dialog.findChild<QComboBox*>(QStringLiteral("cbKontoBankDatas"));
    auto* eBank = dialog.findChild<QLineEdit*>(QStringLiteral("eBank"));
    ASSERT_TRUE(account && eBank);
    ASSERT_GT(account->count(), 0);
    // Nothing is selected when the dialog is shown. Choosing index 0 is what loads the stored bank
    // row into the fields.
    EXPECT_EQ(account->currentIndex(), -1);
    account->setCurrentIndex(0);
    EXPECT_EQ(eBank->text(), "Hausbank");

    // This is set on the logic directly, not through a widget. Saving is expected to carry it into
    // the session state's A.
    logic.rgBilanzEbenen = 1;
    dialog.findChild<QPushButton*>(QStringLiteral("bSaveAll"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fixture.session->State().A, 1);
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
}

// Number fields take digits only; the postal account number is typed as people write it; the
// values shown only cannot be typed into and Tab passes them by; labels have the fields' font size,
// the larger one of "Grössere Schrift für Dialoge" too.
TEST(SettingsDialogWidget, FieldsTakeWhatTheyHoldAndLabelsMatchThem)
{
    testsupport::CreationFixture fixture;
    ASSERT_EQ(fixture.create(QStringLiteral("Felder")), app::BookkeepingCreation::Outcome::Created);
    // The old font is kept so it can be restored at the end. QApplication::setFont with a class
    // name affects every later QLineEdit in the process, including those of other tests.
    const QFont fieldsBefore = QApplication::font("QLineEdit");
    QFont larger = fieldsBefore;
    // The new size is three points over the application default, for example 9 becomes 12.
    larger.setPointSizeF(QApplication::font().pointSizeF() + 3);
    QApplication::setFont(larger, "QLineEdit");

    app::TBH_Einstellungen logic(*fixture.session);
    app::SettingsDialog dialog(logic);
    dialog.show();

    auto* eMahnTage2 = dialog.findChild<QLineEdit*>(QStringLiteral("eMahnTage2"));
    ASSERT_TRUE(eMahnTage2);
    eMahnTage2->clear();
    // The letters and the space are dropped as they are typed, so only "30" reaches both the field
    // and the logic.
    QTest::keyClicks(eMahnTage2, QStringLiteral("zwei 30"));
    EXPECT_EQ(eMahnTage2->text(), "30");
    EXPECT_EQ(logic.eMahnTage2, "30");

    auto* ePostkonto = dialog.findChild<QLineEdit*>(QStringLiteral("ePostkonto"));
    ASSERT_TRUE(ePostkonto);
    // The hyphens are kept here, unlike in the digits-only fields.
    QTest::keyClicks(ePostkonto, QStringLiteral("80-123456-7"));
    EXPECT_EQ(logic.Bankdaten.ePostkonto, "80-123456-7");

    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    const auto shown = std::find_if(labels.begin(), labels.end(), [&logic](const QLabel* label) {
        // The emptiness check keeps an empty period from matching any empty label.
        return label->text() == logic.eVon && !logic.eVon.isEmpty();
    });
    ASSERT_NE(shown, labels.end());
    // ClickFocus leaves the label out of the Tab chain.
    EXPECT_EQ((*shown)->focusPolicy(), Qt::ClickFocus);
    for (const QLineEdit* field : dialog.findChildren<QLineEdit*>())
        EXPECT_NE(field->text(), logic.eVon) << "the period is shown only, in no field";

    // Every label is checked, not only the period's. The message names the label whose size
    // differs.
    for (const QLabel* label : labels)
        EXPECT_EQ(label->font().pointSizeF(), larger.pointSizeF()) << label->text().toStdString();
    EXPECT_EQ(eMahnTage2->font().pointSizeF(), larger.pointSizeF());
    QApplication::setFont(fieldsBefore, "QLineEdit");
}

// The bank page as typed: an account number with dots is taken by its digits; a missing BIC is
// named, and the keyboard goes to its field.
TEST(SettingsDialogWidget, BankDataTakesPunctuatedNumbersAndNamesAMissingBic)
{
    testsupport::CreationFixture fixture;
    ASSERT_EQ(fixture.create(QStringLiteral("Bank")), app::BookkeepingCreation::Outcome::Created);
    fixture.session->UniDBConnection1().execute(QStringLiteral(
        "update Konto set Kategorie = 124 where Konto_Nr = (select min(Konto_Nr) from Konto "
        "where Spalten_Nr = 1 and Konto_Nr <> 0)"));
    app::TBH_Einstellungen logic(*fixture.session);
    app::SettingsDialog dialog(logic);
    dialog.show();
    dialog.findChild<QComboBox*>(QStringLiteral("cbKontoBankDatas"))->setCurrentIndex(0);
    // A failed ASSERT inside this lambda ends only the lambda, so the test continues with the next
    // call.
    const auto type = [&dialog](const char* field, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
        ASSERT_TRUE(edit) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    type("eBank", QStringLiteral("Kantonalbank"));
    type("eKonto_Nr", QStringLiteral("1100-1234.567"));
    type("eIBAN", QStringLiteral("CH93 0076 2011 6238 5295 7"));
    dialog.findChild<QComboBox*>(QStringLiteral("cbWaehrung"))->setCurrentText(QStringLiteral("USD"));
    // The button is looked up inside the group titled "Zugeordnete Bankdaten". Its text is
    // asserted so that another first button fails the test instead of being clicked.
    const auto save = [&dialog] {
        const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
        const auto bankData = std::find_if(groups.begin(), groups.end(), [](const QGroupBox* group) {
            return group->title() == QStringLiteral("Zugeordnete Bankdaten");
        });
        ASSERT_NE(bankData, groups.end());
        auto* speichern = (*bankData)->findChild<QPushButton*>();
        ASSERT_TRUE(speichern && speichern->text() == QStringLiteral("Speichern"));
        speichern->click();
    };
    save();
    // No BIC was typed, so the save is refused. The message names BIC, and the field handed along
    // with it is eBIC.
    EXPECT_EQ(fixture.prompts.lastMessage(), "Ergänzen Sie bitte die Eingaben!\nEs fehlt: BIC");
    EXPECT_EQ(fixture.prompts.lastMessageField(), dialog.findChild<QLineEdit*>(QStringLiteral("eBIC")));

    type("eBIC", QStringLiteral("ZKBKCHZZ80A"));
    // The list is cleared so that the check below sees only what the second save says.
    fixture.prompts.clearMessages();
    save();
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
    // The query expects exactly one row, with the account number stored with its punctuation as
    // typed.
    EXPECT_EQ(testsupport::scalar(fixture.session->UniDBConnection1(),
                                  QStringLiteral("select count(*) from ZahlBank where Bankkonto_Nr = '1100-1234.567' "
                                                 "and SWIFT = 'ZKBKCHZZ80A' and Waehrung = 'USD'")),
              1);
}

}  // namespace
