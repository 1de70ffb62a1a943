// The partner icons: one rule, whatever changed the partner's items.

#include "PartnersFixture.h"

#include "books/datamodule/StatusIcons.h"
#include "partners/items/PartnerStatusIcons.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

// Partner bookkeeping fixture with a helper that reads one icon column of a debtor.
class PartnerIconsTest : public partnertests::PartnersBookkeeping, public testing::Test {
protected:
    // The column name is spliced into the SQL text, so only fixed column names are passed. Returns
    // the blob bytes of the given debtor's row.
    QByteArray icon(const char* column, int nr)
    {
        platform::db::Statement select(connection(), QStringLiteral("select %1 from Debitoren where Debitor_Nr = :Nr")
                                                          .arg(QLatin1String(column)));
        select.setInt(QStringLiteral("Nr"), nr).execute();
        select.next();
        const QByteArray bytes = select.getBlob(0);
        select.close();
        return bytes;
    }
};

TEST_F(PartnerIconsTest, RefreshFollowsTheItemsInTheCallersTransaction)
{
    addPartner(books::AccountKind::Debtor, 12000, QStringLiteral("Icons"), QStringLiteral("CHF"));
    // The expected bytes come from this same StatusIcons object, so each check compares identical
    // icon data, not file names.
    books::StatusIcons icons(session().programFolder());
    partners::PartnerStatusIcons refresher(session().DataModule1(), icons);
    // letters are the Status_Sign values inserted as items. verbuchen and mahnen are the icon
    // files expected in StatusVerbuchen and StatusMahnen.
    struct Case { const char* name; QStringList letters; const char* verbuchen; const char* mahnen; };
    // Any 'B' gives SP.ico for booking, and any 'M' gives M.ico for dunning; 'A' changes neither.
    // The last case runs after items existed and must fall back to E.ico for both.
    const Case cases[] = {
        {"none", {}, "E.ico", "E.ico"},
        {"B", {QStringLiteral("B")}, "SP.ico", "E.ico"},
        {"M", {QStringLiteral("M"), QStringLiteral("A")}, "E.ico", "M.ico"},
        {"both, two leads", {QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("M")}, "SP.ico", "M.ico"},
        {"last item gone", {}, "E.ico", "E.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("delete from Debitoren_OP"));
        // Item numbers count up from 1000, one for each letter in the case.
        int opNr = 1000;
        for (const QString& letter : c.letters)
            execute(QStringLiteral("insert into Debitoren_OP (OP_Nr, Debitor_Nr, Status_Sign) values (%1, 12000, '%2')")
                        .arg(opNr++).arg(letter));
        // refresh writes in the caller's transaction; the icons are read back only after the
        // commit.
        platform::db::TransactionGuard transaction(connection());
        refresher.refresh(books::AccountKind::Debtor, 12000);
        transaction.commit();
        EXPECT_EQ(icon("StatusVerbuchen", 12000), icons.icon(QString::fromLatin1(c.verbuchen)));
        EXPECT_EQ(icon("StatusMahnen", 12000), icons.icon(QString::fromLatin1(c.mahnen)));
    }
}

}  // namespace
