/*
 * Drives the settings dialog TBH_Einstellungen against a freshly created bookkeeping and checks
 * what its pages store in the Buchhaltung row, the bookkeeping state, the ZahlBank and ESR tables,
 * and what the reopened dialog shows. SetUp creates the bookkeeping, adds four accounts of its
 * own, reloads the account collection and opens the dialog. The helpers choose list entries by
 * account number and fill the bank and ESR pages with inputs that pass every check. Tests call the
 * handlers in the order a user triggers them (FormShow, edits, a save or cancel handler,
 * FormClose, FormShow again), and fixture.prompts collects every message the dialog shows.
 */
#include "app/Session.h"
#include "app/create/BookkeepingCreation.h"
#include "books/collection/ContoCollectionLoader.h"
#include "support/CreationFixture.h"
#include "books/datamodule/TDataModule1.h"
#include "app/settings/TBH_Einstellungen.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::BankDataPage;
using app::EsrPage;
using app::TBH_Einstellungen;
using platform::Money;

// Accounts of their own, so the lists hold known entries whatever the template's chart holds.
constexpr int kBank = 1097;
// Checks that an account number with more than four digits is kept as chosen.
constexpr int kBankFiveDigits = 10977;
constexpr int kDebitoren = 1198;
constexpr int kKreditoren = 2097;

// The members below are initialised in declaration order from fixture, which must therefore stay
// declared first.
class SettingsDialog : public ::testing::Test {
protected:
    // ASSERT_* in SetUp ends the test before its body runs when creation fails.
    void SetUp() override
    {
        ASSERT_EQ(fixture.create(QStringLiteral("Einstellungen")), app::BookkeepingCreation::Outcome::Created);
        addAccount(kBank, QStringLiteral("Testbank"), 124);
        addAccount(kBankFiveDigits, QStringLiteral("Testbank Euro"), 124);
        addAccount(kDebitoren, QStringLiteral("Testdebitoren"), 122);
        addAccount(kKreditoren, QStringLiteral("Testkreditoren"), 241);
        // The accounts are loaded after they are inserted, so the dialog's lists contain them;
        // FormShow comes last, after the messages of creation are cleared, so later checks see
        // only the dialog's own messages.
        ASSERT_TRUE(session.ContoLoader().LoadInCS());
        fixture.prompts.clearMessages();
        dialog.FormShow();
    }

    // The class column is the thousands digit of the number: 1097 gives 1, 2097 gives 2, while
    // 10977 gives 10977 / 1000 = 10, and 10 % 10 = 0.
    void addAccount(int number, const QString& name, int kategorie)
    {
        platform::db::Statement insert(db, QStringLiteral(
            "insert into Konto (Konto_Nr, Name, Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, "
            "StructAB_Name, Kategorie) values (:Nr, :Name, :Klasse, 'Test', 9, 'Test', 99, 'Test', :Kategorie)"));
        insert.setInt(QStringLiteral("Nr"), number)
            .setString(QStringLiteral("Name"), name)
            .setInt(QStringLiteral("Klasse"), number / 1000 % 10)
            .setInt(QStringLiteral("Kategorie"), kategorie)
            .execute();
    }

    // Linear search by account number; -1 when the account is not listed, which setItemIndex takes
    // as no entry chosen.
    static int indexOf(const app::AccountList& list, int number)
    {
        for (int i = 0; i < list.count(); ++i) {
            if (list.item(i).object.Konto_Nr == number)
                return i;
        }
        return -1;
    }

    // Reads the row from the database on every call, so it shows what was stored, not what the
    // dialog holds; it dereferences without a check, so a missing row is not reported by a plain
    // failure.
    books::BuchhaltungRow row() { return *session.DataModule1().readBuchhaltung(); }

    std::int64_t count(const QString& sql) { return testsupport::scalar(db, sql); }

    // The fatal assertion catches an account missing from the list; it ends only this helper, and
    // the calling test goes on.
    void chooseBankAccount(int number)
    {
        dialog.Bankdaten.cbKontoBankDatas.setItemIndex(indexOf(dialog.Bankdaten.cbKontoBankDatas, number));
        ASSERT_GE(dialog.Bankdaten.cbKontoBankDatas.ItemIndex(), 0);
    }

