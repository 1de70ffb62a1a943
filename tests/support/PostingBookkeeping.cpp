/*
 * Sets up a test bookkeeping for posting. It adds settings with discount and exchange accounts, a
 * fixed chart of accounts, partners, VAT codes and one EUR rate, then a posting window and a
 * poster, and starts the engine. Helpers build Booking requests for invoices and payments, post
 * them, look up the resulting open items, and change terms, rates and item state directly in the
 * tables. setTerms and useKmuRevenueAccounts call reload afterwards. reload reloads the account
 * collection, initialises the engine and starts the poster, in that order.
 */
#include "support/PostingBookkeeping.h"

#include "books/collection/TContoCollection.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace testsupport {

using platform::db::Statement;

books::BuchhaltungRow PostingBookkeeping::settings()
{
    // Adds the discount and exchange accounts to the base row; their numbers 3800, 4900, 6940 and
    // 6950 match accounts the constructor creates.
    books::BuchhaltungRow row = SettingsRow().foreignCurrencies().enterAsTab();
    row.GewaehrteSkonti_Nr = 3800;
    row.GewaehrteSkonti = QStringLiteral("Gewährte Skonti");
    row.ErhalteneSkonti_Nr = 4900;
    row.ErhalteneSkonti = QStringLiteral("Erhaltene Skonti");
    row.KGewinnKonto_Nr = 6950;
    row.KGewinnKonto = QStringLiteral("Kursgewinne");
    row.KVerlustKonto_Nr = 6940;
    row.KVerlustKonto = QStringLiteral("Kursverluste");
    return row;
}

books::BuchhaltungRow PostingBookkeeping::cashBasisSettings()
{
    books::BuchhaltungRow row = settings();
    // SollVersteuerung 0 makes the constructor add 2201 and 3290 under the names given here.
    row.SollVersteuerung = 0;
    row.UStIstVKonto_Nr = 2201;
    row.UStIstVKonto = QStringLiteral("MWST nicht fällig");
    row.ErtragIstVKonto_Nr = 3290;
    row.ErtragIstVKonto = QStringLiteral("Ertrag nicht fällig");
    return row;
}

PostingBookkeeping::PostingBookkeeping()
    : PostingBookkeeping(settings())
{
}

PostingBookkeeping::PostingBookkeeping(const books::BuchhaltungRow& settings)
    : PostingBookkeeping(settings, bareContext)
{
}

