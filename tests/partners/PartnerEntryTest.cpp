// The entry dialogs "Erfassung Debitor" and "Erfassung Kreditor".

#include "PartnersFixture.h"

#include "books/generators/Generators.h"
#include "books/partners/BankChecks.h"
#include "partners/PartnerEntryCurrencies.h"

#include <gtest/gtest.h>

namespace {

using partners::PartnerEntry;

// Drives the debtor and creditor entry dialogs through the template bookkeeping: each test shows a
// dialog, sets its fields directly, calls a save handler or Speichern, and reads the tables back
// through text and rows. The scripted prompts record every message and answer the questions a test
// expects. This lets a test check both the refusal text and that no row was written. TearDown runs
// partnerViolations after each test, so every case must leave the partner accounts consistent with
// the base currency, including refused and failed saves.
class PartnerEntryTest : public partnertests::PartnersBookkeeping, public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(partnerViolations(), QStringList()); }
};

TEST_F(PartnerEntryTest, ShowingSetsDefaultsListsEachTermOnceAndProposesNumbers)
{
    // A single payment term, so the combo box must hold exactly one entry even after two shows; a
    // list that grew on each show would hold '30 Tage' twice.
    execute(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung, N_Tage) values (1, '30 Tage', 30)"));
    PartnerEntry& entry = debi();
    // A stale name, to prove that showing clears the field rather than keeping the previous input.
    entry.eName = QStringLiteral("alt");
    entry.FormShow();
    entry.FormShow();
    EXPECT_EQ(entry.cxComboBox1, QStringList{QStringLiteral("30 Tage")});
    EXPECT_TRUE(entry.eName.isEmpty());
    EXPECT_EQ(entry.eNettoTage, 30);
    EXPECT_EQ(entry.cbWaehrung, QStringLiteral("CHF"));
    // With the default settings the currency stays CHF and cannot be edited.
    EXPECT_FALSE(entry.cbWaehrungEditable);
    ASSERT_TRUE(entry.ePartner_Nr);
    const int first = *entry.ePartner_Nr;
    // Each show moves the proposal on: showing again without saving yields the first number plus
    // one.
    entry.FormShow();
    EXPECT_EQ(entry.ePartner_Nr, first + 1);
}

TEST_F(PartnerEntryTest, ATakenNumberIsNeverProposed)
{
    // Partner 30000 and a plain account 30001 are taken and the creditor generator stands at
    // 30000, so the proposal must skip both and land above 30001.
    addPartner(books::AccountKind::Creditor, 30000, QStringLiteral("Hoch"), QStringLiteral("CHF"));
    addKonto(30001, QStringLiteral("Belegt"), 1);
    books::setGenerator(connection(), books::Generator::KreditorKmuNr, 30000);
    kredi().FormShow();
    ASSERT_TRUE(kredi().ePartner_Nr);
    EXPECT_GT(*kredi().ePartner_Nr, 30001);
    // A chart without proposals proposes nothing.
    session().State().Kontenplan_ID = books::chartTypeFromDatabase(7);
    kredi().FormShow();
    EXPECT_FALSE(kredi().ePartner_Nr);
    // Removes the extra account again before TearDown checks the partner accounts.
    execute(QStringLiteral("delete from Konto where Konto_Nr = 30001"));
}

TEST_F(PartnerEntryTest, TheTermIsChosenByItsRowNotByANamePrefix)
{
    execute(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung, N_Tage, S_Tage, S_Prozent, A_Prozent) "
                           "values (1, '30 Tage lang', 45, 10, 2, 1)"));
    execute(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung, N_Tage, S_Tage, S_Prozent, A_Prozent) "
                           "values (2, '30 Tage', 30, 0, 0, 0)"));
    execute(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung, N_Tage, S_Tage, S_Prozent, A_Prozent) "
                           "values (3, '30 Tage', 60, 5, 3, 2)"));
    PartnerEntry& entry = debi();
    entry.FormShow();
    // Index 1 is the second row ('30 Tage', Z_Nr 2): its 30 days must be taken, not the 45 of '30
    // Tage lang', whose name merely starts with the same text.
    entry.cxComboBox1ItemIndex = 1;
    entry.cxComboBox1PropertiesEditValueChanged();
    EXPECT_EQ(entry.eNettoTage, 30);
    EXPECT_EQ(entry.eAusbuchenProzent, 0.0);
    // Index 2 has the same name as index 1; getting 60, 5, 3 and 2 proves the lookup goes by
    // position, since a lookup by name would return Z_Nr 2 again.
    entry.cxComboBox1ItemIndex = 2;
    entry.cxComboBox1PropertiesEditValueChanged();
    EXPECT_EQ(entry.eNettoTage, 60);
    EXPECT_EQ(entry.eSkontoTage, 5);
    EXPECT_EQ(entry.eSkontoProzent, 3.0);
    EXPECT_EQ(entry.eAusbuchenProzent, 2.0);
    kredi().FormShow();
    kredi().cxComboBox1ItemIndex = 2;
    kredi().cxComboBox1PropertiesEditValueChanged();
    // On the creditor side the write-off percentage stays empty even for a term with A_Prozent 2.
    EXPECT_FALSE(kredi().eAusbuchenProzent);
}