    // Swiss francs with a Swiss IBAN and a BIC: a complete set that passes every check, so each
    // refusal case spoils exactly one field of it.
    void fillBankData(const QString& bank)
    {
        BankDataPage& page = dialog.Bankdaten;
        page.eBank = bank;
        page.cbWaehrung = QStringLiteral("CHF");
        page.eKonto_Nr = QStringLiteral("1234567890");
        page.ePostkonto = QStringLiteral("80 - 12345 - 6");
        page.eIBAN = QStringLiteral("CH9300762011623852957");
        page.eBIC = QStringLiteral("POFICHBEXXX");
    }

    // The code's change handler runs first, as in the dialog, and the profile fields are set after
    // it. The reference-number position 7 with 10 characters and the counter account 1097 are what
    // the ESR cases read back.
    void fillEsrProfile(const QString& code)
    {
        EsrPage& page = dialog.Esr;
        page.cbCode = code;
        page.cbCodePropertiesEditValueChanged();
        page.cbRecordType = 1;
        page.eTeilnehmer_Nr = QStringLiteral("01-12345-6");
        page.rgRecordsSeparation = 1;
        page.ePositionDeNr = QStringLiteral("1");
        page.eZeichenDeNr = QStringLiteral("6");
        page.ePositionReNr = QStringLiteral("7");
        page.eZeichenReNr = QStringLiteral("10");
        page.cbGegenkonto.setItemIndex(indexOf(page.cbGegenkonto, kBank));
    }

    testsupport::CreationFixture fixture;
    app::Session& session = *fixture.session;
    books::BookkeepingState& state = session.State();
    platform::db::Connection& db = session.UniDBConnection1();
    TBH_Einstellungen dialog{session};
};

