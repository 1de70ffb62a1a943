/*
 * Checks, over a VatBook driving the program's session, two things: that the main window reaches
 * both VAT statements, and that activating pending rates at opening moves each new rate into the
 * current one. Each statement's dialog is bound to a lambda that counts its showings instead of
 * opening it.
 */
#include "VatShellFixture.h"

#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "app/bookkeeping/VatRateActivation.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The VAT statements reached from the main window's menu, and the rate change at opening.
class VatStatementTest : public ::testing::Test {
protected:
    closingtest::ShellVatBook book;

    closing::TMwStEffektiv& effektiv() { return book.statements().MwStEffektiv(); }
    closing::TMwStSaldo& saldo() { return book.statements().MwStSaldo(); }
};

TEST_F(VatStatementTest, TheMenuOpensEachStatement)
{
    int effektivShown = 0;
    int saldoShown = 0;
    // The lambdas capture the counters by reference and replace the statement's showing, so each
    // entry must count exactly one.
    book.session().dialogs().bind(effektiv(), [&](closing::TMwStEffektiv&) { ++effektivShown; });
    book.session().dialogs().bind(saldo(), [&](closing::TMwStSaldo&) { ++saldoShown; });
    book.session().Form1().click(app::MenuEntry::mEffMwSt);
    // "Saldosteuersätze" is offered to bookkeepings under the saldo method only.
    book.session().Form1().run(books::Command::mSaldoClick);
    EXPECT_EQ(effektivShown, 1);
    EXPECT_EQ(saldoShown, 1);
}

TEST_F(VatStatementTest, ARateChangeWithoutNewAccountsKeepsTheCurrentOnesAtOpening)
{
    // U77 gets a new rate but USt account 0; E81 gets a new rate together with a new input-tax
    // account, 1179.
    book.execute(QStringLiteral(
        "update Mehrwertsteuer_EFirma set MwSt_Prozent_Neu = 8.1, Ab = '01.01.2024', Beschreibung_Neu = 'e',"
        " USt_Konto_Nr_Neu = 0, USt_Konto_Neu_Name = 'e' where Code = 'U77'"));
    book.execute(QStringLiteral(
        "update Mehrwertsteuer_EFirma set MwSt_Prozent_Neu = 8.1, Ab = '01.01.2024', Beschreibung_Neu = 'Vorsteuer neu',"
        " Vorsteuer_Konto_Nr_Neu = 1179, Vorsteuer_Konto_Neu_Name = 'Vorsteuerkorrektur' where Code = 'E81'"));
    // The expected 2 matches the two rows given a new rate above.
    EXPECT_EQ(app::activateNewVatRates(book.session().DataModule1(), book.prompts(), books::ChartType::EFirma,
                                       QDate(2025, 6, 30)),
              2);
    // Keyed by Code; operator[] below default-constructs a row for a code the read does not
    // return, failing the checks on its zeros.
    std::map<QString, books::MwStRow> codes;
    for (const books::MwStRow& row : book.session().DataModule1().readMwSt(books::ChartType::EFirma))
        codes[row.Code] = row;
    EXPECT_DOUBLE_EQ(codes["U77"].MwSt_Prozent, 8.1);
    // With new account 0, U77 keeps account 2204 and its description, though 'e' was entered as
    // new; only its rate moves.
    EXPECT_EQ(codes["U77"].USt_Konto_Nr, 2204);
    EXPECT_EQ(codes["U77"].Beschreibung, QStringLiteral("U77"));
    EXPECT_DOUBLE_EQ(codes["U77"].MwSt_Prozent_Neu, 0.0);
    // E81 named a new account, so its account, name and description are all replaced.
    EXPECT_EQ(codes["E81"].Vorsteuer_Konto_Nr, 1179);
    EXPECT_EQ(codes["E81"].Vorsteuer_Konto_Name, QStringLiteral("Vorsteuerkorrektur"));
    EXPECT_EQ(codes["E81"].Beschreibung, QStringLiteral("Vorsteuer neu"));
    EXPECT_EQ(codes["E81"].USt_Konto_Nr, 0);
}

}  // namespace