TEST_F(PartnerEntryTest, SavedColumnsOfBothSides)
{
    // Foreign currencies on, and an EUR rate, so EUR is a currency the save accepts.
    session().State().KPandFW = true;
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 0.94)"));
    PartnerEntry& entry = debi();
    fill(entry, 10500, QStringLiteral("Muster AG"));
    entry.cbWaehrung = QStringLiteral("EUR");
    // Entered in lower case with blanks; the read-back below expects it upper-cased and without
    // blanks.
    entry.eIBAN = QStringLiteral("ch93 0076 2011 6238 5295 7");
    // Read back as '01 - 162 - 8', with blanks around each dash.
    entry.ePostkonto = QStringLiteral("01-162-8");
    ASSERT_TRUE(debi().cxButton1Click());
    EXPECT_EQ(prompts().messages(), QStringList());
    const QString sel = QStringLiteral("select %1 from Debitoren where Debitor_Nr = :Nr");
    // On the debtor side the salutation is Anrede, a blank, the name and a comma; the creditor's
    // salutation below has no comma.
    EXPECT_EQ(text(sel.arg("Anrede"), 10500), QStringLiteral("Sehr geehrter Herr Muster AG,"));
    // VName joins first name and name with a blank, so with no first name it starts with that
    // blank.
    EXPECT_EQ(text(sel.arg("VName"), 10500), QStringLiteral(" Muster AG"));
    EXPECT_EQ(text(sel.arg("IBAN"), 10500), QStringLiteral("CH9300762011623852957"));
    EXPECT_EQ(text(sel.arg("PostKonto"), 10500), QStringLiteral("01 - 162 - 8"));
    // A_Prozent stays NULL rather than zero; coalesce turns the NULL into readable text.
    EXPECT_EQ(text(sel.arg("coalesce(cast(A_Prozent as varchar(20)), 'NULL')"), 10500), QStringLiteral("NULL"));
    // MahnenNach is stored as 30 although the test never sets it.
    EXPECT_EQ(text(sel.arg("MahnenNach"), 10500), QStringLiteral("30"));
    // The partner's personal account in Konto carries the currency chosen in the dialog.
    EXPECT_EQ(text(QStringLiteral("select Fremdwaehrung from Konto where Konto_Nr = :Nr"), 10500), QStringLiteral("EUR"));
    // StatusVerbuchen and StatusMahnen must be stored with the same byte length.
    EXPECT_EQ(text(sel.arg("octet_length(StatusVerbuchen)"), 10500), text(sel.arg("octet_length(StatusMahnen)"), 10500));
    // Reset for the next partner, with the next proposal.
    EXPECT_TRUE(entry.eName.isEmpty());
    EXPECT_EQ(entry.cbWaehrung, QStringLiteral("CHF"));
    EXPECT_TRUE(entry.ePartner_Nr.has_value());

    fill(kredi(), 20500, QStringLiteral("Lieferant GmbH"));
    kredi().eKonto = QStringLiteral("12345678901234");   // the creditor has no bank account number
    // The creditor dialog's save handler is cxButton3Click, not cxButton1Click.
    ASSERT_TRUE(kredi().cxButton3Click());
    EXPECT_EQ(text(QStringLiteral("select Anrede from Kreditoren where Kreditor_Nr = :Nr"), 20500),
              QStringLiteral("Sehr geehrter Herr Lieferant GmbH"));
    EXPECT_EQ(text(QStringLiteral("select BankKonto_Nr from Kreditoren where Kreditor_Nr = :Nr"), 20500), QString());
    EXPECT_EQ(text(QStringLiteral("select Fremdwaehrung from Konto where Konto_Nr = :Nr"), 20500), QStringLiteral("e"));
}