// Each page: change it as the user does, store it, open the dialog again; the stored value, the
// state and the reopened dialog agree.
TEST_F(SettingsDialog, EveryPageRoundTrips)
{
    // edit works on the open dialog; verify gets the dialog after it is reopened, the stored row
    // and the state.
    struct Case {
        const char* page;
        std::function<void(TBH_Einstellungen&)> edit;
        std::function<void(const TBH_Einstellungen&, const books::BuchhaltungRow&, const books::BookkeepingState&)> verify;
    };
    // The cases run in order on one bookkeeping, so each sees what the earlier ones stored;
    // "Mahnkosten auf 0" clears the 20 set by the case before it.
    const Case cases[] = {
        {"Mandant",
         [](TBH_Einstellungen& d) {
             // The firm reaches the row at once, but the state keeps the name of creation until
             // the bookkeeping is opened again.
             d.eFirma = QStringLiteral("Neu AG");
             d.eOrt = QStringLiteral("Bern");
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(r.Firma, "Neu AG");
             EXPECT_EQ(r.Ort, "Bern");
             EXPECT_EQ(d.eFirma, "Neu AG");
             EXPECT_EQ(s.BH_Firma, "Muster AG");  // reaches the state at the next opening
         }},
        {"Mahnkosten",
         [](TBH_Einstellungen& d) {
             d.ceMahnkosten[1].setValue(Money::fromWhole(20));
             d.eMahnTage2 = QStringLiteral("30");
             // A comma decimal is accepted: "5,5" is stored as 5.5 and shown again as "5.5".
             d.eVerzugszins = QStringLiteral("5,5");
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             // Reminder cost index 1 feeds MahnungsText[1] in the state, and the second-reminder
             // days feed Glob2Mahntage.
             EXPECT_EQ(r.Mahnkosten[1], Money::fromWhole(20));
             EXPECT_EQ(r.MahnTage2, 30);
             EXPECT_EQ(r.Verzugszins, 5.5);
             EXPECT_EQ(s.MahnungsText[1].Mahnkosten, Money::fromWhole(20));
             EXPECT_EQ(s.Glob2Mahntage, 30);
             EXPECT_EQ(s.GlobVerzugsZins, 5.5);
             EXPECT_EQ(d.ceMahnkosten[1].Value(), Money::fromWhole(20));
             EXPECT_EQ(d.eMahnTage2, "30");
             EXPECT_EQ(d.eVerzugszins, "5.5");
         }},
        {"Mahnkosten auf 0",
         [](TBH_Einstellungen& d) {
             d.ceMahnkosten[1].setValue(Money());
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen&, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_TRUE(r.Mahnkosten[1].isZero());
             EXPECT_TRUE(s.MahnungsText[1].Mahnkosten.isZero());  // at once, not at the next opening
         }},
        {"Kontos Automatische Buchungen",
         [](TBH_Einstellungen& d) {
             // Choosing a creditor and a debtor account stores both number and name in the row and
             // in the state.
             d.Konten.cbKreditorenKonto.setItemIndex(indexOf(d.Konten.cbKreditorenKonto, kKreditoren));
             d.Konten.cbDebitorenKonto.setItemIndex(indexOf(d.Konten.cbDebitorenKonto, kDebitoren));
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(r.KreditorKonto_Nr, kKreditoren);
             EXPECT_EQ(r.KreditorKonto, "Testkreditoren");
             EXPECT_EQ(r.DebitorKonto_Nr, kDebitoren);
             EXPECT_EQ(s.KreditorKonto_Nr, kKreditoren);
             EXPECT_EQ(s.DebitorKonto, "Testdebitoren");
             EXPECT_EQ(d.Konten.cbKreditorenKonto.current()->Konto_Nr, kKreditoren);
         }},
        {"Bilanz",
         [](TBH_Einstellungen& d) {
             // The balance-sheet level of the radio group is stored in column A and in the state's
             // A.
             d.rgBilanzEbenen = 1;
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(r.A, 1);
             EXPECT_EQ(s.A, 1);
             EXPECT_EQ(d.rgBilanzEbenen, 1);
         }},
        {"Sonstige",
         [](TBH_Einstellungen& d) {
             // Unchecked boxes are stored as 0 and checked ones as 1; cLetters maps to Big and
             // cDlgLetters to BigDlg.
             d.cAutoBelegNr = false;
             d.cEnter = false;
             d.cLetters = true;
             d.cDlgLetters = true;
             EXPECT_TRUE(d.bSaveAllClick());
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(r.AutoBelegNr, 0);
             EXPECT_EQ(r.Enter, 0);
             EXPECT_EQ(r.Big, 1);
             EXPECT_EQ(r.BigDlg, 1);
             EXPECT_FALSE(s.AutoBelegNr);
             EXPECT_FALSE(s.TabEnter);
             EXPECT_TRUE(s.Big && s.BigDlg);
             EXPECT_FALSE(d.cAutoBelegNr || d.cEnter);
             EXPECT_TRUE(d.cLetters && d.cDlgLetters);
         }},
        {"Brief-/Mailtexte",
         [](TBH_Einstellungen& d) {
             // Entry 3 of the text group is MahnungsText[2]. cxButton1Click puts the text into the
             // state only, and cancelling the dialog does not take it back, while the row keeps
             // its old text; the reopened page starts on entry 0, the invoice text.
             d.Texte.rgTexte = 3;
             d.Texte.rgTextePropertiesChange();
             d.Texte.cxMemo1 = QStringLiteral("Dritte Mahnung: Betreibung folgt.");
             d.Texte.cxButton1Click();
             d.bAbbrechenClick();
         },
         [](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(s.MahnungsText[2].Text, "Dritte Mahnung: Betreibung folgt.");
             EXPECT_NE(r.Mahnstufe[2], QStringLiteral("Dritte Mahnung: Betreibung folgt."));  // at closing
             EXPECT_EQ(d.Texte.rgTexte, 0);
             EXPECT_EQ(d.Texte.cxMemo1, s.RechnungsText);
         }},
        {"Bankdaten ",
         [this](TBH_Einstellungen& d) {
             // The bank page saves through its own button, so its row survives the dialog's
             // cancel. After reopening, no account is chosen and the fields are empty until the
             // account is chosen again, which loads the stored data.
             chooseBankAccount(kBankFiveDigits);
             fillBankData(QStringLiteral("Postfinance"));
             EXPECT_TRUE(d.Bankdaten.cxButton2Click());
             d.bAbbrechenClick();
         },
         [this](const TBH_Einstellungen& d, const books::BuchhaltungRow&, const books::BookkeepingState&) {
             EXPECT_EQ(d.Bankdaten.cbKontoBankDatas.ItemIndex(), -1);
             EXPECT_TRUE(d.Bankdaten.eBank.isEmpty());
             chooseBankAccount(kBankFiveDigits);
             EXPECT_EQ(d.Bankdaten.eBank, "Postfinance");
             EXPECT_EQ(d.Bankdaten.cbWaehrung, "CHF");
             EXPECT_EQ(d.Bankdaten.eKonto_Nr, "1234567890");
             EXPECT_EQ(d.Bankdaten.ePostkonto, "80 - 12345 - 6");
             EXPECT_EQ(d.Bankdaten.eIBAN, "CH9300762011623852957");
             EXPECT_EQ(d.Bankdaten.eBIC, "POFICHBEXXX");
         }},
        {"ESR",
         [this](TBH_Einstellungen& d) {
             // The ESR profile is saved by its own button; cancelling the dialog keeps both the
             // profile and the bookkeeping's ESR code, and the page reopens on that code with its
             // fields.
             fillEsrProfile(QStringLiteral("POST"));
             EXPECT_TRUE(d.Esr.bSaveESRClick());
             d.bAbbrechenClick();
         },
         [this](const TBH_Einstellungen& d, const books::BuchhaltungRow& r, const books::BookkeepingState& s) {
             EXPECT_EQ(r.ESR_Code, QStringLiteral("POST"));
             EXPECT_EQ(s.ESR_Code, "POST");
             ASSERT_TRUE(s.ESRObject);
             EXPECT_EQ(s.ESRObject->ZeichenRe, 10);
             EXPECT_EQ(s.ESRObject->Gegenkonto, QStringLiteral("1097 Testbank"));
             EXPECT_TRUE(d.Esr.cbCodeItems.contains("POST"));
             EXPECT_EQ(d.Esr.cbCode, "POST");  // the page opens on the saved profile
             EXPECT_EQ(d.Esr.cbRecordType, 1);
             EXPECT_EQ(d.Esr.eTeilnehmer_Nr, "01-12345-6");
             EXPECT_EQ(d.Esr.rgRecordsSeparation, 1);
             EXPECT_EQ(d.Esr.ePositionReNr, "7");
             EXPECT_EQ(d.Esr.eZeichenReNr, "10");
             EXPECT_EQ(d.Esr.cbGegenkonto.current()->Konto_Nr, kBank);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // FormClose then FormShow stands for closing and reopening the dialog, so verify sees
        // values reloaded from storage rather than the inputs just typed.
        dialog.FormShow();
        c.edit(dialog);
        dialog.FormClose();
        dialog.FormShow();
        c.verify(dialog, row(), state);
    }
    // No case may cause any message, neither a refusal nor a warning.
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
}

// The account of bank data is the chosen entry's own number, also when it has five digits; a
// second save of the same account updates its row.
TEST_F(SettingsDialog, BankDataLandsUnderTheChosenAccount)
{
    // The change handler runs with no account chosen; the save that follows is refused with
    // NoAccountMessage and writes no row.
    dialog.Bankdaten.cbKontoBankDatasPropertiesEditValueChanged();
    fillBankData(QStringLiteral("Ohne Konto"));
    EXPECT_FALSE(dialog.Bankdaten.cxButton2Click());
    EXPECT_EQ(fixture.prompts.lastMessage(), BankDataPage::NoAccountMessage);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBank")), 0);

    chooseBankAccount(kBankFiveDigits);
    fillBankData(QStringLiteral("Euro-Bank"));
    ASSERT_TRUE(dialog.Bankdaten.cxButton2Click());
    // Choosing an account with no bank data clears the fields, so nothing of the other account's
    // data carries over.
    chooseBankAccount(kBank);
    EXPECT_TRUE(dialog.Bankdaten.eBank.isEmpty());
    EXPECT_TRUE(dialog.Bankdaten.eBIC.isEmpty());
    fillBankData(QStringLiteral("Franken-Bank"));
    ASSERT_TRUE(dialog.Bankdaten.cxButton2Click());
    // A second save on the same account updates its row instead of adding one, which is why the
    // table holds two rows, not three.
    dialog.Bankdaten.eBank = QStringLiteral("Franken-Bank neu");
    ASSERT_TRUE(dialog.Bankdaten.cxButton2Click());

    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBank")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBank where Konto_Nr = 10977 and Bank = 'Euro-Bank'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBank where Konto_Nr = 1097 and Bank = 'Franken-Bank neu'")), 1);
    // Choosing the five-digit account again loads its own stored data.
    chooseBankAccount(kBankFiveDigits);
    EXPECT_EQ(dialog.Bankdaten.eBank, "Euro-Bank");
}

