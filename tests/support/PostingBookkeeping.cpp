#include "support/PostingBookkeeping.h"

#include "platform/db/Statement.h"

#include <stdexcept>

namespace testsupport {

using platform::db::Statement;

books::BuchhaltungRow PostingBookkeeping::settings()
{
    return SettingsRow().foreignCurrencies().enterAsTab();
}

PostingBookkeeping::PostingBookkeeping()
    : TemplateBookkeeping(settings())
{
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
    addPartner(Side::Debitor, 100001, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner(Side::Debitor, 100002, QStringLiteral("Euro GmbH"), QStringLiteral("EUR"));
    addPartner(Side::Kreditor, 200001, QStringLiteral("Lieferant AG"), QStringLiteral("CHF"));
    addPartner(Side::Kreditor, 200002, QStringLiteral("Werkstatt AG"), QStringLiteral("CHF"));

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
    if (!reload())
        throw std::runtime_error("the posting engine did not start");
}

bool PostingBookkeeping::reload()
{
    return reloadCollection() && engine().Init();
}

void PostingBookkeeping::addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto,
                                 int nasKonto, double nasProzent)
{
    Statement insert(connection(), QStringLiteral(
        "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
        "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
        "values (:Code, :Code, 7.7, :V, 'Vorsteuer', :U, :UName, :NaS, :NaSKonto, 'Nicht abziehbare Vorsteuer', :Netto, :Skonto)"));
    insert.setString(QStringLiteral("Code"), code).setInt(QStringLiteral("V"), vorsteuer).setInt(QStringLiteral("U"), umsatzsteuer);
    insert.setString(QStringLiteral("UName"), umsatzsteuer == 2203 ? QStringLiteral("Bezugsteuer") : QStringLiteral("Geschuldete MWST"));
    insert.setDouble(QStringLiteral("NaS"), nasProzent).setInt(QStringLiteral("NaSKonto"), nasKonto);
    insert.setInt(QStringLiteral("Netto"), netto).setInt(QStringLiteral("Skonto"), skonto);
    insert.execute();
}

posting::BookingRequest PostingBookkeeping::request(int soll, int haben, const char* amount, std::optional<QString> code)
{
    posting::BookingRequest r;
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

}  // namespace testsupport