TEST_F(PartnerEntryTest, RefusalsComeInOrderAndWriteNothing)
{
    // An existing debtor, an existing creditor and a plain account give the number checks
    // something to collide with.
    addPartner(books::AccountKind::Debtor, 10700, QStringLiteral("Da"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Creditor, 20700, QStringLiteral("Dort"), QStringLiteral("CHF"));
    addKonto(1020, QStringLiteral("Bank"), 1);
    // The debtor side's duplicate text, expected only when the number already belongs to a debtor.
    const QString duplicate = partners::debtorSide().duplicateText;
    struct Case {
        const char* name;
        std::function<void(PartnerEntry&)> change;
        QString message;
    };
    // Each case changes one field of a complete entry for 10800 and names the message its refusal
    // must show. Number 0, a plain account's number and the other side's number all get
    // kKontoVergebenText; only an existing debtor's number gets the duplicate text.
    const std::vector<Case> cases{
        {"no name", [](PartnerEntry& e) { e.eName.clear(); }, partners::kErgaenzenText},
        {"no net days", [](PartnerEntry& e) { e.eNettoTage.reset(); }, partners::kErgaenzenText},
        {"no number", [](PartnerEntry& e) { e.ePartner_Nr.reset(); }, partners::kErgaenzenText},
        {"account 11", [](PartnerEntry& e) { e.eKonto = QStringLiteral("12345678901"); }, partners::kKontonummerText},
        {"BIC 7", [](PartnerEntry& e) { e.eBIC = QStringLiteral("UBSWCHZ"); }, partners::kBicText},
        {"BIC 9", [](PartnerEntry& e) { e.eBIC = QStringLiteral("UBSWCHZH8"); }, partners::kBicText},
        {"IBAN 35", [](PartnerEntry& e) { e.eIBAN = QString(35, QLatin1Char('1')); }, partners::kIbanLengthText},
        {"IBAN digits", [](PartnerEntry& e) { e.eIBAN = QStringLiteral("CH9400762011623852957"); }, books::kIbanCheckText},
        {"postal form", [](PartnerEntry& e) { e.ePostkonto = QStringLiteral("1-2-3"); }, books::kPostkontoFormText},
        {"postal digit", [](PartnerEntry& e) { e.ePostkonto = QStringLiteral("01-162-9"); }, books::kPostkontoCheckText},
        {"zero", [](PartnerEntry& e) { e.ePartner_Nr = 0; }, partners::kKontoVergebenText},
        {"duplicate", [](PartnerEntry& e) { e.ePartner_Nr = 10700; }, duplicate},
        {"chart", [](PartnerEntry& e) { e.ePartner_Nr = 1020; }, partners::kKontoVergebenText},
        {"other side", [](PartnerEntry& e) { e.ePartner_Nr = 20700; }, partners::kKontoVergebenText},
    };
    // Counted once: no refused case may add a debtor.
    const int before = rows("Debitoren");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fill shows the dialog anew, so each case starts from the defaults plus a complete
        // partner, without the previous case's change.
        fill(debi(), 10800, QStringLiteral("Neu"));
        c.change(debi());
        // Cleared so that lastMessage is this save's refusal, not one left over from an earlier
        // case.
        prompts().clearMessages();
        EXPECT_FALSE(debi().cxButton1Click());
        EXPECT_EQ(prompts().lastMessage(), c.message);
        EXPECT_EQ(rows("Debitoren"), before);
    }
    // Lengths that pass: BIC 8 and 11, an IBAN with blanks, an account of 10.
    fill(debi(), 10800, QStringLiteral("Neu"));
    debi().eBIC = QStringLiteral("UBSWCHZH80A");
    debi().eKonto = QStringLiteral("1234567890");
    prompts().clearMessages();
    EXPECT_TRUE(debi().cxButton1Click());
    // Removes the plain account added for the chart case.
    execute(QStringLiteral("delete from Konto where Konto_Nr = 1020"));
}

