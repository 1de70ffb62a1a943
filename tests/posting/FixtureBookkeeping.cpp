/*
 * Builds a complete bookkeeping for posting tests on a temporary database. The constructor
 * attaches the session to the template copy and writes the bookkeeping row, then the matching
 * session state, the accounts, partners, VAT codes and one exchange rate. Last, it loads all of
 * this into the account collection and the posting engine. The add helpers write straight to the
 * tables, so anything added later reaches the collection only after reload(). The query helpers
 * read balances and counts back for assertions.
 */
#include "FixtureBookkeeping.h"

#include "books/collection/KontoLabel.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace postingtest {

using platform::db::Statement;

FixtureBookkeeping::FixtureBookkeeping(platform::Prompts& prompts)
{
    auto fixedClock = std::make_unique<platform::FixedClock>(QDate(2025, 3, 15));
    // The raw pointer is taken before the unique_ptr moves into the session, which then owns the
    // clock; after the move fixedClock is empty, so clock() relies on clock_.
    clock_ = fixedClock.get();
    session_ = std::make_unique<app::Session>(platform::ProgramFolder(testsupport::programDir()), prompts,
                                              std::move(fixedClock));
    // database_ is declared before session_, so the template copy exists by the time its
    // parameters are attached.
    connection().attach(database_.params());

    books::BuchhaltungRow row;
    row.Firma = QStringLiteral("Muster Treuhand GmbH");
    row.Bezeichnung = QStringLiteral("Test");
    row.KontenPlan_ID = 3;
    row.Von = QStringLiteral("01.01.2025");
    row.Bis = QStringLiteral("31.12.2025");
    row.BasisWaehrung = QStringLiteral("CHF");
    row.KPandFW = 1;
    row.DebitorKonto_Nr = 1100;
    row.DebitorKonto = QStringLiteral("Debitoren");
    row.KreditorKonto_Nr = 2000;
    row.KreditorKonto = QStringLiteral("Kreditoren");
    session_->DataModule1().insertBuchhaltung(row);

    // The state is filled by hand with the same currency, collective accounts and KPandFW as the
    // row just written, and the bookkeeping is marked open.
    books::BookkeepingState& state = session_->State();
    state.BH_Opened = true;
    state.Kontenplan_ID = books::ChartType::EFirma;
    state.AktBasisWaehrung = QStringLiteral("CHF");
    state.KPandFW = true;
    state.SollVersteuerung = true;
    state.DebitorKonto_Nr = 1100;
    state.DebitorKonto = QStringLiteral("Debitoren");
    state.KreditorKonto_Nr = 2000;
    state.KreditorKonto = QStringLiteral("Kreditoren");

    // 1025 and 2030 carry EUR as foreign currency; 3200 and 4000 name the default codes V77 and
    // E77.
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
    addKonto(4000, QStringLiteral("Materialaufwand"), 3, 0, QStringLiteral("E77"));
    addKonto(6510, QStringLiteral("Nicht abziehbare Vorsteuer"), 3);
    addKonto(9000, QStringLiteral("Eröffnungsbilanz"), 5);
    // Each partner also gets a personal account under its own number, so partner numbers work in
    // request(), label() and saldo().
    addPartner("Debitoren", 100001, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner("Debitoren", 100002, QStringLiteral("Euro GmbH"), QStringLiteral("EUR"));
    addPartner("Kreditoren", 200001, QStringLiteral("Lieferant AG"), QStringLiteral("CHF"));
    addPartner("Kreditoren", 200002, QStringLiteral("Werkstatt AG"), QStringLiteral("CHF"));

    // Arguments: input-tax account, output-tax account, net flag, then discount flag,
    // non-deductible account and percent; only NA77 sends 20 % to 6510.
    addCode(QStringLiteral("V77"), 0, 2200, 0);
    addCode(QStringLiteral("V77N"), 0, 2200, 1);
    addCode(QStringLiteral("E77"), 1170, 0, 0);
    addCode(QStringLiteral("E77N"), 1170, 0, 1);
    addCode(QStringLiteral("B77"), 1170, 2203, 0);
    addCode(QStringLiteral("NA77"), 1170, 0, 0, 0, 6510, 20.0);
    addCode(QStringLiteral("S77"), 1170, 2200, 0, 1);
    addCode(QStringLiteral("X77"), 0, 0, 0);
    addCode(QStringLiteral("0"), 0, 2200, 0);
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 'Euro', 1.08)"));

    engine().cxCheckBox1 = false;
    // Must run after every row is inserted, since it loads the collection from the tables; a
    // failure aborts construction.
    if (!reload())
        throw std::runtime_error("the posting engine did not start");
}

FixtureBookkeeping::~FixtureBookkeeping()
{
    // Runs before any member is destroyed, so the session and database copy still exist while
    // detaching.
    connection().detach();
}

