// Every message, question and list of the open-item, letter and payment windows belongs to the
// window the bookkeeper works in: it is shown over that window, never over the main window, and
// afterwards that window is in front with the keyboard in the field the message was about (or in
// the field that had it). The windows and dialogs are the program's own, bound over a main window
// as the program binds them, and driven by clicks and keys; each box is closed as an OK would.

#include "PartnersShellFixture.h"
#include "ShownPrompts.h"

#include "app/TForm1.h"
#include "books/Messages.h"
#include "partners/CollectiveInvoice.h"
#include "partners/DunningLetters.h"
#include "partners/LetterKind.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/TESRImport.h"
#include "partners/payments/TZahlungsListeISOXML.h"
#include "partners/ui/EsrImportDialog.h"
#include "partners/ui/LetterDialogs.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "partners/ui/PartnersDialogs.h"
#include "partners/ui/ZahlungsListeDialog.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DialogBinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Money;
using platform::db::Value;

class WindowMessagesTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    WindowMessagesTest()
    {
        addKonto(1021, QStringLiteral("Bank CHF"), 1);
        execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
        addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Alpen Treuhand AG"), QStringLiteral("CHF"));
        addPartner(books::AccountKind::Debtor, 10200, QStringLiteral("Berg Consulting"), QStringLiteral("CHF"));
        addPartner(books::AccountKind::Creditor, 20100, QStringLiteral("Büro Bern AG"), QStringLiteral("CHF"));
        debtorItem(501, 10100, Money::fromCents(10000));
        debtorItem(502, 10100, Money::fromCents(5000));
        debtorItem(503, 10100, Money::fromCents(-3000));
        openItem(books::AccountKind::Creditor, 601, 20100, Money::fromCents(20000));
        main.setWindowTitle(QStringLiteral("Brevalo"));
        main.resize(1000, 700);
        main.show();
        // Over the main window, as the program binds them.
        platform::ModalDialogs& dialogs = session().dialogs();
        platform::giveKeyboardBackAfterEveryDialog(dialogs, &main);
        partners::bindPartnersDialogs(dialogs, windows(), session().Form1().Layouts(), session().Form1().cxLocalizer1,
                                      &main);
        partners::bindLetterDialogs(dialogs, windows().Letters(), &main);
        partners::payments::bindZahlungsListeDialog(dialogs, session().PaymentFiles().ZahlungsListeISOXML(),
                                                    session().Form1().cxLocalizer1, &main);
        partners::payments::bindEsrDialogs(dialogs, session().PaymentFiles().ESRImport(), &main);
        debtors = open(books::Command::sbDebitorenClick, QStringLiteral("Debitoren"));
        creditors = open(books::Command::sbKreditorenClick, QStringLiteral("Kreditoren"));
    }

    // The open-item window the entry point shows, in front with the keyboard.
    partners::OpenItemWindowWidget* open(books::Command command, const QString& title)
    {
        session().Form1().run(command);
        for (auto* window : main.findChildren<partners::OpenItemWindowWidget*>())
            if (window->windowTitle() == title && window->isVisible())
                return window;
        ADD_FAILURE() << "no window " << title.toStdString();
        return nullptr;
    }
    void toFront(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2));
    }
    static void click(QWidget* window, const char* button)
    {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(found && found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Clicks the debtor's item in the list, with Ctrl to add it to what is selected.
    void clickItem(int opNr, Qt::KeyboardModifiers modifiers = {})
    {
        platform::grid::MasterDetailGrid& grid = debtors->grid();
        if (grid.master().focusedRow() != 0)
            grid.master().setFocusedRow(0);
        QTreeView& tree = grid.detail().treeView();
        const int row = grid.detail().findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})).value();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers,
                          tree.visualRect(tree.model()->index(row, 0)).center());
    }
    void tick() { QTest::mouseClick(debtors->findChild<QCheckBox*>(QStringLiteral("cxCheckBox1")), Qt::LeftButton); }
    // Types the debtor window's "Datum" over the date it shows, as a bookkeeper types it; an empty
    // text deletes it.
    void typeDate(const QString& date)
    {
        auto* field = debtors->findChild<QLineEdit*>(QStringLiteral("cxDateEdit1"));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, date);
    }
    void typeAmount(const QString& amount)
    {
        auto* field = debtors->findChild<QLineEdit*>(QStringLiteral("eGesamtZahlBetrag"));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, amount);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QWidget main;
    partners::OpenItemWindowWidget* debtors = nullptr;
    partners::OpenItemWindowWidget* creditors = nullptr;
};

