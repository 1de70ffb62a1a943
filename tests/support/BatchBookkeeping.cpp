/*
 * Sets up a session bookkeeping for batch-window tests, adding two debtors and the codes V8
 * (output tax 2200) and E8 (input tax 1170) at 8.1 %. The account collection is then reloaded so
 * that the window sees these rows, and the window is opened for a new booking; if either step
 * fails, construction throws. enter types a line field by field, and pendingRows reads back what
 * was stored.
 */
#include "support/BatchBookkeeping.h"

#include <stdexcept>

#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"

namespace testsupport {

BatchBookkeeping::BatchBookkeeping()
{
    addPartner(books::AccountKind::Debtor, 45, QStringLiteral("Kleinkunde"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Dollar Inc"), QStringLiteral("USD"));
    // Codes of the Swiss charts that the class rules of the batch window name.
    execute(QStringLiteral("insert into Mehrwertsteuer_EFirma (Code, MwSt_Prozent, USt_Konto_Nr) values ('V8', 8.1, 2200)"));
    execute(QStringLiteral("insert into Mehrwertsteuer_EFirma (Code, MwSt_Prozent, Vorsteuer_Konto_Nr) values ('E8', 8.1, 1170)"));
    // The rows were inserted with plain SQL, so the collection has to be reloaded before the
    // window can list them.
    if (!reloadCollection())
        throw std::runtime_error("the account collection did not load");
    stapel().Button_NeueBuchung_Click();
    if (!stapel().Showing)
        throw std::runtime_error("the batch window did not open");
}

void BatchBookkeeping::enter(const QDate& date, int soll, int haben, const char* amount, const QString& code,
                             const QString& text)
{
    journal::TBookingStapel& s = stapel();
    s.cxDateEdit1 = date;
    // Calls the field's exit handler, as leaving the date field would.
    s.cxDateEdit1Exit();
    s.cbStammText.Text = text;
    // Clears the selection before selecting by label, so each entry starts from no account.
    s.cbSoll.setItemIndex(-1);
    s.cbSoll.selectText(label(soll));
    s.cbHaben.setItemIndex(-1);
    s.cbHaben.selectText(label(haben));
    s.eBasisBetrag.setText(QString::fromLatin1(amount));
    // The chosen accounts may already have filled cbMwSt with a code. "-" empties it, and an empty
    // code leaves it as it is.
    if (code == QStringLiteral("-"))
        s.cbMwSt.setItemIndex(-1);
    else if (!code.isEmpty())
        s.cbMwSt.selectText(code);
}

std::vector<books::CBuchungRow> BatchBookkeeping::pendingRows()
{
    return session().DataModule1().PendingBookings().readAll();
}

}  // namespace testsupport
