/*
 * Tests the VAT code page and its editor over the VAT book: the order of the save checks and their
 * refusals, column-by-column writes and later changes, deletion of protected, used and free codes,
 * the labelled code list of the entry window, and the Qt widgets over page and editor. Each test
 * scripts the editor by setting user before the table action that opens it, then reads stored rows
 * back through code().
 */
#include "VatCodeFixture.h"

#include "books/datamodule/TDataModule1.h"
#include "closing/ui/VatCodeWidgets.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormBinder.h"
#include "platform/ui/ModalDialogs.h"
#include "posting/TBuchungsErfassung.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using closing::TMwStDAErfassung;
using closing::VatCodeTable;
using testsupport::m;

namespace {

class VatCodeTest : public closingtest::VatCodeFixtureOn<closingtest::VatBook> {
protected:
    // Grid texts handed to the page widget when ThePageAndTheEditorWidgets builds it.
    platform::grid::GridTexts texts;
};

TEST_F(VatCodeTest, SaveChecksItsInputInOrderAndWritesNothingOnARefusal)
{
    table().sbMWSTClick();
    struct Case { const char* name; std::function<void(TMwStDAErfassung&)> input; QString message; };
    // A complete input that would save; each case changes one or two fields of it, so the single
    // expected message shows which check refused.
    const auto valid = [](TMwStDAErfassung& e) {
        e.eMwSt_Code = QStringLiteral("N81");
        e.eBeschreibung = QStringLiteral("Neu");
        e.eProzent_Aktuell.setValue(m("8.1"));
        choose(e.cxComboBox2, QStringLiteral("2200 Geschuldete MWST"));
    };
    // The table order follows the order of the checks: a case may break later rules too, but only
    // the first failing check may speak.
    const Case cases[] = {
        {"no tax account", [&](TMwStDAErfassung& e) { valid(e); e.cxComboBox2.setItemIndex(-1); },
         TMwStDAErfassung::NoTaxAccountMessage},
        {"discount with both", [&](TMwStDAErfassung& e) {
             valid(e); choose(e.cxComboBox1, QStringLiteral("1170 Vorsteuer")); e.cxCheckBox2 = true; },
         TMwStDAErfassung::SkontoWithBothMessage},
        {"net and discount", [&](TMwStDAErfassung& e) { valid(e); e.cxCheckBox1 = e.cxCheckBox2 = true; },
         TMwStDAErfassung::NettoOrSkontoMessage},
        {"share with output tax", [&](TMwStDAErfassung& e) { valid(e); e.eNaS_Prozent.setValue(m("20")); },
         TMwStDAErfassung::OnlyInputTaxMessage},
        {"share with discount", [&](TMwStDAErfassung& e) {
             // The output account is cleared and an input account set so the output-tax check
             // passes; a discount beside a non-deductible account then hits NoSkontoHere.
             valid(e); e.cxComboBox2.setItemIndex(-1); choose(e.cxComboBox1, QStringLiteral("1170 Vorsteuer"));
             choose(e.cxComboBox3, QStringLiteral("4000 Materialaufwand")); e.cxCheckBox2 = true; },
         TMwStDAErfassung::NoSkontoHereMessage},
        {"negative rate", [&](TMwStDAErfassung& e) { valid(e); e.eProzent_Aktuell.setValue(m("-1")); },
         TMwStDAErfassung::NegativeMessage},
        {"rate 0", [&](TMwStDAErfassung& e) { valid(e); e.eProzent_Aktuell.setValue(m("0")); },
         TMwStDAErfassung::RateMissingMessage},
        {"negative new rate", [&](TMwStDAErfassung& e) { valid(e); e.eProzent_Neu.setValue(m("-8.1")); },
         TMwStDAErfassung::NegativeMessage},
        {"new rate without date", [&](TMwStDAErfassung& e) { valid(e); e.eProzent_Neu.setValue(m("8.5")); },
         TMwStDAErfassung::RateWithDateMessage},
        {"date without new rate", [&](TMwStDAErfassung& e) { valid(e); e.cxDateEdit1 = QDate(2026, 1, 1); },
         TMwStDAErfassung::RateWithDateMessage},
        {"no code", [&](TMwStDAErfassung& e) { valid(e); e.eMwSt_Code = QStringLiteral("  "); },
         TMwStDAErfassung::CodeMissingMessage},
        {"no description", [&](TMwStDAErfassung& e) { valid(e); e.eBeschreibung.clear(); },
         TMwStDAErfassung::DescriptionMissingMessage},
        {"code in other case", [&](TMwStDAErfassung& e) { valid(e); e.eMwSt_Code = QStringLiteral("u81"); },
         TMwStDAErfassung::DuplicateMessage.arg(QStringLiteral("u81"))},
        {"code longer than its column", [&](TMwStDAErfassung& e) { valid(e); e.eMwSt_Code = QString(21, QLatin1Char('X')); },
         QStringLiteral("Der Text im Feld Code ist zu lang: höchstens 20 Zeichen.")},
    };
    // The stored row count before the loop; every refusal must leave it unchanged.
    const std::size_t before = table().Rows.size();
    for (const Case& c : cases) {
        book.prompts().clearMessages();
        // Runs inside bNeuerUStSatz: fill the fields, try to save, check that nothing was saved,
        // then leave by the second button so the modal call returns.
        user = [&](TMwStDAErfassung& e) {
            c.input(e);
            e.cxButton1Click();
            EXPECT_FALSE(e.Saved) << c.name;
            e.cxButton2Click();
        };
        table().bNeuerUStSatz();
        // Exactly one message per case: after the first refusal no other check adds a message.
        EXPECT_EQ(book.prompts().messages(), QStringList{c.message}) << c.name;
        // Read from the database, not the page, so a write that the page did not show would still
        // be caught.
        EXPECT_EQ(book.session().DataModule1().readMwSt(books::ChartType::EFirma).size(), before) << c.name;
    }
}

TEST_F(VatCodeTest, ANewCodeIsWrittenColumnByColumnAndAChangeKeepsWhatIsLeftEmpty)
{
    table().sbMWSTClick();
    // Fills every field, including a later rate with its own date, input account and description.
    user = [](TMwStDAErfassung& e) {
        e.eMwSt_Code = QStringLiteral("VX81");
        e.eBeschreibung = QStringLiteral("Vorsteuer Investitionen 8.1 %");
        e.eProzent_Aktuell.setValue(m("8.1"));
        // Only the input picker is chosen, so the output account is stored as 0 below.
        choose(e.cxComboBox1, QStringLiteral("11700 Vorsteuer Investitionen"));
        e.eNaS_Prozent.setValue(m("20"));
        choose(e.cxComboBox3, QStringLiteral("4000 Materialaufwand"));
        // Net on and discount off are stored as Netto 1 and Skonto 0.
        e.cxCheckBox1 = true;
        e.eProzent_Neu.setValue(m("8.5"));
        e.cxDateEdit1 = QDate(2027, 1, 1);
        choose(e.cxComboBox4, QStringLiteral("1170 Vorsteuer"));
        e.eBeschreibungNeu = QStringLiteral("Vorsteuer 8.5 %");
        e.cxButton1Click();
    };
    table().bNeuerUStSatz();
    auto row = code(QStringLiteral("VX81"));
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->MwSt_Prozent, 8.1);
    EXPECT_EQ(row->Vorsteuer_Konto_Nr, 11700);
    EXPECT_EQ(row->Vorsteuer_Konto_Name, QStringLiteral("Vorsteuer Investitionen"));
    EXPECT_EQ(row->USt_Konto_Nr, 0);
    EXPECT_DOUBLE_EQ(row->NaS_Prozent, 20.0);
    EXPECT_EQ(row->NaS_Konto_Nr, 4000);
    EXPECT_EQ(row->Netto, 1);
    EXPECT_EQ(row->Skonto, 0);
    EXPECT_DOUBLE_EQ(row->MwSt_Prozent_Neu, 8.5);
    // The start date of the new rate is stored as text in dd.MM.yyyy form.
    EXPECT_EQ(row->Ab, QStringLiteral("01.01.2027"));
    EXPECT_EQ(row->Vorsteuer_Konto_Nr_Neu, 1170);
    EXPECT_EQ(row->Beschreibung_Neu, QStringLiteral("Vorsteuer 8.5 %"));
    // After the save the table focuses the new code's row.
    EXPECT_EQ(table().Rows[static_cast<std::size_t>(table().FocusedRow)].Code, QStringLiteral("VX81"));

