// "Versteuerungs-Methode" in the settings: the accounts move to the figures of the chosen
// method's return, and back, with the VAT statement entries of the main window.

#include "app/MainMenu.h"
#include "app/Session.h"
#include "app/settings/TBH_Einstellungen.h"
#include "books/datamodule/TDataModule1.h"
#include "books/datamodule/SettingsRowStore.h"
#include "platform/db/Statement.h"
#include "support/CreationFixture.h"

#include <gtest/gtest.h>

namespace {

using app::TBH_Einstellungen;
using app::VersteuerungsMethode;

class VatMethodSetting : public ::testing::Test {
protected:
    void create(VersteuerungsMethode method)
    {
        ASSERT_EQ(fixture.create(QStringLiteral("Methode"),
                                 [method](app::TNewBH& dialog) {
                                     testsupport::fillValidInputs(dialog);
                                     dialog.cxRadioGroup2 = method;
                                     dialog.cxButton3Click();
                                 }),
                  app::BookkeepingCreation::Outcome::Created);
        fixture.prompts.clearMessages();
    }
    void choose(int methode)
    {
        dialog.FormShow();
        dialog.rgMethode = methode;
        ASSERT_TRUE(dialog.bSaveAllClick()) << fixture.prompts.lastMessage().toStdString();
        EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.lastMessage().toStdString();
    }
    QString kennzahl(int kontoNr)
    {
        platform::db::Statement read(db, QStringLiteral("select Kennzahl from Konto where Konto_Nr = :Nr"));
        read.setInt(QStringLiteral("Nr"), kontoNr).execute();
        const QString figure = read.next() ? read.getString(0).trimmed() : QStringLiteral("(kein Konto)");
        read.close();
        return figure;
    }
    bool menuEnabled(app::MenuEntry entry) { return fixture.form().Menus.enabled(entry); }

    testsupport::CreationFixture fixture;
    app::Session& session = *fixture.session;
    platform::db::Connection& db = session.UniDBConnection1();
    TBH_Einstellungen dialog{session};
};

// The template's accounts by their figure under each method. Back to the effective method the
// rate line follows the account's VAT code (U26 is the reduced rate, U38 accommodation); the tax
// accounts keep theirs, which the saldo return does not read.
struct Mapped { int kontoNr; const char* effektiv; const char* saldo; };
const Mapped kMapped[] = {
    {3000, "303", "321"}, {3210, "313", "321"}, {3450, "343", "321"}, {7000, "303", "321"},
    {3280, "220", "220"}, {3800, "235", "235"}, {7500, "230", "230"}, {2200, "3035", "3035"},
    {1170, "400", "400"}, {3809, "0", "0"},
};

TEST_F(VatMethodSetting, TheFiguresFollowTheMethodBothWays)
{
    create(VersteuerungsMethode::Effektiv);
    EXPECT_EQ(dialog.rgMethode, 0);
    for (const auto& [methode, saldo] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(methode);
        choose(methode);
        for (const Mapped& account : kMapped)
            EXPECT_EQ(kennzahl(account.kontoNr), QString::fromLatin1(saldo ? account.saldo : account.effektiv))
                << account.kontoNr;
        EXPECT_EQ(session.DataModule1().readBuchhaltung()->UStFrei, saldo ? 1 : 0);
        EXPECT_EQ(session.State().UStFrei, saldo);
        EXPECT_EQ(menuEnabled(app::MenuEntry::mSaldo), saldo);
        EXPECT_EQ(menuEnabled(app::MenuEntry::mEffMwSt), !saldo);
        // The collection carries the figures the chart holds.
        EXPECT_EQ(session.ContoCollection()->FindKonto(3000)->Kennzahl.trimmed(), saldo ? "321" : "303");
        dialog.FormShow();
        EXPECT_EQ(dialog.rgMethode, methode);
    }
}

// A bookkeeping made for the saldo method has no input-tax and VAT accounts; to the effective
// method it gets the template's, on their figures, so the VAT codes find their accounts.
TEST_F(VatMethodSetting, ToTheEffectiveMethodTheChartGetsTheTemplatesVatAccounts)
{
    create(VersteuerungsMethode::SaldoPauschal);
    const QString vatAccounts = QStringLiteral("select count(*) from Konto where MwSt_Konto in ('V', 'M')");
    EXPECT_EQ(testsupport::scalar(db, vatAccounts), 0);
    choose(0);
    EXPECT_EQ(testsupport::scalar(db, vatAccounts),
              testsupport::scalar(db, QStringLiteral("select count(*) from KR_EFIRMA where MwSt_Konto in ('V', 'M')")));
    for (const Mapped& account : kMapped)
        EXPECT_EQ(kennzahl(account.kontoNr), QString::fromLatin1(account.effektiv)) << account.kontoNr;
    // Back to the saldo method they stay, and nothing is copied twice.
    choose(1);
    choose(0);
    EXPECT_EQ(testsupport::scalar(db, QStringLiteral("select count(*) from Konto where Konto_Nr = 2200")), 1);
}

// An unchanged method writes nothing of it and leaves the figures where the bookkeeper put them.
TEST_F(VatMethodSetting, AnUnchangedMethodLeavesTheFiguresAlone)
{
    create(VersteuerungsMethode::SaldoPauschal);
    db.execute(QStringLiteral("update Konto set Kennzahl = '331' where Konto_Nr = 3400"));
    choose(1);
    EXPECT_EQ(kennzahl(3400), QStringLiteral("331"));
}

}  // namespace