TEST_F(SettingsDialog, BankAndEsrInputsAreCheckedBeforeStoring)
{
    struct Case {
        const char* name;
        std::function<void(TBH_Einstellungen&)> spoil;
        std::function<bool(TBH_Einstellungen&)> save;
        QString message;
    };
    // Both save handlers return false on a refusal, so one case list can cover both pages.
    const auto saveBank = [](TBH_Einstellungen& d) { return d.Bankdaten.cxButton2Click(); };
    const auto saveEsr = [](TBH_Einstellungen& d) { return d.Esr.bSaveESRClick(); };
    // A missing-fields refusal names every missing field after "Es fehlt: ", joined by ", ", as in
    // "Bank, IBAN".
    const QString incomplete = BankDataPage::IncompleteMessage + QStringLiteral("\nEs fehlt: ");
    const Case cases[] = {
        {"no bank", [](TBH_Einstellungen& d) { d.Bankdaten.eBank.clear(); }, saveBank, incomplete + "Bank"},
        {"no currency", [](TBH_Einstellungen& d) { d.Bankdaten.cbWaehrung.clear(); }, saveBank, incomplete + "Währung"},
        {"no IBAN", [](TBH_Einstellungen& d) { d.Bankdaten.eIBAN = QStringLiteral(" "); }, saveBank, incomplete + "IBAN"},
        {"no bank, no IBAN",
         [](TBH_Einstellungen& d) {
             d.Bankdaten.eBank.clear();
             d.Bankdaten.eIBAN.clear();
         },
         saveBank, incomplete + "Bank, IBAN"},
        // A payment in dollars, or to a bank abroad, names the bank by its BIC.
        {"no BIC, francs abroad",
         [](TBH_Einstellungen& d) {
             // A foreign IBAN makes the BIC required even in francs, as does a payment currency of
             // USD.
             d.Bankdaten.eBIC.clear();
             d.Bankdaten.eIBAN = QStringLiteral("DE89 3704 0044 0532 0130 00");
         },
         saveBank, incomplete + "BIC"},
        {"no BIC, dollars",
         [](TBH_Einstellungen& d) {
             d.Bankdaten.eBIC.clear();
             d.Bankdaten.cbWaehrung = QStringLiteral("USD");
         },
         saveBank, incomplete + "BIC"},
        {"account number of 13", [](TBH_Einstellungen& d) { d.Bankdaten.eKonto_Nr = QStringLiteral("1234567890123"); },
         saveBank, BankDataPage::KontoNrMessage},
        {"IBAN of 35", [](TBH_Einstellungen& d) { d.Bankdaten.eIBAN = QString(35, '1'); }, saveBank, BankDataPage::IbanMessage},
        {"no record type", [](TBH_Einstellungen& d) { d.Esr.cbRecordType = -1; }, saveEsr, EsrPage::IncompleteMessage},
        {"no counter account", [](TBH_Einstellungen& d) { d.Esr.cbGegenkonto.setItemIndex(-1); }, saveEsr,
         EsrPage::IncompleteMessage},
        {"position no number", [](TBH_Einstellungen& d) { d.Esr.ePositionReNr = QStringLiteral("sieben"); }, saveEsr,
         QStringLiteral("Bitte geben Sie bei \"Position Rechnungs-Nr in Referenz-Nr\" eine ganze Zahl ein!")},
    };
    // Every case starts from complete bank and ESR inputs, so only the spoiled field differs, and
    // messages are cleared just before the save so the list holds exactly the one refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseBankAccount(kBank);
        fillBankData(QStringLiteral("Testbank"));
        fillEsrProfile(QStringLiteral("BANK"));
        c.spoil(dialog);
        fixture.prompts.clearMessages();
        EXPECT_FALSE(c.save(dialog));
        EXPECT_EQ(fixture.prompts.messages(), QStringList{c.message});
    }
    // No refused save may leave a row behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBank")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ESR")), 0);
}

