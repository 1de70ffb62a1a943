/*
 * Implements the merged-payment test fixture. The constructor seeds two paying banks and the same
 * discount terms for four partners. merge and buchen drive the debtor or creditor open-item
 * window, chosen by partner number, the way a user would. The remaining helpers read results back
 * over the shared connection as strings or counts so tests can compare whole lists at once. Tests
 * call merge before buchen on the same items, because buchen only selects already merged leads and
 * presses the post button.
 */
#include "MergedPaymentFixture.h"

#include "app/Session.h"
#include "books/datamodule/StatusIcons.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace partnertests {

using platform::Money;
using platform::db::Statement;

// Returns a copy of the settings with AutoBelegNr set to 1, leaving the caller's row untouched;
// the constructor uses it for its default argument.
books::BuchhaltungRow MergedPaymentBook::withAutoBelegNr(books::BuchhaltungRow settings)
{
    settings.AutoBelegNr = 1;
    return settings;
}

MergedPaymentBook::MergedPaymentBook(books::BuchhaltungRow settings)
    : InSession(settings)
{
    // Registers banks 1020 and 1025 in ZahlBank so merge can find them in the window's cbBank
    // list; a bank number not registered here leaves cbBankIndex at -1.
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1025)"));
    // Gives each of the four test partners the same terms, which the class comment describes as a
    // 2 % discount within 10 days.
    for (const int partner : {100001, 100002, 200001, 200003})
        setTerms(partner, {10, 2.0, 0, 0.0});
}

// Chooses the window by number range alone: numbers below 200000 open DebitorenOP, all others
// KreditorenOP, so 100002 goes to the debtor window and 200003 to the creditor window.
partners::OpenItemWindow& MergedPaymentBook::window(int partnerNr)
{
    partners::Partners& windows = session().Partners();
    if (isDebtor(partnerNr))
        return windows.DebitorenOP();
    return windows.KreditorenOP();
}

void MergedPaymentBook::merge(int partnerNr, int opNr, int bankNr, std::optional<Money> partial, const QDate& datum)
{
    // Wraps the single item in a one-element vector, so it is also the last element and becomes
    // the lead.
    merge(partnerNr, std::vector<int>{opNr}, bankNr, partial, datum);
}

void MergedPaymentBook::merge(int partnerNr, const std::vector<int>& opNrs, int bankNr, std::optional<Money> partial,
                              const QDate& datum)
{
    partners::OpenItemWindow& w = window(partnerNr);
    // Steps follow a user's order: entry first, then the date followed by its exit handler so the
    // handler sees the new date, then the optional partial amount, and only then the selection.
    w.entryClick();
    w.cxDateEdit1 = datum;
    w.cxDateEdit1Exit();
    if (partial) {
        // The partial-payment box is ticked before the amount is entered.
        w.cxCheckBox1Click(true);
        w.eGesamtZahlBetragChanged(*partial);
    }
    // opNrs must not be empty, since back() on an empty vector is undefined; the last number is
    // passed as the focused item.
    w.selectionChanged(partnerNr, opNrs, opNrs.back());
    // Resets the bank choice, then keeps the last cbBank entry whose Konto_Nr matches; with no
    // match it stays -1.
    w.cbBankIndex = -1;
    for (std::size_t i = 0; i < w.cbBank.size(); ++i)
        if (w.cbBank[i].Konto_Nr == bankNr)
            w.cbBankIndex = static_cast<int>(i);
    // A false result from the payment button becomes an exception so a test cannot go on with an
    // unmerged item.
    if (!w.bZahlenClick())
        throw std::runtime_error("the payment was not merged");
}

bool MergedPaymentBook::buchen(int partnerNr, const std::vector<int>& leads, const QString& beleg,
                               const QDate& belegDatum)
{
    partners::OpenItemWindow& w = window(partnerNr);
    w.entryClick();
    // Selects the leads with the last one focused (leads must not be empty), then sets date and
    // voucher; the button's result is returned unchanged for the test to assert.
    w.selectionChanged(partnerNr, leads, leads.back());
    w.cxDateEdit1 = belegDatum;
    w.eBeleg_Nr = beleg;
    return w.bBuchenClick();
}