bool FixtureBookkeeping::reload()
{
    // && stops at the first step returning false, so Init() never runs on a collection that failed
    // to load.
    return session_->ContoLoader().LoadInCS() && session_->ContoLoader().LoadInEroeffnungList() && engine().Init();
}

void FixtureBookkeeping::execute(const QString& sql)
{
    Statement(connection(), sql).execute();
}

void FixtureBookkeeping::addKonto(int nr, const QString& name, int spalte, int kategorie, const QString& mwstSatz,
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

void FixtureBookkeeping::addPartner(const char* table, int nr, const QString& name, const QString& waehrung)
{
    // Any table name other than Debitoren gets the Kreditor_Nr column.
    const QString key = QString::fromLatin1(table) == QStringLiteral("Debitoren") ? QStringLiteral("Debitor_Nr")
                                                                                   : QStringLiteral("Kreditor_Nr");
    Statement insert(connection(), QStringLiteral("insert into %1 (%2, Name, Waehrung) values (:Nr, :Name, :W)")
                                       .arg(QString::fromLatin1(table), key));
    insert.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name).setString(QStringLiteral("W"), waehrung);
    insert.execute();
    // The personal account keeps the currency only when it is not the base currency.
    addKonto(nr, name, 6, 0, {}, QStringLiteral("e"), waehrung == QStringLiteral("CHF") ? QStringLiteral("e") : waehrung);
}

void FixtureBookkeeping::addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto, int nasKonto,
                             double nasProzent)
{
    // :Code fills both Code and Beschreibung, and every code gets 7.7 percent.
    Statement insert(connection(), QStringLiteral(
        "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
        "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
        "values (:Code, :Code, 7.7, :V, 'Vorsteuer', :U, :UName, :NaS, :NaSKonto, 'Nicht abziehbare Vorsteuer', :Netto, :Skonto)"));
    insert.setString(QStringLiteral("Code"), code).setInt(QStringLiteral("V"), vorsteuer).setInt(QStringLiteral("U"), umsatzsteuer);
    // Only 2203 is named Bezugsteuer; every other number, 0 included, gets Geschuldete MWST.
    insert.setString(QStringLiteral("UName"), umsatzsteuer == 2203 ? QStringLiteral("Bezugsteuer") : QStringLiteral("Geschuldete MWST"));
    insert.setDouble(QStringLiteral("NaS"), nasProzent).setInt(QStringLiteral("NaSKonto"), nasKonto);
    insert.setInt(QStringLiteral("Netto"), netto).setInt(QStringLiteral("Skonto"), skonto);
    insert.execute();
}

QString FixtureBookkeeping::label(int kontoNr) const
{
    const books::TKonto* konto = session_->ContoCollection()->FindKonto(kontoNr);
    // An account missing from the collection yields e.g. "4711 ?" for 4711.
    return konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name) : QStringLiteral("%1 ?").arg(kontoNr);
}

posting::BookingRequest FixtureBookkeeping::request(int soll, int haben, const char* amount, std::optional<QString> code)
{
    posting::BookingRequest r;
    // Both dates lie inside the 2025 period and before the fixed clock's 15 March.
    r.BelegDatum = QDate(2025, 3, 10);
    r.BuchungsDatum = QDate(2025, 3, 12);
    r.Text = QStringLiteral("Testbuchung");
    r.Soll = label(soll);
    r.Haben = label(haben);
    r.Beleg_Nr = QStringLiteral("B-1");
    r.BasisBetrag = m(amount);
    r.MwSt_Code = std::move(code);
    return r;
}

Money FixtureBookkeeping::saldo(int kontoNr)
{
    // The result is dereferenced unchecked, so kontoNr must be known to the data module.
    return *session_->DataModule1().GetKontoBetrag(kontoNr);
}

Money FixtureBookkeeping::fwSaldo(int kontoNr)
{
    Statement select(connection(), QStringLiteral("select FW_Saldo from Konto where Konto_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), kontoNr).execute();
    select.next();
    const Money value = select.getMoney(0);
    select.close();
    return value;
}

int FixtureBookkeeping::rows(const char* table)
{
    Statement select(connection(), QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)));
    select.execute();
    select.next();
    const int count = static_cast<int>(select.getInt(0));
    select.close();
    return count;
}

Money FixtureBookkeeping::balanceTotal()
{
    // Absolute values keep debits and credits from cancelling: with 108.00 on 1025 and 3200,
    // 100.00 foreign on 1025 and all else zero, the sum is 316.00.
    Statement select(connection(), QStringLiteral("select sum(abs(Saldo)) + sum(abs(FW_Saldo)) from Konto"));
    select.execute();
    select.next();
    const Money value = select.getMoney(0);
    select.close();
    return value;
}

}  // namespace postingtest