struct Case {
    const char* name;
    QString text;                 // the message, or the title of the list shown
    bool creditorWindow = false;  // else the debtor window
    const char* field = nullptr;  // the field that has the keyboard after it; none: the window keeps its own
    std::function<void()> act;    // what the bookkeeper does, from the window's start layout
};

TEST_F(WindowMessagesTest, EachBelongsToItsWindowAndGivesTheKeyboardBack)
{
    partnertests::ShownPrompts shown(prompts(), &main);
    const auto reset = [this] { click(debtors, "bReset"); };
    const Case cases[] = {
        {"Posten ohne Teilbetrag", partners::kBetragEingebenText, false, "eGesamtZahlBetrag",
         [&] {
             tick();
             clickItem(501);
         }},
        {"Teilbetrag unlesbar", platform::AmountEdit::InvalidMessage, false, "eGesamtZahlBetrag",
         [&] {
             tick();
             typeAmount(QStringLiteral("abc"));
         }},
        // The window starts over: the box has the keyboard, to be ticked anew.
        {"Teilbetrag negativ", partners::kImPlusText, false, "cxCheckBox1",
         [&] {
             tick();
             typeAmount(QStringLiteral("-5"));
         }},
        {"Teilbetrag zu gross", partners::kKleinerText, false, "eGesamtZahlBetrag",
         [&] {
             tick();
             typeAmount(QStringLiteral("150"));
             clickItem(501);
         }},
        {"Teilzahlung auf zwei Posten", partners::kNurEinPostenText, false, nullptr,
         [&] {
             tick();
             typeAmount(QStringLiteral("40"));
             clickItem(501);
             clickItem(502, Qt::ControlModifier);
         }},
        {"Zahlen ohne Bank", partners::kBankkontoText, false, "cbBank",
         [&] {
             clickItem(501);
             click(debtors, "bZahlen");
         }},
        {"Verrechnen mit einem Posten", partners::kMindestensZweiText, false, nullptr,
         [&] {
             clickItem(503);
             click(debtors, "bVerrechnen");
         }},
        {"Verrechnen ohne Gutschrift", partners::kNichtsZuVerrechnenText, false, nullptr,
         [&] {
             clickItem(501);
             clickItem(502, Qt::ControlModifier);
             click(debtors, "bVerrechnen");
         }},
        {"OP löschen ohne Datum", books::messages::kVoucherDateMissing, false, "cxDateEdit1",
         [&] {
             clickItem(502);
             typeDate(QString());
             click(debtors, "bDel");
         }},
        {"OP löschen", partners::kOpLoeschenText, false, nullptr,
         [&] {
             prompts().expectQuestion(false, partners::kOpLoeschenText);
             clickItem(502);
             typeDate(QStringLiteral("20.03.2025"));
             click(debtors, "bDel");
         }},
        {"Buchen ohne Datum", books::messages::kVoucherDateMissing, false, "cxDateEdit1",
         [&] {
             clickItem(502);
             debtors->findChild<QComboBox*>(QStringLiteral("cbBank"))->setCurrentIndex(0);
             click(debtors, "bZahlen");
             clickItem(502);
             typeDate(QString());
             click(debtors, "bBuchen");
         }},
        // 502 is paid now: a partial payment takes only an open item.
        {"Teilzahlung auf bezahlten Posten", partners::kNichtStatusBText, false, nullptr,
         [&] {
             tick();
             typeAmount(QStringLiteral("10"));
             clickItem(502);
         }},
        {"Teilzahlung auf Gutschrift", partners::kNichtMinusText, false, nullptr,
         [&] {
             tick();
             typeAmount(QStringLiteral("10"));
             clickItem(503);
         }},
        {"Mahnung ohne Auswahl", partners::kNichtsGewaehltText, false, nullptr, [&] { click(debtors, "bMahnung"); }},
        {"Sammelrechnung ohne Auswahl", partners::kNichtsGewaehltText, false, nullptr,
         [&] {
             debtors->grid().master().selectRows({});
             click(debtors, "bRechnung");
         }},
        // A credit note is not dunned; 502, paid, is not invoiced.
        {"Mahnung ohne mahnbaren Posten",
         partners::kKeinePositionMahnbarText + QStringLiteral("\n1 Posten ist im Minus (Gutschrift)."), false, nullptr,
         [&] {
             clickItem(503);
             click(debtors, "bMahnung");
         }},
        {"Sammelrechnung ohne fakturierbaren Posten",
         partners::kKeinePositionFakturierbarText
             + QStringLiteral("\n1 Posten ist als Zahlung vorbereitet und noch nicht gebucht."),
         false, nullptr,
         [&] {
             clickItem(502);
             click(debtors, "bRechnung");
         }},
        {"Sammelrechnung eines Debitors ohne Posten", partners::kKeineOffenenPostenText, false, nullptr,
         [&] {
             platform::grid::GridView& partners = debtors->grid().master();
             partners.selectRows({partners.findRow(QStringLiteral("Nr"), Value(std::int64_t{10200})).value()});
             click(debtors, "bRechnung");
         }},
        {"Zahlungsliste", partners::payments::TZahlungsListeISOXML::Caption, true, nullptr,
         [&] { click(creditors, "bZahlliste"); }},
        {"Sammelrechnung in der Vorschau", QStringLiteral("Vorschau - Rechnung"), false, nullptr,
         [&] {
             debtors->grid().master().selectRows({0});
             click(debtors, "bRechnung");
         }},
    };
    // The list, the report choice and the letters' preview are played, each through its refusals:
    // the report choice's "Design" without a file, then "Standard"; the list's export without a
    // bank, then without a date; the preview's PDF to a folder that does not exist. Each message of theirs belongs to them and gives them the keyboard back.
    const auto clickShowing = [&](QDialog& dialog, QWidget* button, const QString& text) {
        const std::size_t before = shown.shown().size();
        QTest::mouseClick(button, Qt::LeftButton);
        partnertests::ShownPrompts::settle();
        ASSERT_GT(shown.shown().size(), before);
        EXPECT_EQ(shown.shown().back().text, text);
        EXPECT_EQ(shown.shown().back().over, &dialog);
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
    };
    // Clicks the radio button on its circle: its middle may lie beyond the caption.
    const auto choose = [](QDialog& dialog, const QString& caption) {
        for (auto* button : dialog.findChild<QWidget*>(QStringLiteral("rgReport"))->findChildren<QRadioButton*>())
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    };
    shown.playDialog([&](QDialog& dialog) {
        if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("bOK"))) {
            choose(dialog, QStringLiteral("Design"));
            clickShowing(dialog, ok, partners::kDesignDateiText);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("beDesignDatei"));
            choose(dialog, QStringLiteral("Standard"));
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (auto* exportFile = dialog.findChild<QPushButton*>(QStringLiteral("bCT"))) {
            clickShowing(dialog, exportFile, partners::payments::TZahlungsListeISOXML::kChooseBankText);
            auto* banks = dialog.findChild<platform::grid::GridView*>(QStringLiteral("gridViewBanken"));
            ASSERT_GT(banks->displayedRowCount(), 0);
            banks->selectRows({0});
            clickShowing(dialog, exportFile, partners::payments::TZahlungsListeISOXML::kChooseDateText);
        } else if (auto* import = dialog.findChild<QPushButton*>(QStringLiteral("bImportESR"))) {
            clickShowing(dialog, import, partners::payments::TESRImport::kChooseFileText);
        } else if (auto* pdf = dialog.findChild<QPushButton*>(QStringLiteral("bPdf"))) {
            prompts().expectSaveFile(QStringLiteral("/nicht/vorhanden/Rechnung.pdf"));
            clickShowing(dialog, pdf, QStringLiteral("Die PDF-Datei \"Rechnung.pdf\" kann nicht geschrieben werden."));
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.creditorWindow ? creditors : debtors;
        reset();
        toFront(window);
        const std::size_t before = shown.shown().size();
        c.act();
        partnertests::ShownPrompts::settle();
        std::vector<partnertests::ShownPrompts::Shown> seen(shown.shown().begin() + static_cast<long>(before),
                                                             shown.shown().end());
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.text == c.text; });
        ASSERT_NE(it, seen.end()) << "not shown: " << c.text.toStdString() << "; said: "
                                  << prompts().messages().join(QLatin1Char('|')).toStdString() << "; shown: "
                                  << [&] {
                                         QStringList texts;
                                         for (const auto& s : seen)
                                             texts << s.text;
                                         return texts.join(QLatin1Char('|')).toStdString();
                                     }();
        EXPECT_EQ(it->over, window) << "shown over " << (it->over ? it->over->windowTitle().toStdString() : "nothing");
        for (const auto& s : seen)
            EXPECT_NE(s.over, &main) << "over the main window: " << s.text.toStdString();
        EXPECT_EQ(QApplication::activeWindow(), window)
            << "in front: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                                              : "none");
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->window(), window);
        if (c.field)
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.field));
    }
    // The ESR import is the main window's: its messages are its own, and the main window has the
    // keyboard after it.
    toFront(&main);
    const std::size_t before = shown.shown().size();
    session().Form1().run(books::Command::mESRImportClick);
    partnertests::ShownPrompts::settle();
    ASSERT_GT(shown.shown().size(), before);
    EXPECT_EQ(shown.shown()[before].text, partners::payments::TESRImport::Caption);
    EXPECT_EQ(shown.shown()[before].over, &main);
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
