/*
 * Test fixture helpers for assets. The constructor adds a furniture account and a depreciation
 * account, reloads the chart and answers the sale-year dialog from the fixture's fields. The other
 * helpers drive the asset dialog the way a user would, then read the schedule and counts back from
 * the database.
 */
#include "AssetBook.h"

#include "app/Session.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

namespace assetstest {

using platform::db::Statement;

Money m(const char* text)
{
    // Dereferences the parse result unchecked, so only valid literal amounts may be passed in.
    return *Money::parse(QString::fromLatin1(text));
}

AssetBook::AssetBook()
{
    addKonto(1510, QStringLiteral("Mobiliar"), 1, 111);
    addKonto(6820, QStringLiteral("Abschreibungen"), 3, 307);
    // Reloaded after adding the accounts, so that the dialog's account lists contain them.
    reloadCollection();
    session().dialogs().bind(dialog.AbschreibungV, [this](accounts::TAbschreibungV& sale) {
        sale.FormShow();
        // With saleConfirmed false the sale dialog is shown but never confirmed.
        if (!saleConfirmed)
            return;
        sale.ceAbschreibungVerkaufsjahr.setText(QString::fromLatin1(abschreibung));
        sale.ceVerkaufspreis.setText(QString::fromLatin1(preis));
        sale.bOkClick();
    });
    dialog.FormShow();
}

void AssetBook::fill(const NewAsset& asset)
{
    dialog.cbAnlagenKonto.selectText(label(asset.konto));
    dialog.cbAfaKonto.selectText(label(6820));
    dialog.eBezeichnung.Text = asset.name;
    dialog.eNr.Text = asset.nr;
    dialog.ceWert.setText(QString::fromLatin1(asset.wert));
    dialog.dAnschaffungsDatum = asset.bought;
    dialog.cbNutzungsdauer.selectText(QString::number(asset.years));
    dialog.cAfAMonatsGenauA = asset.monatsgenau;
}

int AssetBook::saveLinear(const NewAsset& asset)
{
    // Follows a user's order: new, fill, compute, save.
    dialog.bNewClick();
    fill(asset);
    dialog.bCalcClick();
    dialog.bSaveClick();
    // After a save, the saved key must be the dialog's current one.
    EXPECT_EQ(dialog.eAnlage_ID, dialog.AktID);
    return dialog.AktID;
}

void AssetBook::choose(int anlageId)
{
    // Selects the item holding the key, then runs the change reaction that the combo box would
    // fire.
    for (int i = 0; i < dialog.cbAnlage.count(); ++i)
        if (dialog.cbAnlage.item(i).object.Anlage_ID == anlageId)
            dialog.cbAnlage.setItemIndex(i);
    dialog.cbAnlagePropertiesEditValueChanged();
}

QStringList AssetBook::schedule(int anlageId)
{
    Statement query(connection(), QStringLiteral(
        "select Jahr, BuchwertAnfang, AfABetrag, Abgang, BuchwertEnde, Gebucht from Abschreibungen "
        "where Anlage_ID = :Id order by Jahr"));
    query.setInt(QStringLiteral("Id"), anlageId).execute();
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(query.getInt(0)).arg(query.getMoney(1).toString(),
                    query.getMoney(2).toString(), query.getMoney(3).toString(), query.getMoney(4).toString())
                    .arg(query.getInt(5));
    return rows;
}

int AssetBook::count(const QString& sql)
{
    Statement query(connection(), sql);
    query.execute();
    // Reads the first column of the first row, so the query must return at least one row.
    query.next();
    return static_cast<int>(query.getInt(0));
}

}  // namespace assetstest