QStringList MergedPaymentBook::journal(const QString& beleg)
{
    // Formats each row of the voucher, in Buchung_Nr order, as debit account, credit account, base
    // amount and text; coalesce plus trimmed() drops the trailing space when Text1 is null.
    Statement select(connection(), QStringLiteral(
        "select SollKonto_Nr, HabenKonto_Nr, BasisBetrag, coalesce(Text1, '') from Buchung where Beleg_Nr = :Beleg "
        "order by Buchung_Nr"));
    select.setString(QStringLiteral("Beleg"), beleg).execute();
    QStringList lines;
    while (select.next())
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(select.getInt(0))
                     .arg(select.getInt(1))
                     .arg(select.getMoney(2).toString(), select.getString(3))
                     .trimmed();
    return lines;
}

QStringList MergedPaymentBook::foreignParts(const QString& beleg)
{
    // Blank or null BuchungsTyp and FremdWaehrung show as "-", an FremdWaehrung of "e" is shown as
    // "-" as well, and a null KursKonto shows as 0.
    Statement select(connection(), QStringLiteral(
        "select coalesce(nullif(BuchungsTyp, ''), '-'), coalesce(KursKonto, 0), "
        "coalesce(nullif(nullif(FremdWaehrung, ''), 'e'), '-'), Betrag "
        "from Buchung where Beleg_Nr = :Beleg order by Buchung_Nr"));
    select.setString(QStringLiteral("Beleg"), beleg).execute();
    QStringList lines;
    while (select.next()) {
        // A null or zero Betrag prints as "-", so a row without any foreign part reads "- 0 - -".
        const QString betrag = select.isNull(3) || select.getMoney(3).isZero() ? QStringLiteral("-")
                                                                              : select.getMoney(3).toString();
        lines << QStringLiteral("%1 %2 %3 %4").arg(select.getString(0)).arg(select.getInt(1)).arg(select.getString(2), betrag);
    }
    return lines;
}

QStringList MergedPaymentBook::cells(const QString& sql, int columns)
{
    Statement select(connection(), sql);
    select.execute();
    QStringList values;
    while (select.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << (select.isNull(i) ? QStringLiteral("<null>") : select.getString(i));
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

int MergedPaymentBook::belegGenerator()
{
    // gen_id with an increment of 0 reads the current value of GEN_BELEG_NR without advancing it.
    return count(QStringLiteral("select gen_id(GEN_BELEG_NR, 0) from rdb$database"));
}

std::optional<partners::OpenItemSnapshot> MergedPaymentBook::openItem(int partnerNr, int opNr)
{
    // Reads the item from the debtor or creditor side, chosen by the same number range as window.
    return partners::OpenItemSnapshots(connection()).readItem(sideOf(partnerNr), opNr);
}

int MergedPaymentBook::count(const QString& sql)
{
    Statement select(connection(), sql);
    select.execute();
    // Takes the first column of the first row, or 0 when there is no row; any later rows are
    // ignored.
    const int n = select.next() ? static_cast<int>(select.getInt(0)) : 0;
    select.close();
    return n;
}

QString MergedPaymentBook::verbuchenIcon(int partnerNr)
{
    // Reads the partner's StatusVerbuchen blob from Debitoren or Kreditoren by number range; a
    // missing partner gives an empty array.
    Statement select(connection(), isDebtor(partnerNr)
        ? QStringLiteral("select StatusVerbuchen from Debitoren where Debitor_Nr = :Nr")
        : QStringLiteral("select StatusVerbuchen from Kreditoren where Kreditor_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), partnerNr).execute();
    const QByteArray icon = select.next() ? select.getBlob(0) : QByteArray();
    select.close();
    // Compares the blob byte for byte with the icon files from the program folder, SP.ico first,
    // and returns "?" when neither matches.
    books::StatusIcons icons(session().programFolder());
    for (const QString& file : {QStringLiteral("SP.ico"), QStringLiteral("E.ico")})
        if (icons.icon(file) == icon)
            return file;
    return QStringLiteral("?");
}

void MergedPaymentBook::failThirdBooking(const QString& text)
{
    // Installs a counter sequence, an exception and a before-insert trigger on Buchung. Each
    // insert whose Text1 equals text advances the counter from this call on, and the insert that
    // brings it to 3 raises E_TEST and aborts.
    execute(QStringLiteral("create sequence T_FAIL_COUNT"));
    execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    // The text is the test's own, never input.
    execute(QStringLiteral("create trigger T_FAIL for Buchung before insert as begin "
                           "if (new.Text1 = '%1') then if (gen_id(T_FAIL_COUNT, 1) = 3) then exception E_TEST; end")
                .arg(text));
}

}  // namespace partnertests
