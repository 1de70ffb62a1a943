// "Versteuerungs-Methode" in the settings: the accounts move to the figures of the chosen
// method's return, and back to the figures they had, with the VAT statement entries of the main
// window; a year with bookings changes only after the bookkeeper was told what changes.

#include "app/MainMenu.h"
#include "app/Session.h"
#include "app/settings/TBH_Einstellungen.h"
#include "books/datamodule/TDataModule1.h"
#include "books/datamodule/SettingsRowStore.h"
#include "closing/VatStatement.h"
#include "platform/db/Statement.h"
#include "posting/Poster.h"
#include "support/Amount.h"
#include "support/CreationFixture.h"

#include <gtest/gtest.h>

namespace {

using app::TBH_Einstellungen;
using app::VersteuerungsMethode;

void createWith(testsupport::CreationFixture& fixture, VersteuerungsMethode method)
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

void setKennzahl(platform::db::Connection& db, int kontoNr, const QString& figure)
{
    platform::db::Statement update(db, QStringLiteral("update Konto set Kennzahl = :K where Konto_Nr = :Nr"));
    update.setString(QStringLiteral("K"), figure).setInt(QStringLiteral("Nr"), kontoNr).execute();
}

// Every account of the chart with its figure ("3200 331"); with `of`, only the accounts it names.
QStringList figuresOf(platform::db::Connection& db, const QStringList& of = {})
{
    platform::db::Statement read(db, QStringLiteral(
        "select Konto_Nr, Kennzahl from Konto where Konto_Nr <> 0 order by Konto_Nr"));
    QStringList numbers;
    for (const QString& line : of)
        numbers << line.section(QLatin1Char(' '), 0, 0);
    QStringList all;
    for (read.execute(); read.next();) {
        const QString number = QString::number(read.getInt(0));
        if (of.isEmpty() || numbers.contains(number))
            all << number + QLatin1Char(' ') + read.getString(1).trimmed();
    }
    return all;
}

class VatMethodSetting : public ::testing::Test {
protected:
    void create(VersteuerungsMethode method) { createWith(fixture, method); }
    void choose(int methode)
    {
        dialog.FormShow();
        dialog.rgMethode = methode;
        ASSERT_TRUE(dialog.bSaveAllClick()) << fixture.prompts.lastMessage().toStdString();
        EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.lastMessage().toStdString();
        EXPECT_TRUE(fixture.prompts.unexpected().isEmpty()) << fixture.prompts.unexpected().join('\n').toStdString();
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
        // "Mehrwertsteuer" on the page "Buchhaltung" names the method of a bookkeeping without codes.
        EXPECT_EQ(dialog.eMwSt, saldo ? QStringLiteral("Saldo/Pauschal") : QStringLiteral("Ja"));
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
    setKennzahl(db, 3400, QStringLiteral("331"));
    choose(1);
    EXPECT_EQ(kennzahl(3400), QStringLiteral("331"));
}

// Saldo -> Effektiv -> Saldo and Effektiv -> Saldo -> Effektiv give every account the figure it had,
// those the bookkeeper chose included; a figure chosen under the other method comes back with it.
TEST(VatMethodRoundTrip, GivesEveryAccountTheFigureItHad)
{
    struct Case {
        const char* name;
        VersteuerungsMethode created;
        int chosen;            // an account the bookkeeper put on a figure of his own
        const char* figure;
        int chosenThere;       // and one he changes under the other method
        const char* figureThere;
    };
    const Case cases[] = {
        {"saldo: products at the second saldo rate", VersteuerungsMethode::SaldoPauschal, 3200, "331", 3400, "302"},
        {"effective: services at the old rate", VersteuerungsMethode::Effektiv, 3400, "302", 3200, "331"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CreationFixture fixture;
        createWith(fixture, c.created);
        platform::db::Connection& db = fixture.session->UniDBConnection1();
        TBH_Einstellungen settings{*fixture.session};
        const auto choose = [&](int methode) {
            settings.FormShow();
            settings.rgMethode = methode;
            ASSERT_TRUE(settings.bSaveAllClick()) << fixture.prompts.lastMessage().toStdString();
        };
        const int here = c.created == VersteuerungsMethode::Effektiv ? 0 : 1;
        setKennzahl(db, c.chosen, QString::fromLatin1(c.figure));
        const QStringList before = figuresOf(db);

        choose(1 - here);
        EXPECT_NE(figuresOf(db, before), before);
        setKennzahl(db, c.chosenThere, QString::fromLatin1(c.figureThere));
        const QStringList there = figuresOf(db);
        // The accounts the effective method brought from the template keep their own figures.
        choose(here);
        EXPECT_EQ(figuresOf(db, before), before);
        // Once more: what was chosen there comes back, what was chosen here stays kept.
        choose(1 - here);
        EXPECT_EQ(figuresOf(db), there);
        choose(here);
        EXPECT_EQ(figuresOf(db, before), before);
        EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.lastMessage().toStdString();
    }
}

// The salon of the issue: products on 3200 at the second saldo rate (331), services on 3400 at the
// first; a year with bookings. Switching asks first and says what changes; "Nein" changes nothing;
// there and back, 3200 is on 331 again and the first quarter's return is what it was.
TEST_F(VatMethodSetting, AYearWithBookingsAsksFirstAndItsReturnStaysRight)
{
    create(VersteuerungsMethode::SaldoPauschal);
    setKennzahl(db, 3200, QStringLiteral("331"));
    posting::Poster poster(session);
    for (const auto& [haben, amount, day] : {std::tuple{3400, "18400.00", 15}, std::tuple{3200, "5265.00", 20}}) {
        posting::Booking sale;
        sale.Soll = 1000;
        sale.Haben = haben;
        sale.BelegDatum = QDate(2025, 2, day);
        sale.Text = QStringLiteral("Tageseinnahmen");
        sale.BasisBetrag = testsupport::m(amount);
        const posting::PostingOutcome outcome = poster.post(sale);
        ASSERT_TRUE(outcome.committed()) << outcome.message.toStdString();
    }
    const auto firstQuarter = [this] {
        closing::VatStatementCore core(session);
        const auto computed = core.compute(closing::VatMethod::Saldo,
                                           {QDate(2025, 1, 1), QDate(2025, 3, 31), QString()},
                                           {testsupport::m("5.30"), testsupport::m("2.10")});
        EXPECT_TRUE(computed.has_value());
        std::map<int, platform::Money> figures;
        for (int figure : {321, 331, 3215, 3315, 399})
            figures[figure] = computed && computed->figures.count(figure) ? computed->figures.at(figure) : platform::Money();
        return figures;
    };
    const std::map<int, platform::Money> expected{{321, testsupport::m("18400.00")},
                                                  {331, testsupport::m("5265.00")},
                                                  {3215, testsupport::m("975.20")},
                                                  {3315, testsupport::m("110.56")},
                                                  {399, testsupport::m("1085.76")}};
    ASSERT_EQ(firstQuarter(), expected);
    const QStringList before = figuresOf(db);

    // "Nein": the choice goes back, nothing is written.
    fixture.prompts.expectQuestion(false, QStringLiteral("Das Jahr enthält bereits 2 Buchungen."));
    dialog.FormShow();
    dialog.rgMethode = 0;
    EXPECT_FALSE(dialog.bSaveAllClick());
    EXPECT_EQ(dialog.rgMethode, 1);
    EXPECT_EQ(figuresOf(db), before);
    EXPECT_EQ(session.DataModule1().readBuchhaltung()->UStFrei, 1);
    ASSERT_EQ(fixture.prompts.questionsAsked().size(), 1);
    const QString asked = fixture.prompts.questionsAsked().front();
    for (const char* said : {"von „Saldo/Pauschal“ zu „Effektiv“", "Konten die Kennziffern der Abrechnung nach „Effektiv“",
                             "Vorsteuer- und Mehrwertsteuer-Konten", "Wollen Sie die Methode trotzdem wechseln?"})
        EXPECT_TRUE(asked.contains(QString::fromUtf8(said))) << asked.toStdString();

    fixture.prompts.expectQuestion(true, QStringLiteral("von „Saldo/Pauschal“ zu „Effektiv“"));
    choose(0);
    EXPECT_EQ(dialog.eMwSt, QStringLiteral("Ja"));
    EXPECT_EQ(kennzahl(3200), QStringLiteral("303"));
    fixture.prompts.expectQuestion(true, QStringLiteral("von „Effektiv“ zu „Saldo/Pauschal“"));
    choose(1);
    // Sales without a VAT code: no tax for the saldo return to leave out.
    EXPECT_FALSE(fixture.prompts.questionsAsked().back().contains(QStringLiteral("MwSt-Code")));
    EXPECT_EQ(dialog.eMwSt, QStringLiteral("Saldo/Pauschal"));
    EXPECT_EQ(kennzahl(3200), QStringLiteral("331"));
    EXPECT_EQ(firstQuarter(), expected);
    EXPECT_EQ(figuresOf(db, before), before);
}

// The café of the walk, back to the saldo method in the middle of the year: the sales booked
// meanwhile with VAT codes keep their tax on 2200 and 2201, and the saldo return counts only their
// net; the purchases keep their input tax on 1170 and 1171, which the saldo return deducts as
// little. The question says so before anything changes, and the third quarter's return shows it.
TEST_F(VatMethodSetting, BackToSaldoTheQuestionNamesTheBookingsWhoseTaxTheReturnLeavesOut)
{
    create(VersteuerungsMethode::Effektiv);
    posting::Poster poster(session);
    struct Entry {
        int soll;
        int haben;
        const char* amount;
        const char* code;
        QDate day;
    };
    for (const Entry& entry : {Entry{1000, 3400, "216.20", "U81", QDate(2025, 7, 15)},
                               Entry{1000, 3210, "205.20", "U26", QDate(2025, 8, 20)},
                               Entry{1000, 3400, "100.00", "0", QDate(2025, 9, 10)},
                               Entry{4200, 1000, "324.30", "VM81", QDate(2025, 7, 3)},
                               Entry{6500, 1000, "54.05", "VI81", QDate(2025, 9, 24)}}) {
        posting::Booking booking;
        booking.Soll = entry.soll;
        booking.Haben = entry.haben;
        booking.BelegDatum = entry.day;
        booking.Text = QStringLiteral("Tageseinnahmen");
        booking.BasisBetrag = testsupport::m(entry.amount);
        booking.MwSt_Code = QString::fromLatin1(entry.code);
        const posting::PostingOutcome outcome = poster.post(booking);
        ASSERT_TRUE(outcome.committed()) << outcome.message.toStdString();
    }

    fixture.prompts.expectQuestion(true, QStringLiteral("von „Effektiv“ zu „Saldo/Pauschal“"));
    choose(1);
    ASSERT_EQ(fixture.prompts.questionsAsked().size(), 1);
    const QString asked = fixture.prompts.questionsAsked().front();
    for (const char* said : {"Das Jahr enthält bereits 5 Buchungen.",
                             "lässt 2 Buchungen vom 15.07.2025 bis 20.08.2025 mit MwSt-Code (Netto und Umsatzsteuer getrennt",
                             "ihre Umsatzsteuer von 21.40 bleibt auf den Konten 2200, 2201",
                             "zählt von ihnen nur den Nettobetrag auf den Ertragskonten als Umsatz – ihren Bruttoumsatz "
                             "nur, wenn diese Steuer auf die Ertragskonten umgebucht wird",
                             "lässt 2 Buchungen vom 03.07.2025 bis 24.09.2025 mit MwSt-Code (Netto und Vorsteuer getrennt",
                             "ihre Vorsteuer von 28.35 bleibt auf den Konten 1170, 1171, und die Abrechnung nach "
                             "„Saldo/Pauschal“ zieht sie nicht ab – als Aufwand zählt sie nur, wenn sie auf die "
                             "Aufwandskonten umgebucht wird"})
        EXPECT_TRUE(asked.contains(QString::fromUtf8(said))) << asked.toStdString();

    // What the question says is what the return does: 321 holds the nets and the plain sale.
    closing::VatStatementCore core(session);
    const auto computed = core.compute(closing::VatMethod::Saldo, {QDate(2025, 7, 1), QDate(2025, 9, 30), QString()},
                                       {testsupport::m("5.30"), testsupport::m("2.10")});
    ASSERT_TRUE(computed.has_value());
    EXPECT_EQ(computed->figures.at(321), testsupport::m("500.00"));
    EXPECT_EQ(computed->figures.count(479) ? computed->figures.at(479) : platform::Money(), platform::Money());
    EXPECT_EQ(session.ContoCollection()->FindKonto(1170)->Saldo, testsupport::m("24.30"));
    EXPECT_EQ(session.ContoCollection()->FindKonto(1171)->Saldo, testsupport::m("4.05"));
    EXPECT_EQ(session.ContoCollection()->FindKonto(2200)->Saldo, testsupport::m("16.20"));
    EXPECT_EQ(session.ContoCollection()->FindKonto(2201)->Saldo, testsupport::m("5.20"));
}

// A bookkeeping of the template under the effective method: sales at 2.6 % on the account of the
// normal rate line (3200 on 303) are refused, naming the account of the reduced rate the chart
// keeps for them, and are booked there.
TEST_F(VatMethodSetting, UnderTheEffectiveMethodACodeOffTheRateOfTheAccountsLineIsRefused)
{
    create(VersteuerungsMethode::Effektiv);
    posting::Poster poster(session);
    posting::Booking sale;
    sale.Soll = 1000;
    sale.Haben = 3200;
    sale.BelegDatum = QDate(2025, 5, 12);
    sale.Text = QStringLiteral("Bücher");
    sale.BasisBetrag = testsupport::m("2052.00");
    sale.MwSt_Code = QStringLiteral("U26");
    const posting::PostingOutcome refused = poster.post(sale);
    EXPECT_EQ(refused.result, posting::PostingResult::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Der MWST-Code U26 (2.6 %) passt nicht zur Ziffer 303 (8.1 %) des Kontos "
                                              "3200 Handelserlöse.\nFür 2.6 % passt das Konto 3210 Handelserlöse "
                                              "reduzierter Satz."));
    fixture.prompts.clearMessages();
    sale.Haben = 3210;
    ASSERT_TRUE(poster.post(sale).committed()) << fixture.prompts.lastMessage().toStdString();
    EXPECT_EQ(session.ContoCollection()->FindKonto(3210)->Kennzahl.trimmed(), QStringLiteral("313"));
}

}  // namespace
