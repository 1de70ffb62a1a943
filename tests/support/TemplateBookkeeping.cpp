/*
 * Sets up a test bookkeeping on a database from the fixture. The constructor attaches the
 * connection, inserts the settings row, reads that row into the session state, marks the books
 * open and loads the account collection, and only then creates the invariant checks. The helpers
 * read and write the Konto, Debitoren and Kreditoren tables directly through the same connection.
 * label instead reads the loaded collection, and saldo reads through the data module.
 */
#include "support/TemplateBookkeeping.h"

#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace testsupport {

using platform::db::Statement;

TemplateBookkeeping::TemplateBookkeeping(const books::BuchhaltungRow& settings, const ContextMaker& make)
    : test_(programDir(), testToday(), make)
{
    connection().attach(database_.params());
    session().DataModule1().insertBuchhaltung(settings);
    // The state is filled from the same row that was inserted, so the database and the session
    // start with equal settings, and this happens before the collection loads.
    books::readSettingsRow(settings, session().State());
    session().State().BH_Opened = true;
    if (!reloadCollection())
        throw std::runtime_error("the account collection of the test bookkeeping did not load");
    invariants_ = std::make_unique<BookInvariants>(connection());
}

TemplateBookkeeping::~TemplateBookkeeping()
{
    connection().detach();
}

bool TemplateBookkeeping::reloadCollection()
{
    // The opening-balance list loads only when the collection itself loaded; false from either
    // step gives false.
    return session().ContoLoader().LoadInCS() && session().ContoLoader().LoadInEroeffnungList();
}

void TemplateBookkeeping::execute(const QString& sql)
{
    Statement(connection(), sql).execute();
}

void TemplateBookkeeping::addKonto(int nr, const QString& name, int spalte, int kategorie, const QString& mwstSatz,
                                   const QString& kursKonto, const QString& fremdwaehrung)
{
    Statement insert(connection(), QStringLiteral(
        "insert into Konto (Konto_Nr, Name, Spalten_Nr, Kategorie, MwSt_Satz, Kurs_Konto, Fremdwaehrung) "
        "values (:Nr, :Name, :Spalte, :Kategorie, :MwSt, :Kurs, :FW)"));
    insert.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name).setInt(QStringLiteral("Spalte"), spalte);
    insert.setInt(QStringLiteral("Kategorie"), kategorie).setString(QStringLiteral("MwSt"), mwstSatz);
    insert.setString(QStringLiteral("Kurs"), kursKonto).setString(QStringLiteral("FW"), fremdwaehrung);
    insert.execute();
}

void TemplateBookkeeping::addPartner(books::AccountKind side, int nr, const QString& name, const QString& waehrung)
{
    // The side picks the table; any kind other than Debtor goes to Kreditoren.
    Statement insert(connection(), side == books::AccountKind::Debtor
        ? QStringLiteral("insert into Debitoren (Debitor_Nr, Name, Waehrung) values (:Nr, :Name, :W)")
        : QStringLiteral("insert into Kreditoren (Kreditor_Nr, Name, Waehrung) values (:Nr, :Name, :W)"));
    insert.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name).setString(QStringLiteral("W"), waehrung);
    insert.execute();
    // The personal account keeps the currency only when it is not the base currency.
    const bool baseCurrency = waehrung == session().State().AktBasisWaehrung;
    // The personal account gets column 6, category 0, no VAT rate and "e" as its rate account. For
    // example, a EUR partner in CHF books gets EUR as its currency, while a CHF partner gets "e"
    // there as well.
    addKonto(nr, name, 6, 0, {}, QStringLiteral("e"), baseCurrency ? QStringLiteral("e") : waehrung);
}

QString TemplateBookkeeping::label(int kontoNr) const
{
    const books::TKonto* konto = test_.context().ContoCollection()->FindKonto(kontoNr);
    // An account missing from the loaded collection shows as its number and a question mark, e.g.
    // "4711 ?".
    return konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name) : QStringLiteral("%1 ?").arg(kontoNr);
}

Money TemplateBookkeeping::saldo(int kontoNr)
{
    return *session().DataModule1().GetKontoBetrag(kontoNr);
}

Money TemplateBookkeeping::fwSaldo(int kontoNr)
{
    Statement select(connection(), QStringLiteral("select FW_Saldo from Konto where Konto_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), kontoNr).execute();
    // An unknown account number throws instead of giving zero.
    if (!select.next())
        throw std::runtime_error("no account " + std::to_string(kontoNr));
    const Money value = select.getMoney(0);
    select.close();
    return value;
}

int TemplateBookkeeping::rows(const char* table)
{
    // Table names come from the test's own code, never from data.
    return static_cast<int>(scalar(connection(), QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))));
}

Money TemplateBookkeeping::balanceTotal()
{
    // Absolute values are summed, so balances do not cancel: +100 and -100 give 200, and any
    // nonzero balance in either currency makes the total nonzero.
    Statement select(connection(), QStringLiteral("select sum(abs(Saldo)) + sum(abs(FW_Saldo)) from Konto"));
    select.execute();
    select.next();
    const Money value = select.getMoney(0);
    select.close();
    return value;
}

}  // namespace testsupport