// The bank page takes account numbers as people write them: the postal account number in any of
// its usual forms, stored in one, with its check digit; the bank account number by its digits, stored
// as typed; the IBAN without blanks, in capitals, with its check digits.
TEST_F(SettingsDialog, AccountNumbersAreReadAsTyped)
{
    using Input = QString BankDataPage::*;
    // input is a pointer to the page member the case types into, so one loop covers the postal
    // account, the bank account, the IBAN and the BIC.
    struct Case {
        const char* name;
        Input input;
        QString typed;
        QString stored;   // what the input shows after saving and when the account is chosen again
        QString refusal;  // or the message of a refused save
    };
    const QString postkonto = BankDataPage::PostkontoMessage;
    // The postal number is rewritten to "NN - digits - D" whatever its separators, with
    // 80-123456-3 accepted and 80-123456-7 refused by its check digit. A bank number counts digits
    // only, so "0235-1234.01A" has 10 and passes, 12 pass and 13 are refused. The IBAN loses its
    // blanks before its length is checked: the MT entry has 35 characters without them and is
    // refused.
    const Case cases[] = {
        {"postal with hyphens", &BankDataPage::ePostkonto, "80-123456-3", "80 - 123456 - 3", {}},
        {"postal digits alone", &BankDataPage::ePostkonto, "801234563", "80 - 123456 - 3", {}},
        {"postal short, blanks", &BankDataPage::ePostkonto, " 80 - 2 -2 ", "80 - 2 - 2", {}},
        {"postal in its form", &BankDataPage::ePostkonto, "30 - 38888 - 7", "30 - 38888 - 7", {}},
        {"postal none", &BankDataPage::ePostkonto, "", "", {}},
        {"postal seven in the middle", &BankDataPage::ePostkonto, "80-1234567-1", {}, postkonto},
        {"postal with a letter", &BankDataPage::ePostkonto, "8O-123456-7", {}, postkonto},
        {"postal with slashes", &BankDataPage::ePostkonto, "80/123456/7", {}, postkonto},
        {"postal too short", &BankDataPage::ePostkonto, "801", {}, postkonto},
        {"bank 10 digits, punctuated", &BankDataPage::eKonto_Nr, "1100-123.456", "1100-123.456", {}},
        {"bank with a letter", &BankDataPage::eKonto_Nr, "0235-1234.01A", "0235-1234.01A", {}},
        {"bank 11 digits, as a cantonal bank writes them", &BankDataPage::eKonto_Nr, "1100-1234.567", "1100-1234.567", {}},
        {"bank 12 digits", &BankDataPage::eKonto_Nr, "0235-123456.01", "0235-123456.01", {}},
        {"bank 13 digits", &BankDataPage::eKonto_Nr, "0235-1234567.01", {}, BankDataPage::KontoNrMessage},
        {"IBAN in groups", &BankDataPage::eIBAN, "ch93 0076 2011 6238 5295 7", "CH9300762011623852957", {}},
        // In francs to a Swiss IBAN the bank is found by the IBAN.
        {"no BIC, francs in Switzerland", &BankDataPage::eBIC, "", "", {}},
        {"IBAN check digits", &BankDataPage::eIBAN, "CH94 0076 2011 6238 5295 7", {}, books::kIbanCheckText},
        {"postal check digit", &BankDataPage::ePostkonto, "80-123456-7", {}, books::kPostkontoCheckText},
        {"IBAN of 35", &BankDataPage::eIBAN, "MT84 MALT 0110 0001 2345 MTLC AST0 01SX 123", {}, BankDataPage::IbanMessage},
    };
    // An empty refusal means the save must succeed and the stored form be shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseBankAccount(kBank);
        fillBankData(QStringLiteral("Testbank"));
        dialog.Bankdaten.*c.input = c.typed;
        fixture.prompts.clearMessages();
        const bool stored = dialog.Bankdaten.cxButton2Click();
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(stored);
            EXPECT_EQ(fixture.prompts.messages(), QStringList{c.refusal});
            continue;
        }
        EXPECT_TRUE(stored) << fixture.prompts.messages().join('\n').toStdString();
        // The input shows its normalised form as soon as the save succeeds.
        EXPECT_EQ(dialog.Bankdaten.*c.input, c.stored);
        // Switching to another account and back reloads the input from the stored row, so the
        // check covers what was stored, not only what is shown.
        chooseBankAccount(kBankFiveDigits);
        chooseBankAccount(kBank);
        EXPECT_EQ(dialog.Bankdaten.*c.input, c.stored);
    }
}