// The credit-transfer file needs a creditor's BIC unless a Swiss or Liechtenstein IBAN in francs
// or euros is enough: saving without it asks, and "Nein" keeps the dialog's entries unsaved.
TEST_F(PartnerEntryTest, ACreditorWithoutTheBicTheFileNeedsIsSavedOnlyWhenConfirmed)
{
    session().State().KPandFW = true;
    // The two rates make EUR and USD known currencies; the USD rate is entered as CHF to USD.
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 0.94)"));
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('CHF', 'USD', 1.25)"));
    struct Case {
        const char* name;
        bool creditor;
        QString iban, currency, bic;
        bool asks;
    };
    // A case asks only for a creditor with a foreign IBAN, or a Swiss IBAN in dollars, and no BIC.
    // A given BIC, a missing IBAN or a debtor never asks.
    const Case cases[] = {
        {"Swiss IBAN in francs", true, QStringLiteral("CH93 0076 2011 6238 5295 7"), QStringLiteral("CHF"), {}, false},
        {"Liechtenstein IBAN in euros", true, QStringLiteral("LI21 0881 0000 2324 013A A"), QStringLiteral("EUR"), {}, false},
        {"German IBAN", true, QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("EUR"), {}, true},
        {"Swiss IBAN in dollars", true, QStringLiteral("CH93 0076 2011 6238 5295 7"), QStringLiteral("USD"), {}, true},
        {"German IBAN with BIC", true, QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("EUR"),
         QStringLiteral("COBADEFFXXX"), false},
        {"no IBAN", true, {}, QStringLiteral("EUR"), {}, false},
        {"a debtor", false, QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("EUR"), {}, false},
    };
    // Each case saves a new number from 20901 on, the debtor case included.
    int nr = 20900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both dialogs are used through their PartnerEntry base, so one loop covers either side.
        PartnerEntry& entry = c.creditor ? static_cast<PartnerEntry&>(kredi()) : static_cast<PartnerEntry&>(debi());
        const char* table = c.creditor ? "Kreditoren" : "Debitoren";
        const int before = rows(table);
        // Questions are counted from here, so each case checks only its own.
        const qsizetype asked = prompts().questionsAsked().size();
        fill(entry, ++nr, QStringLiteral("Lieferant"));
        entry.eIBAN = c.iban;
        entry.cbWaehrung = c.currency;
        entry.eBIC = c.bic;
        prompts().clearMessages();
        if (c.asks) {
            // The first answer is 'Nein': Speichern returns false, no row is added and the IBAN
            // field keeps its input.
            prompts().expectQuestion(false, partners::kOhneBicFrage);
            EXPECT_FALSE(entry.Speichern());
            EXPECT_EQ(rows(table), before);
            EXPECT_EQ(entry.eIBAN, c.iban);
            // Then 'Ja' for the save that follows, which asks again and writes the partner.
            prompts().expectQuestion(true, partners::kOhneBicFrage);
        }
        EXPECT_TRUE(entry.Speichern());
        EXPECT_EQ(rows(table), before + 1);
        EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('|').toStdString();
        // A case that asks sees two questions, one per Speichern call; any other case sees none.
        EXPECT_EQ(prompts().questionsAsked().size() - asked, c.asks ? 2 : 0);
    }
}

// With foreign currencies kept, a partner is kept in the base or the second currency or one of the
// rate table, whose rate books its amounts; any other is refused, naming it, and nothing is written.
TEST_F(PartnerEntryTest, TheCurrencyIsOneTheBookkeepingKnows)
{
    session().State().KPandFW = true;
    // USD as the second currency and EUR in the rate table: with the base CHF these are the codes
    // the save accepts.
    session().State().AktZweitWaehrung = QStringLiteral("USD");
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 0.94)"));
    struct Case {
        const char* currency;
        bool saved;
    };
    // GBP and XEU are neither the base nor the second currency, and neither is in the rate table,
    // so both are refused.
    const Case cases[] = {{"CHF", true}, {"EUR", true}, {"USD", true}, {"GBP", false}, {"XEU", false}};
    int nr = 10950;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        const int before = rows("Debitoren");
        fill(debi(), ++nr, QStringLiteral("Neu"));
        debi().cbWaehrung = QString::fromLatin1(c.currency);
        prompts().clearMessages();
        EXPECT_EQ(debi().cxButton1Click(), c.saved);
        // A refusal adds no row; a successful save adds exactly one.
        EXPECT_EQ(rows("Debitoren"), before + (c.saved ? 1 : 0));
        if (!c.saved) {
            EXPECT_EQ(prompts().lastMessage(), partners::kWaehrungUnbekanntText.arg(QString::fromLatin1(c.currency)));
        }
    }
}

TEST_F(PartnerEntryTest, ADatabaseErrorAfterThePartnerRowWritesNothing)
{
    // An opening account's row without a partner takes the number only once the check passed:
    // a trigger stands in for any failure of the account insert.
    execute(QStringLiteral("create exception no_account 'kein Konto'"));
    // The trigger fails only for the account of 10900, so the save passes every check and fails
    // inside the database.
    execute(QStringLiteral("create trigger no_account for Konto before insert as begin "
                           "if (new.Konto_Nr = 10900) then exception no_account; end"));
    fill(debi(), 10900, QStringLiteral("Fehler"));
    EXPECT_FALSE(debi().cxButton1Click());
    EXPECT_TRUE(prompts().lastMessage().startsWith(QStringLiteral("Fehler bei DB-Zugriff!")));
    EXPECT_EQ(text(QStringLiteral("select Name from Debitoren where Debitor_Nr = :Nr"), 10900), QStringLiteral("<none>"));
    // The dialog keeps its entries after the failure.
    EXPECT_EQ(debi().eName, QStringLiteral("Fehler"));
}

}  // namespace