PostingBookkeeping::PostingBookkeeping(const books::BuchhaltungRow& settings, const ContextMaker& make,
                                       const PostingWindow& window)
    : TemplateBookkeeping(settings, make)
{
    // A window factory lets a test use a window owned elsewhere; otherwise the fixture owns one.
    // Either way window_ points at the window in use.
    if (window) {
        window_ = &window(session());
    } else {
        ownWindow_ = std::make_unique<posting::TBuchungsErfassung>(session());
        window_ = ownWindow_.get();
    }
    // Only settings with SollVersteuerung 0 get 2201 and 3290, the accounts that cashBasisSettings
    // names.
    if (settings.SollVersteuerung == 0) {
        addKonto(2201, QStringLiteral("MWST nicht fällig"), 2);
        addKonto(3290, QStringLiteral("Ertrag nicht fällig"), 4);
    }
    addKonto(1000, QStringLiteral("Kasse"), 1);
    addKonto(1020, QStringLiteral("Bank"), 1, 124);
    addKonto(1025, QStringLiteral("Bank EUR"), 1, 124, {}, QStringLiteral("Aktiv"), QStringLiteral("EUR"));
    addKonto(1100, QStringLiteral("Debitoren"), 1);
    addKonto(1170, QStringLiteral("Vorsteuer"), 1);
    addKonto(1500, QStringLiteral("Maschinen"), 1, 111);
    addKonto(2000, QStringLiteral("Kreditoren"), 2);
    addKonto(2030, QStringLiteral("Darlehen EUR"), 2, 0, {}, QStringLiteral("Passiv"), QStringLiteral("EUR"));
    addKonto(2200, QStringLiteral("Geschuldete MWST"), 2);
    addKonto(2203, QStringLiteral("Bezugsteuer"), 2);
    addKonto(3200, QStringLiteral("Warenertrag"), 4, 0, QStringLiteral("V77"));
    addKonto(3800, QStringLiteral("Gewährte Skonti"), 4);
    addKonto(4000, QStringLiteral("Materialaufwand"), 3, 0, QStringLiteral("E77"));
    addKonto(4900, QStringLiteral("Erhaltene Skonti"), 3);
    addKonto(6940, QStringLiteral("Kursverluste"), 3);
    addKonto(6950, QStringLiteral("Kursgewinne"), 4);
    addKonto(6510, QStringLiteral("Nicht abziehbare Vorsteuer"), 3);
    addKonto(9000, QStringLiteral("Eröffnungsbilanz"), 5);
    // The EUR partners 100002 and 200003 count as foreign for isForeign unless EUR is the book's
    // base currency.
    addPartner(books::AccountKind::Debtor, 100001, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 100002, QStringLiteral("Euro GmbH"), QStringLiteral("EUR"));
    addPartner(books::AccountKind::Creditor, 200001, QStringLiteral("Lieferant AG"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Creditor, 200002, QStringLiteral("Werkstatt AG"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Creditor, 200003, QStringLiteral("Euro Supplies GmbH"), QStringLiteral("EUR"));

    // After the code come the Vorsteuer account, USt account and Netto, then Skonto, NaS account
    // and NaS percent. For example, NA77 books to 1170 with NaS 20.0 on 6510, and S77 is the only
    // code with Skonto 1.
    addCode(QStringLiteral("V77"), 0, 2200, 0);
    addCode(QStringLiteral("V77N"), 0, 2200, 1);
    addCode(QStringLiteral("E77"), 1170, 0, 0);
    addCode(QStringLiteral("E77N"), 1170, 0, 1);
    addCode(QStringLiteral("B77"), 1170, 2203, 0);
    addCode(QStringLiteral("NA77"), 1170, 0, 0, 0, 6510, 20.0);
    addCode(QStringLiteral("S77"), 1170, 2200, 0, 1);
    addCode(QStringLiteral("X77"), 0, 0, 0);
    addCode(QStringLiteral("0"), 0, 2200, 0);
    // A single EUR-to-CHF rate at 1.08; setExchangeRate overwrites every Wechselkurs row, which
    // here is this one.
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 'Euro', 1.08)"));

    engine().cxCheckBox1 = false;
    // The poster is made after all rows exist and before reload, which starts it.
    poster_ = std::make_unique<posting::Poster>(session());
    // A failed start throws, so a broken fixture stops the test inside its constructor.
    if (!reload())
        throw std::runtime_error("the posting engine did not start");
}

bool PostingBookkeeping::reload()
{
    // Short-circuits: Init runs only after the collection reloads, and the poster starts only
    // after Init succeeds.
    return reloadCollection() && engine().Init() && poster().start();
}

bool PostingBookkeeping::useKmuRevenueAccounts()
{
    // Renames 3200 and 2200, adds 3210 and 2201 with their Kennzahl values, then reloads so the
    // collection holds the new accounts.
    execute(QStringLiteral("update Konto set Name = 'Handelserlöse', MwSt_Satz = 'U81', Kennzahl = '303' where Konto_Nr = 3200"));
    execute(QStringLiteral("update Konto set Name = 'Geschuldete MWST Normalsatz', Kennzahl = '3035' where Konto_Nr = 2200"));
    addKonto(3210, QStringLiteral("Handelserlöse reduzierter Satz"), 4, 0, QStringLiteral("U26"));
    addKonto(2201, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
    execute(QStringLiteral("update Konto set Kennzahl = '313' where Konto_Nr = 3210"));
    execute(QStringLiteral("update Konto set Kennzahl = '3135' where Konto_Nr = 2201"));
    return reload();
}

void PostingBookkeeping::addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto,
                                 int nasKonto, double nasProzent, double prozent)
{
    Statement insert(connection(), QStringLiteral(
        "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
        "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
        "values (:Code, :Code, :Prozent, :V, 'Vorsteuer', :U, :UName, :NaS, :NaSKonto, 'Nicht abziehbare Vorsteuer', :Netto, :Skonto)"));
    // The SQL uses :Code twice, so this one binding makes the description equal to the code.
    insert.setString(QStringLiteral("Code"), code).setDouble(QStringLiteral("Prozent"), prozent).setInt(QStringLiteral("V"), vorsteuer).setInt(QStringLiteral("U"), umsatzsteuer);
    // The USt account name follows the number: 2203 gets Bezugsteuer, and any other number, 0
    // included, gets Geschuldete MWST.
    insert.setString(QStringLiteral("UName"), umsatzsteuer == 2203 ? QStringLiteral("Bezugsteuer") : QStringLiteral("Geschuldete MWST"));
    insert.setDouble(QStringLiteral("NaS"), nasProzent).setInt(QStringLiteral("NaSKonto"), nasKonto);
    insert.setInt(QStringLiteral("Netto"), netto).setInt(QStringLiteral("Skonto"), skonto);
    insert.execute();
}

bool PostingBookkeeping::isDebtor(int partnerNr)
{
    // A number missing from the collection gives false, so callers treat it as a creditor.
    const books::TKonto* konto = session().ContoCollection()->FindKonto(partnerNr);
    return konto && konto->isDebtor();
}

bool PostingBookkeeping::isForeign(int kontoNr)
{
    const books::TKonto* konto = session().ContoCollection()->FindKonto(kontoNr);
    // True only for an account marked foreign whose currency differs from the current base
    // currency; unknown numbers give false.
    return konto && konto->isForeignCurrency() && konto->FremdWaehrung != session().State().AktBasisWaehrung;
}

void PostingBookkeeping::setTerms(int partnerNr, const Terms& terms)
{
    const bool debtor = isDebtor(partnerNr);
    // Only the debtor table has A_Prozent, so that parameter is bound only on the debtor branch.
    Statement update(connection(), debtor
        ? QStringLiteral("update Debitoren set SkontoTage = :Tage, SkontoSatz = :Satz, MahnenNach = :Mahn, "
                         "A_Prozent = :A where Debitor_Nr = :Nr")
        : QStringLiteral("update Kreditoren set SkontoTage = :Tage, SkontoSatz = :Satz, MahnenNach = :Mahn "
                         "where Kreditor_Nr = :Nr"));
    update.setInt(QStringLiteral("Tage"), terms.skontoTage).setDouble(QStringLiteral("Satz"), terms.skontoSatz);
    update.setInt(QStringLiteral("Mahn"), terms.mahnTage).setInt(QStringLiteral("Nr"), partnerNr);
    if (debtor)
        update.setDouble(QStringLiteral("A"), terms.ausbuchenProzent);
    update.execute();
    // Terms are written straight to the table, so the collection, engine and poster are reloaded
    // afterwards.
    if (!reload())
        throw std::runtime_error("the posting engine did not start again");
}

posting::Booking PostingBookkeeping::invoiceRequest(int partnerNr, const QString& beleg, Money amount,
                                                          const QString& code)
{
    // A debtor invoice debits the partner and credits 3200; a creditor invoice debits 4000 and
    // credits the partner. The placeholder amount "0" is replaced just below.
    posting::Booking r = isDebtor(partnerNr) ? request(partnerNr, 3200, "0", code) : request(4000, partnerNr, "0", code);
    r.Beleg_Nr = beleg;
    r.Text = QStringLiteral("Rechnung %1").arg(beleg);
    r.BasisBetrag = amount;
    // A foreign partner gets the same number as its foreign amount too; for example, 1080 for
    // partner 100002 sets both BasisBetrag and FWBetrag to 1080.
    if (isForeign(partnerNr))
        r.FWBetrag = amount;
    return r;
}

int PostingBookkeeping::invoice(int partnerNr, const QString& beleg, const char* amount, const QString& code)
{
    const posting::PostingOutcome outcome = post(invoiceRequest(partnerNr, beleg, m(amount), code));
    if (outcome.result != posting::PostingResult::Posted)
        throw std::runtime_error("the invoice was not posted: " + outcome.message.toStdString());
    // Returns the OP_Nr of the open item found by partner and voucher, or 0 when no item was
    // created.
    const auto found = item(partnerNr, beleg);
    return found ? found->OP_Nr : 0;
}

posting::Booking PostingBookkeeping::payment(int partnerNr, const QString& opBeleg, Money amount, int counter)
{
    // Mirrors the invoice: a debtor's payment debits the counter account and credits the partner,
    // and a creditor's does the reverse. The voucher is Z- followed by the open item's voucher,
    // and the document date is later than request's default.
    posting::Booking r = isDebtor(partnerNr) ? request(counter, partnerNr, "0", QString())
                                                    : request(partnerNr, counter, "0", QString());
    r.Beleg_Nr = QStringLiteral("Z-%1").arg(opBeleg);
    r.OPBeleg_Nr = opBeleg;
    r.Text = QStringLiteral("Zahlung %1").arg(opBeleg);
    r.BelegDatum = QDate(2025, 3, 20);
    r.BasisBetrag = amount;
    // Foreign if either side is, so a payment from 1025 (Bank EUR) to a base-currency partner
    // still sets FWBetrag.
    if (isForeign(partnerNr) || isForeign(counter))
        r.FWBetrag = amount;
    return r;
}

std::optional<books::OpenItemRow> PostingBookkeeping::item(int partnerNr, const QString& beleg)
{
    books::OpenItemStore& store = session().DataModule1().OpenItems();
    // Debtor and creditor items come from separate lookups, chosen by isDebtor.
    return isDebtor(partnerNr) ? store.GetDOPfromBeleg(partnerNr, beleg) : store.GetKOPfromBeleg(partnerNr, beleg);
}

void PostingBookkeeping::setExchangeRate(double rate)
{
    // With no where clause, every rate row gets the new rate.
    Statement update(connection(), QStringLiteral("update Wechselkurs set AktuellerWechselKurs = :Kurs"));
    update.setDouble(QStringLiteral("Kurs"), rate).execute();
}

void PostingBookkeeping::setItemState(int partnerNr, const QString& beleg, const QString& statusSign)
{
    Statement update(connection(), isDebtor(partnerNr)
        ? QStringLiteral("update Debitoren_OP set Status_Sign = :S where Debitor_Nr = :Nr and Beleg = :Beleg")
        : QStringLiteral("update Kreditoren_OP set Status_Sign = :S where Kreditor_Nr = :Nr and Beleg = :Beleg"));
    update.setString(QStringLiteral("S"), statusSign).setInt(QStringLiteral("Nr"), partnerNr);
    update.setString(QStringLiteral("Beleg"), beleg).execute();
}

void PostingBookkeeping::makeMerged(int partnerNr, const QString& beleg, const std::vector<VatSlot>& shares)
{
    // Precondition: an open item exists for this partner and voucher.
    books::OpenItemRow merged = *item(partnerNr, beleg);
    merged.S_MwSt = 1;
    // Copies only as many slots as both the shares and the item have; extra shares are ignored and
    // unfilled slots keep their values. S_MwSt is set to 1 in every case.
    for (std::size_t i = 0; i < shares.size() && i < merged.MwSt_Nr.size(); ++i) {
        merged.MwSt_Nr[i] = shares[i].kontoNr;
        merged.MwSt[i] = shares[i].kontoName;
        merged.SkontoMwSt[i] = m(shares[i].skontoMwSt);
    }
    session().DataModule1().OpenItems().update(isDebtor(partnerNr) ? books::AccountKind::Debtor
                                                                   : books::AccountKind::Creditor, merged);
}

posting::Booking PostingBookkeeping::request(int soll, int haben, const char* amount, std::optional<QString> code)
{
    posting::Booking r;
    // Fixed document and booking dates, the text and voucher B-1; callers overwrite what they
    // need.
    r.BelegDatum = QDate(2025, 3, 10);
    r.BuchungsDatum = QDate(2025, 3, 12);
    r.Text = QStringLiteral("Testbuchung");
    r.Soll = soll;
    r.Haben = haben;
    r.Beleg_Nr = QStringLiteral("B-1");
    r.BasisBetrag = m(amount);
    r.MwSt_Code = std::move(code);
    return r;
}

}  // namespace testsupport
