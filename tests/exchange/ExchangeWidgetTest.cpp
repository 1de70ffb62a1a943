// The windows "Import", "Backup" and "Restore" over their logic: what is enabled when they open,
// and password fields that are masked and empty at every showing.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TImport.h"
#include "exchange/TRestore.h"
#include "exchange/ui/BackupDialog.h"
#include "exchange/ui/ImportDialog.h"
#include "exchange/ui/RestoreDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ExchangeWidgetTest : public ::testing::Test {
protected:
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    exchange::DataExchange& exchange() { return book.session().Exchange(); }

    static void expectMaskedAndEmpty(QWidget& dialog)
    {
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("ePassword"));
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(password->text().isEmpty());
    }
};

TEST_F(ExchangeWidgetTest, ImportOffersItsTablesOnlyOnceASourceIsOpen)
{
    exchange::ImportDialog dialog(exchange().Import(), nullptr);
    auto* tables = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    ASSERT_NE(tables, nullptr);
    EXPECT_FALSE(tables->isEnabled());
    EXPECT_EQ(tables->count(), 25);
    EXPECT_EQ(tables->itemText(0), QStringLiteral("AnlageObjekte"));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cxButton2"))->isEnabled());
}

TEST_F(ExchangeWidgetTest, BackupShowsItsProfilesAndAnEmptyMaskedPassword)
{
    book.execute(QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Monat', '/a', '/b')"));
    exchange().Backup().ePassword = QStringLiteral("vom letzten Mal");
    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    expectMaskedAndEmpty(dialog);
    auto* saved = dialog.findChild<QComboBox*>(QStringLiteral("cbSaved"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->findText(QStringLiteral("Monat")), 0);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("eSave"))->echoMode(), QLineEdit::Password);
}

TEST_F(ExchangeWidgetTest, RestoreShowsAnEmptyMaskedPassword)
{
    exchange().Restore().ePassword = QStringLiteral("vom letzten Mal");
    exchange::RestoreDialog dialog(exchange().Restore(), nullptr);
    expectMaskedAndEmpty(dialog);
}

}  // namespace