// A text typed for one level is kept while others are chosen and shown again when it is chosen
// back; "Abbrechen" drops what was not saved, "OK" keeps every text typed.
TEST_F(SettingsDialog, LetterTextsTypedPerLevelLastUntilOkOrCancel)
{
    // choose sets the radio group and fires its change handler, as a click does; entry 0 is the
    // invoice text and entry n from 1 on is MahnungsText[n - 1].
    app::LetterTextsPage& texte = dialog.Texte;
    const auto choose = [&texte](int entry) {
        texte.rgTexte = entry;
        texte.rgTextePropertiesChange();
    };
    const QString firstLevel = state.MahnungsText[0].Text;
    const QString invoice = state.RechnungsText;
    // Ends on entry 1, so the first check after it reads the first-level text.
    const auto typeTexts = [&] {
        choose(1);
        texte.cxMemo1 = QStringLiteral("Erste Mahnung: bitte bezahlen.");
        choose(6);
        texte.cxMemo1 = QStringLiteral("Letzte Mahnung vor der Betreibung.");
        choose(0);
        texte.cxMemo1 = QStringLiteral("Zahlbar innert 30 Tagen.");
        choose(1);
    };

    typeTexts();
    EXPECT_EQ(texte.cxMemo1, "Erste Mahnung: bitte bezahlen.");
    choose(6);
    EXPECT_EQ(texte.cxMemo1, "Letzte Mahnung vor der Betreibung.");
    choose(0);
    EXPECT_EQ(texte.cxMemo1, "Zahlbar innert 30 Tagen.");
    // Switching entries keeps each typed text in the page but puts none of them into the state.
    EXPECT_EQ(state.MahnungsText[0].Text, firstLevel);  // nothing saved yet
    EXPECT_EQ(state.RechnungsText, invoice);

    // Cancel, close and reopen: the page starts on the invoice text again, showing the state's
    // unchanged texts.
    dialog.bAbbrechenClick();
    dialog.FormClose();
    dialog.FormShow();
    EXPECT_EQ(texte.cxMemo1, invoice);
    choose(1);
    EXPECT_EQ(texte.cxMemo1, firstLevel);
    EXPECT_EQ(state.MahnungsText[5].Text, QString());

    typeTexts();
    // Saving the whole dialog puts every typed text into the state: entry 1 into MahnungsText[0],
    // entry 6 into MahnungsText[5], entry 0 into RechnungsText.
    ASSERT_TRUE(dialog.bSaveAllClick());
    EXPECT_EQ(state.MahnungsText[0].Text, "Erste Mahnung: bitte bezahlen.");
    EXPECT_EQ(state.MahnungsText[5].Text, "Letzte Mahnung vor der Betreibung.");
    EXPECT_EQ(state.RechnungsText, "Zahlbar innert 30 Tagen.");
    // Levels not typed for keep the text of the row.
    EXPECT_EQ(state.MahnungsText[1].Text, row().Mahnstufe[1]);  // untouched levels stay
}

