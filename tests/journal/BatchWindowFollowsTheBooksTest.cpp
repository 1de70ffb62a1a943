// The batch window knows at once what the bookkeeper changed in another window: a partner saved or
// renamed in its list window left open is offered (a number no account has is said to be unknown),
// and after "Versteuerungs-Methode" is switched in the settings a row is checked by the method in
// force.

#include "BatchWindowFixture.h"

#include "app/settings/TBH_Einstellungen.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "partners/PartnerEntry.h"
#include "partners/PartnerList.h"
#include "partners/Partners.h"
#include "posting/Poster.h"
#include "posting/VatFigureRate.h"
#include "support/CreationFixture.h"

namespace {

using BatchWindowFollowsTheBooks = testsupport::BatchWindow;

// "Debitorenverwaltung" and "Kreditorenverwaltung" stay open beside the batch window: a partner
// saved there is offered at once, typed by its number; before, the number is said to be unknown
// and the keyboard stays in the picker. A partner renamed there stays chosen under its new name,
// and a batch window opened later offers the new partners too.
TEST_F(BatchWindowFollowsTheBooks, APartnerSavedInItsOpenListIsOfferedAtOnce)
{
    partners::Partners& partners = session().Partners();
    open();
    type("cxDateEdit1", QStringLiteral("10.03.2025"));
    type("cbHaben", QStringLiteral("3200"));
    auto* soll = field<QComboBox>("cbSoll");
    for (const auto& [list, entry, name] :
         {std::tuple<partners::PartnerList*, partners::PartnerEntry*, QString>{
              &partners.DebitorenVerwaltung(), &partners.DebiErfassung(), QStringLiteral("Gartencenter Blum AG")},
          std::tuple<partners::PartnerList*, partners::PartnerEntry*, QString>{
              &partners.KreditorenVerwaltung(), &partners.KrediErfassung(), QStringLiteral("Baumschule Kern")}}) {
        SCOPED_TRACE(name.toStdString());
        // "Neuer Debitor" ("Neuer Kreditor") of the list window, which stays open.
        list->Verwaltung1Click();
        entry->FormShow();
        const QString number = QString::number(*entry->ePartner_Nr);
        prompts().clearMessages();
        type("cbSoll", number);
        EXPECT_EQ(prompts().messages(), QStringList{posting::kKontoUnbekanntText.arg(number)});
        EXPECT_EQ(focused(), soll);

        entry->eName = name;
        ASSERT_TRUE(entry->Speichern()) << prompts().lastMessage().toStdString();
        prompts().clearMessages();
        type("cbSoll", number);
        EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
        EXPECT_EQ(soll->currentText(), number + QLatin1Char(' ') + name);
        ASSERT_NE(stapel().cbSoll.current(), nullptr);
        EXPECT_EQ(stapel().cbSoll.current()->Konto_Nr, number.toInt());
    }

    // Renamed in the list: still the chosen account, under its new name.
    partners::PartnerList& creditors = partners.KreditorenVerwaltung();
    const auto row = std::find_if(creditors.Rows.begin(), creditors.Rows.end(),
                                  [&](const books::PartnerRecord& r) { return r.Nr == stapel().cbSoll.current()->Konto_Nr; });
    ASSERT_NE(row, creditors.Rows.end());
    books::PartnerRecord renamed = *row;
    renamed.Name = QStringLiteral("Baumschule Kern & Söhne");
    ASSERT_TRUE(creditors.postRow(static_cast<int>(row - creditors.Rows.begin()), renamed));
    EXPECT_EQ(soll->currentText(), QString::number(renamed.Nr) + QStringLiteral(" Baumschule Kern & Söhne"));
    ASSERT_NE(stapel().cbSoll.current(), nullptr);
    EXPECT_EQ(stapel().cbSoll.current()->Konto_Name, QStringLiteral("Baumschule Kern & Söhne"));
    EXPECT_EQ(stapel().Engine().AktKontoObj_Soll, stapel().cbSoll.current());

    window.reset();
    stapel().closeWindow();
    stapel().Init();
    open();
    type("cbSoll", QString::number(renamed.Nr));
    EXPECT_EQ(field<QComboBox>("cbSoll")->currentText(), QString::number(renamed.Nr) + QStringLiteral(" Baumschule Kern & Söhne"));
}

// An account added to the chart while the batch window is open (the chart editor reads the
// account's class list again after each change) is offered at once.
TEST_F(BatchWindowFollowsTheBooks, AnAccountAddedToTheChartIsOfferedAtOnce)
{
    open();
    prompts().clearMessages();
    type("cbSoll", QStringLiteral("4410"));
    EXPECT_EQ(prompts().messages(), QStringList{posting::kKontoUnbekanntText.arg(QStringLiteral("4410"))});
    addKonto(4410, QStringLiteral("Fremdarbeiten"), 3);
    ASSERT_TRUE(session().ContoLoader().LoadInAufwandList());
    prompts().clearMessages();
    type("cbSoll", QStringLiteral("4410"));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(field<QComboBox>("cbSoll")->currentText(), QStringLiteral("4410 Fremdarbeiten"));
}

// "Versteuerungs-Methode" switched from the saldo to the effective method while the batch window
// is open with the revenue account chosen: the row is checked by the method in force when it is
// saved, so U26 on an account of figure 303 (8.1 %) is refused at "Speichern", as "Stapel buchen"
// would refuse it.
TEST(BatchWindowAfterTheMethodChanged, ARowIsCheckedByTheMethodInForce)
{
    testsupport::CreationFixture fixture;
    ASSERT_EQ(fixture.create(QStringLiteral("Architektur"),
                             [](app::TNewBH& dialog) {
                                 testsupport::fillValidInputs(dialog);
                                 dialog.cxRadioGroup2 = app::VersteuerungsMethode::SaldoPauschal;
                                 dialog.cxButton3Click();
                             }),
              app::BookkeepingCreation::Outcome::Created);
    app::Session& session = *fixture.session;
    journal::TBookingStapel& stapel = session.BookingStapel();
    stapel.Init();
    journal::BookingStapelWindow window(stapel, session.Form1().Layouts(), session.Form1().cxLocalizer1);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto type = [&window](const char* name, const QString& text) {
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        widget->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        QTest::keyClicks(widget, text);
        QTest::keyClick(widget, Qt::Key_Tab);
    };
    type("cxDateEdit1", QStringLiteral("10.03.2025"));
    type("cbSoll", QStringLiteral("1020"));
    type("cbHaben", QStringLiteral("3400"));
    type("eBasisBetrag", QStringLiteral("102.60"));
    fixture.prompts.clearMessages();

    app::TBH_Einstellungen settings(session);
    settings.FormShow();
    settings.rgMethode = 0;
    ASSERT_TRUE(settings.bSaveAllClick()) << fixture.prompts.lastMessage().toStdString();
    ASSERT_FALSE(session.State().UStFrei);
    auto* code = window.findChild<QComboBox*>(QStringLiteral("cbMwSt"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isVisible());

    type("cbMwSt", QStringLiteral("U26"));
    window.findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
    const QString refusal = posting::kCodeZifferText.arg(QStringLiteral("U26"), QStringLiteral("2.6"), QStringLiteral("303"),
                                                         QStringLiteral("8.1"), QStringLiteral("3400 Dienstleistungserlöse"));
    ASSERT_FALSE(fixture.prompts.messages().isEmpty());
    EXPECT_TRUE(fixture.prompts.lastMessage().startsWith(refusal)) << fixture.prompts.lastMessage().toStdString();
    EXPECT_TRUE(session.DataModule1().PendingBookings().readOwn().empty());
}

}  // namespace