    // An account the chart lost stays stored when its picker is left empty.
    book.execute(QStringLiteral("update Konto set MwSt_Konto = 'e' where Konto_Nr = 1170"));
    QString shownCode;
    // Editing an existing code: the code field is read-only, the input picker shows 11700, and the
    // new input picker stays empty because 1170 no longer carries the 'V' mark.
    user = [&](TMwStDAErfassung& e) {
        shownCode = e.eMwSt_Code;
        EXPECT_TRUE(e.eMwSt_CodeReadOnly);
        EXPECT_EQ(e.cxComboBox1.ItemIndex(), e.cxComboBox1.IndexOf(QStringLiteral("11700 Vorsteuer Investitionen")));
        EXPECT_EQ(e.cxComboBox4.ItemIndex(), -1);
        e.eBeschreibung = QStringLiteral("geändert");
        e.cxButton1Click();
    };
    focus(QStringLiteral("VX81"));
    table().bUpdateUStSatz();
    row = code(QStringLiteral("VX81"));
    EXPECT_EQ(shownCode, QStringLiteral("VX81"));
    EXPECT_EQ(row->Beschreibung, QStringLiteral("geändert"));
    // Left empty in its picker, the stored 1170 survives the change, and so does the
    // non-deductible account 4000.
    EXPECT_EQ(row->Vorsteuer_Konto_Nr_Neu, 1170);
    EXPECT_EQ(row->NaS_Konto_Nr, 4000);