// "OK" writes only what the user changed, and only columns of its own; a number it cannot read
// keeps the dialog open with nothing stored.
TEST_F(SettingsDialog, OkWritesOnlyWhatChanged)
{
    // Account 9999 is not a debtor account of the lists, so the dialog shows no entry for it;
    // saving must still leave the stored number and name as they are.
    db.execute(QStringLiteral("update Buchhaltung set DebitorKonto_Nr = 9999, DebitorKonto = 'Fremd'"));
    state.DebitorKonto_Nr = 9999;
    state.DebitorKonto = QStringLiteral("Fremd");
    dialog.FormShow();
    EXPECT_EQ(dialog.Konten.cbDebitorenKonto.ItemIndex(), -1);  // not among the debtor accounts
    // Another writer changes columns the dialog does not own while it is open.
    db.execute(QStringLiteral("update Buchhaltung set SperrDatum = '31.03.2025', RechnungsText = 'offen'"));

    // An empty number is refused with a message naming the field, and the stored 15 of the new
    // bookkeeping stays in the row and the state.
    dialog.eMahnTage2.clear();
    EXPECT_FALSE(dialog.bSaveAllClick());
    EXPECT_EQ(fixture.prompts.lastMessage(), QStringLiteral("Bitte geben Sie bei \"Ab 2. Mahnung nach\" eine ganze Zahl ein!"));
    EXPECT_EQ(row().MahnTage2, 15);
    EXPECT_EQ(state.Glob2Mahntage, 15);

    dialog.eMahnTage2 = QStringLiteral("15");
    // "12,3,4" is not an amount; the save is refused and the input keeps the text as typed.
    dialog.ceMahnkosten[0].setText(QStringLiteral("12,3,4"));
    EXPECT_FALSE(dialog.bSaveAllClick());
    EXPECT_EQ(fixture.prompts.lastMessage(), QStringLiteral("Ungültiger Betrag!"));
    EXPECT_EQ(dialog.ceMahnkosten[0].Text(), QStringLiteral("12,3,4"));

    // The reminder cost is set back to its stored value, so the creditor account is the only
    // change saved.
    dialog.ceMahnkosten[0].setValue(row().Mahnkosten[0]);
    dialog.Konten.cbKreditorenKonto.setItemIndex(indexOf(dialog.Konten.cbKreditorenKonto, kKreditoren));
    ASSERT_TRUE(dialog.bSaveAllClick());
    const books::BuchhaltungRow stored = row();
    EXPECT_EQ(stored.KreditorKonto_Nr, kKreditoren);
    EXPECT_EQ(stored.DebitorKonto_Nr, 9999);
    EXPECT_EQ(stored.DebitorKonto, "Fremd");
    EXPECT_EQ(stored.SperrDatum, "31.03.2025");
    EXPECT_EQ(stored.RechnungsText, QStringLiteral("offen"));
    EXPECT_EQ(state.DebitorKonto_Nr, 9999);
}

