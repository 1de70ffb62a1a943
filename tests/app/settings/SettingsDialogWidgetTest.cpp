#include "support/CreationFixture.h"
#include "app/settings/TBH_Einstellungen.h"
#include "app/settings/ui/SettingsDialog.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Choosing a bank account in the list shows its stored data; "OK" stores and closes the dialog.
TEST(SettingsDialogWidget, ShowsWhatTheHandlersSetAndClosesOnOk)
{
    testsupport::CreationFixture fixture;
    ASSERT_EQ(fixture.create(QStringLiteral("Widget")), app::BookkeepingCreation::Outcome::Created);
    platform::db::Connection& db = fixture.session->UniDBConnection1();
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
    EXPECT_EQ(account->currentIndex(), -1);
    account->setCurrentIndex(0);
    EXPECT_EQ(eBank->text(), "Hausbank");

    logic.rgBilanzEbenen = 1;
    dialog.findChild<QPushButton*>(QStringLiteral("bSaveAll"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fixture.session->State().A, 1);
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
}

}  // namespace
