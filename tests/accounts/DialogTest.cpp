/*
 * Tests the account and group dialogs of a chart book. The account tests cover which controls a
 * new account's dialog shows for each tree, VAT method and currency setting. They also cover the
 * order of the OK checks and their messages, and the result fields the dialog fills. The group
 * tests cover how the group and super-group dialogs check name, number range and use.
 * `shownForNew` prepares the chart's account dialog for an insert, with a stub lookup in which
 * only 1000 is taken, and fills it with valid input. Each test then changes one thing, presses OK,
 * and reads the messages back from the book's prompts.
 */
#include "ChartBook.h"

#include "books/Messages.h"

#include <gtest/gtest.h>

namespace accountstest {
namespace {

using accounts::TKontoSet;
namespace texts = accounts::dialogtexts;

// The account dialog shown for a new account of tree `tag`, filled with valid input.
TKontoSet& shownForNew(ChartBook& book, int tag)
{
    // Returns the chart's own dialog object by reference, so later edits and clicks act on the
    // object the book holds. The insert flags, tree and lookup are set before FormShow, so what
    // FormShow shows reflects a new account of that tree.
    TKontoSet& dialog = book.chart().Konto();
    dialog.InsertFlag = true;
    dialog.UpdateFlag = false;
    dialog.AktTreeViewID = tag;
    // 1000 is the only number this stub reports as taken. The "number of any row" case relies on
    // it, while the default 1050 stays free.
    dialog.numberTaken = [](int nr) { return nr == 1000; };
    dialog.FormShow();
    // A name, the free number 1050 and a category make a plain OKClick pass, so each case only has
    // to break one field.
    dialog.cxTextEdit1 = QStringLiteral("Neu");
    dialog.cxCurrencyEdit1 = 1050;
    dialog.eKategorie = 101;
    return dialog;
}

TEST(KontoDialog, ShowsWhatTreeVatMethodAndCurrenciesOffer)
{
    // Each row gives a tree tag, the VAT method and the foreign-currency setting, then the
    // expected visibility of the VAT-account box, the currency combo, the cost-type box and the
    // distribution box, and whether the VAT-code lookup is usable. Example: tree 1 with UStFrei
    // and currencies shows only the currency combo and offers no VAT code.
    const struct {
        int tag;
        bool ustFrei;
        bool kpAndFw;
        bool vatAccount, currency, costType, distribution, vatCode;
    } cases[] = {
        {1, false, true, true, true, false, false, true},
        {2, false, false, true, false, false, false, true},
        {3, false, true, false, false, true, true, true},
        {1, true, true, false, true, false, false, false},
        {4, true, false, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        // A fresh book per case, so the settings and UStFrei of one case do not leak into the
        // next.
        ChartBook book(testsupport::SettingsRow().foreignCurrencies(c.kpAndFw));
        book.session().State().UStFrei = c.ustFrei;
        TKontoSet& dialog = shownForNew(book, c.tag);
        SCOPED_TRACE(testing::Message() << "tree " << c.tag << " UStFrei " << c.ustFrei << " KPandFW " << c.kpAndFw);
        EXPECT_EQ(dialog.cxCheckBox1_Visible, c.vatAccount);
        EXPECT_EQ(dialog.cxComboBox1_Visible, c.currency);
        EXPECT_EQ(dialog.cxCheckBox2_Visible, c.costType);
        EXPECT_EQ(dialog.cbKostenVerteilung_Visible, c.distribution);
        EXPECT_EQ(dialog.lupMwStNr_Enabled, c.vatCode);
        // The VAT-code lookup is expected to have items exactly when it is enabled.
        EXPECT_EQ(!dialog.lupMwStNr_Items.empty(), c.vatCode);
        // Either method files the account's turnover under a figure of its own form.
        QStringList figures;
        // Figures are trimmed before the comparison, so padding in the stored Kennzahl does not
        // matter.
        for (const accounts::KennzifferEntry& entry : dialog.cxlupKennziffer_Items)
            figures << entry.Kennzahl.trimmed();
        EXPECT_TRUE(dialog.cxlupKennziffer_Enabled);
        // Under UStFrei the list holds 331 and not 303; otherwise it is the reverse. The lookup
        // stays enabled either way.
        EXPECT_EQ(figures.contains(QStringLiteral("331")), c.ustFrei);
        EXPECT_EQ(figures.contains(QStringLiteral("303")), !c.ustFrei);
    }
    // "MwSt-Konto" hides the currency and disables the VAT code.
    ChartBook book(testsupport::SettingsRow().foreignCurrencies());
    TKontoSet& dialog = shownForNew(book, 1);
    // The box value is set first and then the click handler runs, as the window would do it.
    dialog.cxCheckBox1 = true;
    dialog.cxCheckBox1Click();
    EXPECT_FALSE(dialog.cxComboBox1_Visible);
    EXPECT_FALSE(dialog.lupMwStNr_Enabled);
}

// Without VAT codes an account changed in the dialog keeps its figure and its code, so that a
// change of its name never takes it out of the return.
TEST(KontoDialog, WithoutVatCodesAnAccountKeepsItsFigureAndCode)
{
    // An existing account 3400 in tree 4 is edited under UStFrei, with figure 331 and code U81
    // already stored in the row being updated.
    ChartBook book;
    book.session().State().UStFrei = true;
    TKontoSet& dialog = book.chart().Konto();
    dialog.InsertFlag = false;
    dialog.UpdateFlag = true;
    dialog.AktTreeViewID = 4;
    dialog.UpdateNodeData.Nr = 3400;
    dialog.UpdateNodeData.Name = QStringLiteral("Dienstleistungen");
    dialog.UpdateNodeData.Kennzahl = QStringLiteral("331");
    dialog.UpdateNodeData.MwSt_Code = QStringLiteral("U81");
    dialog.UpdateNodeData.Kategorie = 303;
    dialog.FormShow();
    // The VAT-code lookup is disabled here, yet the result must still carry U81.
    EXPECT_FALSE(dialog.lupMwStNr_Enabled);
    dialog.cxTextEdit1 = QStringLiteral("Beratung");
    dialog.OKClick();
    // ASSERT stops before the result is read when OK was refused, and prints the prompt that
    // explains why.
    ASSERT_TRUE(dialog.Ok_Clicked) << book.prompts().lastMessage().toStdString();
    EXPECT_EQ(dialog.KontoDlgResult.Element_Kennzahl, QStringLiteral("331"));
    EXPECT_EQ(dialog.KontoDlgResult.Element_MwStNr, QStringLiteral("U81"));
}

// Each case breaks one field of the valid dialog and expects exactly that one message. Example:
// number 1000, which the stub reports as taken, gives kKontoNrTaken and resets the number field to
// 0.
TEST(KontoDialog, ChecksInOrderAndReturnsItsResults)
{
    const struct {
        const char* name;
        std::function<void(TKontoSet&)> edit;
        // An empty message means the case is expected to pass.
        QString message;     // empty: accepted
        // The value of the number field after OK. 0 shows the dialog cleared it, as for a missing
        // or taken number.
        int numberAfter;
    } cases[] = {
        {"four-digit Kennzahl", [](TKontoSet& d) { d.eKennzahl = "1234"; }, "Kennzahl darf maximal 3 Stellen haben!", 1050},
        {"base currency", [](TKontoSet& d) { d.cxComboBox1 = "CHF"; }, "Sie dürfen hier nicht die Basiswährung wählen", 1050},
        {"no category", [](TKontoSet& d) { d.eKategorie = 0; }, "Das Feld Konto-Kategorie muss ausgewählt werden!", 1050},
        {"no name", [](TKontoSet& d) { d.cxTextEdit1.clear(); }, texts::kIncomplete, 1050},
        {"no number", [](TKontoSet& d) { d.cxCurrencyEdit1 = 0; }, texts::kIncomplete, 0},
        {"number of any row", [](TKontoSet& d) { d.cxCurrencyEdit1 = 1000; }, texts::kKontoNrTaken, 0},
        {"accepted", [](TKontoSet& d) { d.eKennzahl = "7"; }, {}, 1050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartBook book(testsupport::SettingsRow().foreignCurrencies());
        TKontoSet& dialog = shownForNew(book, 1);
        c.edit(dialog);
        dialog.OKClick();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(book.prompts().messages().empty());
            EXPECT_TRUE(dialog.Ok_Clicked);
            EXPECT_EQ(dialog.KontoDlgResult.Result_Nr, 1050);
            // With "7" entered, the accepted result carries Kennzahl "0".
            EXPECT_EQ(dialog.KontoDlgResult.Element_Kennzahl, "0") << "one digit becomes 0";
        } else {
            EXPECT_EQ(book.prompts().messages(), QStringList{c.message});
            // A refused OK leaves the dialog open.
            EXPECT_FALSE(dialog.closeRequested());
        }
        EXPECT_EQ(dialog.cxCurrencyEdit1, c.numberAfter);
    }
}

// The number lookup here runs a real statement. Detaching the connection makes it fail, and the
// dialog must show one database-error message, stay open and keep 1050.
TEST(KontoDialog, AFailedNumberQuestionKeepsTheDialogOpen)
{
    ChartBook book;
    TKontoSet& dialog = shownForNew(book, 1);
    // Captures the book by reference; the book outlives every call of the lookup in this test.
    dialog.numberTaken = [&](int nr) { return accounts::KontoPlanStatements(book.connection()).kontoNrExists(nr); };
    book.connection().detach();
    dialog.OKClick();
    EXPECT_FALSE(dialog.closeRequested());
    EXPECT_EQ(dialog.cxCurrencyEdit1, 1050);
    ASSERT_EQ(book.prompts().messages().size(), 1);
    EXPECT_TRUE(book.prompts().messages().front().startsWith(books::messages::kDbError));
}

// Numbered chart with bounds 11043 and 11099. The bounds themselves pass, while 11042 and 11100
// are refused with kOutOfRange.
TEST(KontoDialog, NumberedChartAcceptsTheBoundsOnly)
{
    ChartBook book(testsupport::SettingsRow().chart(2).foreignCurrencies());
    for (const auto& [number, accepted] : {std::pair{11043, true}, {11099, true}, {11042, false}, {11100, false}}) {
        // The same book serves all four numbers, so old messages are cleared and the dialog is
        // prepared again each time.
        book.prompts().clearMessages();
        TKontoSet& dialog = shownForNew(book, 1);
        dialog.cxTextEdit2 = QStringLiteral("11043");
        dialog.cxTextEdit3 = QStringLiteral("11099");
        dialog.cxCurrencyEdit1 = number;
        dialog.cxComboBox1 = QStringLiteral("EUR");
        dialog.OKClick();
        EXPECT_EQ(dialog.Ok_Clicked, accepted) << number;
        if (accepted) {
            // An accepted number reports Kurs_Konto "Aktiv" and the chosen currency EUR in the
            // result.
            EXPECT_EQ(dialog.Kurs_Konto, "Aktiv");
            EXPECT_EQ(dialog.KontoDlgResult.Element_Waehrung, "EUR");
        } else {
            EXPECT_EQ(book.prompts().messages(), QStringList{texts::kOutOfRange});
        }
    }
}

// 3415 is inserted into KennziffernInfos2, so a four-digit figure passes although four digits are
// refused in the checks test.
TEST(KontoDialog, AKennzahlOfTheVatFormsPassesWhateverItsLength)
{
    ChartBook book;
    book.execute("insert into KennziffernInfos2 (Kennzahl, Bezeichnung, Gruppe) values ('3415', 'Test', 'X')");
    TKontoSet& dialog = shownForNew(book, 2);
    dialog.eKennzahl = QStringLiteral("3415");
    dialog.OKClick();
    EXPECT_TRUE(dialog.Ok_Clicked);
    EXPECT_EQ(dialog.KontoDlgResult.Element_Kennzahl, "3415");
}

// Both group dialogs use the range 1 to 9 and a stub in which only 3 is taken. Example: 10 and 12
// are out of range, 3 is taken, 4 passes, and a super-group passes without a name.
TEST(GroupDialogs, CheckNameNumberRangeAndUse)
{
    ChartBook book;
    const struct {
        bool superGroup;
        QString name;
        int number;
        QString message;
    } cases[] = {
        {false, "", 5, texts::kIncomplete},
        {false, "Neu", 0, texts::kIncomplete},
        {false, "Neu", 10, texts::kOutOfRange},
        {false, "Neu", 3, texts::kGroupNrTaken},
        {false, "Neu", 4, {}},
        {true, "", 4, {}},          // a super-group may stay unnamed
        {true, "Neu", 12, texts::kOutOfRange},
    };
    for (const auto& c : cases) {
        // The cast gives both branches of the conditional the common GroupDialog type, so one loop
        // drives either dialog.
        accounts::GroupDialog& dialog = c.superGroup ? static_cast<accounts::GroupDialog&>(book.chart().TopGroup())
                                                     : book.chart().Group();
        // The book and its dialogs are shared by all cases, so messages are cleared and each
        // dialog is shown again.
        book.prompts().clearMessages();
        dialog.InsertFlag = true;
        dialog.UpdateFlag = false;
        dialog.numberTaken = [](int nr) { return nr == 3; };
        dialog.FormShow();
        dialog.cxTextEdit2 = QStringLiteral("1");
        dialog.cxTextEdit3 = QStringLiteral("9");
        dialog.cxTextEdit1 = c.name;
        dialog.cxCurrencyEdit1 = c.number;
        dialog.cxButton1Click();
        dialog.FormClose();
        EXPECT_EQ(book.prompts().messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.number;
        // The test expects GroupDlgClosed to be set exactly in the cases that produced a message.
        EXPECT_EQ(dialog.GroupDlgClosed, !c.message.isEmpty());
    }
}

}  // namespace
}  // namespace accountstest