// "Abbrechen" drops the inputs of the settings row; a chosen ESR code is still stored. Opening
// the dialog shows the profile of the ESR code the bookkeeping uses.
TEST_F(SettingsDialog, CancelKeepsSavedPagesAndTheChosenCode)
{
    // The profile is stored through the ESR page's own button before the dialog is closed.
    fillEsrProfile(QStringLiteral("BANK"));
    ASSERT_TRUE(dialog.Esr.bSaveESRClick());
    dialog.FormClose();

    dialog.FormShow();
    EXPECT_EQ(state.ESR_Code, "BANK");
    EXPECT_EQ(dialog.Esr.cbCode, "BANK");
    EXPECT_EQ(dialog.Esr.eZeichenReNr, "10");
    EXPECT_EQ(dialog.Esr.cbGegenkonto.current()->Konto_Nr, kBank);
    // The firm change and the re-chosen code are followed by cancel: the firm is dropped, while
    // the row's ESR code stays "BANK".
    dialog.eFirma = QStringLiteral("Verworfen AG");
    dialog.Esr.cbCode = QStringLiteral("BANK");
    dialog.Esr.cbCodePropertiesEditValueChanged();
    dialog.bAbbrechenClick();
    dialog.FormClose();
    EXPECT_EQ(row().Firma, "Muster AG");
    EXPECT_EQ(row().ESR_Code, QStringLiteral("BANK"));

    // Each opening lists every account once.
    dialog.FormShow();
    dialog.FormShow();
    int banks = 0;
    for (int i = 0; i < dialog.Bankdaten.cbKontoBankDatas.count(); ++i)
        banks += dialog.Bankdaten.cbKontoBankDatas.item(i).object.Konto_Nr == kBank ? 1 : 0;
    EXPECT_EQ(banks, 1);
}

}  // namespace