    // Closing by the title bar writes nothing.
    user = [](TMwStDAErfassung& e) { e.eBeschreibung = QStringLiteral("verworfen"); };
    table().bUpdateUStSatz();
    EXPECT_EQ(code(QStringLiteral("VX81"))->Beschreibung, QStringLiteral("geändert"));
    EXPECT_TRUE(editor().Closed);
}

TEST_F(VatCodeTest, ProtectedAndUsedCodesStayAndAFreeOneGoesWithoutAQuestion)
{
    // V8 is expected to be refused as protected; FREI has no account pointing at it.
    book.execute(QStringLiteral("insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent) values ('V8', 'alt', 8)"));
    book.execute(QStringLiteral("insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent) values ('FREI', 'frei', 8)"));
    // Account 3210 now names U77 as its rate, which is what makes U77 in use.
    book.execute(QStringLiteral("update Konto set MwSt_Satz = 'U77' where Konto_Nr = 3210"));
    struct Case { const char* code; QString message; bool kept; };
    const Case cases[] = {
        {"V8", VatCodeTable::ProtectedMessage, true},
        {"U77", VatCodeTable::InUseMessage, true},
        {"FREI", QString(), false},
    };
    for (const Case& c : cases) {
        book.prompts().clearMessages();
        // Deletion acts on the focused row, so each code is focused first.
        focus(QString::fromLatin1(c.code));
        table().bDelUStSatz();
        EXPECT_EQ(book.prompts().lastMessage(), c.message) << c.code;
        EXPECT_EQ(code(QString::fromLatin1(c.code)).has_value(), c.kept) << c.code;
    }
}

// The code lists of the entry windows tell U81 from U81N: each code with its description, and
// the rate and "(inkl.)"/"(exkl.)" where the description does not say them. Code still selects
// and reads back the bare code.
TEST_F(VatCodeTest, TheEntryWindowsCodeListShowsEachCodesDescription)
{
    struct Case { const char* code; const char* label; };
    const Case cases[] = {
        {"U81", "U81  Umsatzsteuer Normalsatz 8.1 % (inkl.)"},
        {"U81N", "U81N  Umsatzsteuer Normalsatz 8.1 % (exkl.)"},
        {"U26N", "U26N  Umsatzsteuer reduzierter Satz 2.6 % (exkl.)"},
        {"BZ81", "BZ81  Bezugsteuer auf Leistungen aus dem Ausland 8.1 % (exkl.)"},
        {"SK81", "SK81  Skonto Normalsatz 8.1 % (Korrektur Vor- und Umsatzsteuer) (inkl.)"},
        {"E81N", "E81N  8.1 % (inkl.)"},   // the fixture's codes repeat their code as description
        {"B81N", "B81N  8.1 % (exkl.)"},
    };
    // The engine's code picker; the binder below builds a QComboBox over it whose item texts are
    // the long labels.
    posting::Picker<posting::TMwStDataDA>& list = book.engine().cbMwSt;
    // Parent for the widgets the binder creates, so they are destroyed at the end of the test.
    QWidget owner;
    platform::FormBinder binder(&owner);
    QComboBox* combo = binder.picker(list);
    for (const Case& c : cases) {
        // Index lookup and Text use the bare code, while the combo shows the label at the same
        // index.
        const int index = list.IndexOf(QString::fromLatin1(c.code));
        ASSERT_GE(index, 0) << c.code;
        EXPECT_EQ(combo->itemText(index), QString::fromUtf8(c.label));
        list.setItemIndex(index);
        EXPECT_EQ(list.Text(), QString::fromLatin1(c.code));
    }
}

TEST_F(VatCodeTest, ThePageAndTheEditorWidgets)
{
    table().sbMWSTClick();
    // The page is built over an already loaded table with a callback that does nothing; refresh
    // fills the grid from Rows.
    closing::VatCodePageWidget page(table(), texts, [] {});
    page.refresh();
    auto* grid = page.findChild<platform::grid::GridView*>(QStringLiteral("cxGrid2DBBandedTableView1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->displayedRowCount(), static_cast<int>(table().Rows.size()));
    for (const char* name : {"cxButton33", "cxButton34", "cxButton36", "cxButton14"})
        EXPECT_TRUE(page.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;

    // The editor is loaded with U81 and shown before the dialog is built, so the widgets start
    // from those values.
    editor().startEdit(*code(QStringLiteral("U81")));
    editor().FormShow();
    closing::MwStDAErfassungDialog dialog(editor(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mehrwertsteuersatz"));
    auto* codeEdit = dialog.findChild<QLineEdit*>(QStringLiteral("eMwSt_Code"));
    auto* output = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"));
    ASSERT_TRUE(codeEdit && output);
    EXPECT_EQ(codeEdit->text(), QStringLiteral("U81"));
    EXPECT_TRUE(codeEdit->isReadOnly());
    EXPECT_EQ(output->currentText(), QStringLiteral("2200 Geschuldete MWST"));
    // Clicking the Qt button reaches the editor model, which then reports itself closed.
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
    EXPECT_TRUE(editor().Closed);
}

}  // namespace
