#include "books/datamodule/TDataModule1.h"

#include "books/datamodule/ColumnMap.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <array>

namespace books {
namespace {

using platform::Money;
using platform::db::DbError;
using platform::db::Statement;

// Firebird's codes for a row changed by a concurrent transaction that has since committed.
constexpr long kIscDeadlock = 335544336;
constexpr long kIscUpdateConflict = 335544451;
constexpr int kConflictRetries = 10;

bool isUpdateConflict(const DbError& error)
{
    return error.gdsCode() == kIscDeadlock || error.gdsCode() == kIscUpdateConflict;
}

const ColumnMap<BuchhaltungRow>& buchhaltungColumns()
{
    static const ColumnMap<BuchhaltungRow> map = [] {
        ColumnMap<BuchhaltungRow> m;
        m.add("Firma", &BuchhaltungRow::Firma)
            .add("Bezeichnung", &BuchhaltungRow::Bezeichnung)
            .add("Strasse", &BuchhaltungRow::Strasse)
            .add("PLZ", &BuchhaltungRow::PLZ)
            .add("Ort", &BuchhaltungRow::Ort)
            .add("Land", &BuchhaltungRow::Land)
            .add("EMail", &BuchhaltungRow::EMail)
            .add("Steuernummer", &BuchhaltungRow::Steuernummer)
            .add("UStID", &BuchhaltungRow::UStID)
            .add("Ref_Nr", &BuchhaltungRow::Ref_Nr)
            .add("BH_Typ", &BuchhaltungRow::BH_Typ)
            .add("KontenPlan_ID", &BuchhaltungRow::KontenPlan_ID)
            .add("Von", &BuchhaltungRow::Von)
            .add("Bis", &BuchhaltungRow::Bis)
            .add("Datum_Eroeff", &BuchhaltungRow::Datum_Eroeff)
            .add("SperrDatum", &BuchhaltungRow::SperrDatum)
            .add("Status", &BuchhaltungRow::Status)
            .add("BasisWaehrung", &BuchhaltungRow::BasisWaehrung)
            .add("ZweitWaehrung", &BuchhaltungRow::ZweitWaehrung)
            .add("KPandFW", &BuchhaltungRow::KPandFW)
            .add("UStFrei", &BuchhaltungRow::UStFrei)
            .add("SollVersteuerung", &BuchhaltungRow::SollVersteuerung)
            .add("DebitorKonto_Nr", &BuchhaltungRow::DebitorKonto_Nr)
            .add("DebitorKonto", &BuchhaltungRow::DebitorKonto)
            .add("KreditorKonto_Nr", &BuchhaltungRow::KreditorKonto_Nr)
            .add("KreditorKonto", &BuchhaltungRow::KreditorKonto)
            .add("VorsteuerKonto_Nr", &BuchhaltungRow::VorsteuerKonto_Nr)
            .add("VorsteuerKonto", &BuchhaltungRow::VorsteuerKonto)
            .add("MwStKonto_Nr", &BuchhaltungRow::MwStKonto_Nr)
            .add("MwStKonto", &BuchhaltungRow::MwStKonto)
            .add("GewaehrteSkonti_Nr", &BuchhaltungRow::GewaehrteSkonti_Nr)
            .add("GewaehrteSkonti", &BuchhaltungRow::GewaehrteSkonti)
            .add("ErhalteneSkonti_Nr", &BuchhaltungRow::ErhalteneSkonti_Nr)
            .add("ErhalteneSkonti", &BuchhaltungRow::ErhalteneSkonti)
            .add("KGewinnKonto_Nr", &BuchhaltungRow::KGewinnKonto_Nr)
            .add("KGewinnKonto", &BuchhaltungRow::KGewinnKonto)
            .add("KVerlustKonto_Nr", &BuchhaltungRow::KVerlustKonto_Nr)
            .add("KVerlustKonto", &BuchhaltungRow::KVerlustKonto)
            .add("ErtragIstVKonto_Nr", &BuchhaltungRow::ErtragIstVKonto_Nr)
            .add("ErtragIstVKonto", &BuchhaltungRow::ErtragIstVKonto)
            .add("UStIstVKonto_Nr", &BuchhaltungRow::UStIstVKonto_Nr)
            .add("UStIstVKonto", &BuchhaltungRow::UStIstVKonto);
        for (std::size_t level = 0; level < 6; ++level) {
            m.addAccess(QStringLiteral("Mahnstufe%1").arg(level + 1),
                        [level](BuchhaltungRow& row) -> std::optional<QString>& { return row.Mahnstufe[level]; });
        }
        for (std::size_t level = 0; level < 6; ++level) {
            m.addAccess(QStringLiteral("Mahnkosten%1").arg(level + 1),
                        [level](BuchhaltungRow& row) -> Money& { return row.Mahnkosten[level]; });
        }
        m.add("MahnTage2", &BuchhaltungRow::MahnTage2)
            .add("Verzugszins", &BuchhaltungRow::Verzugszins)
            .add("RechnungsText", &BuchhaltungRow::RechnungsText)
            .add("Rechnungs_Nr", &BuchhaltungRow::Rechnungs_Nr)
            .add("L_Abrech_Nr", &BuchhaltungRow::L_Abrech_Nr)
            .add("ERFilterTitle", &BuchhaltungRow::ERFilterTitle)
            .add("MwStTitle", &BuchhaltungRow::MwStTitle)
            .add("DiffBetrag", &BuchhaltungRow::DiffBetrag)
            .add("ChangedContoStart", &BuchhaltungRow::ChangedContoStart)
            .add("AutoBelegNr", &BuchhaltungRow::AutoBelegNr)
            .add("Enter", &BuchhaltungRow::Enter)
            .add("StapelInB", &BuchhaltungRow::StapelInB)
            .add("Big", &BuchhaltungRow::Big)
            .add("BigDlg", &BuchhaltungRow::BigDlg)
            .add("A", &BuchhaltungRow::A)
            .add("B", &BuchhaltungRow::B)
            .add("ESR_Code", &BuchhaltungRow::ESR_Code)
            .add("Passwort", &BuchhaltungRow::Passwort);
        return m;
    }();
    return map;
}

const ColumnMap<MwStRow>& mwStColumns()
{
    static const ColumnMap<MwStRow> map = [] {
        ColumnMap<MwStRow> m;
        m.add("Code", &MwStRow::Code)
            .add("Beschreibung", &MwStRow::Beschreibung)
            .add("MwSt_Prozent", &MwStRow::MwSt_Prozent)
            .add("Vorsteuer_Konto_Nr", &MwStRow::Vorsteuer_Konto_Nr)
            .add("Vorsteuer_Konto_Name", &MwStRow::Vorsteuer_Konto_Name)
            .add("USt_Konto_Nr", &MwStRow::USt_Konto_Nr)
            .add("USt_Konto_Name", &MwStRow::USt_Konto_Name)
            .add("NaS_Prozent", &MwStRow::NaS_Prozent)
            .add("NaS_Konto_Nr", &MwStRow::NaS_Konto_Nr)
            .add("NaS_Konto_Name", &MwStRow::NaS_Konto_Name)
            .add("Netto", &MwStRow::Netto)
            .add("Skonto", &MwStRow::Skonto)
            .add("Ab", &MwStRow::Ab)
            .add("MwSt_Prozent_Neu", &MwStRow::MwSt_Prozent_Neu)
            .add("Beschreibung_Neu", &MwStRow::Beschreibung_Neu)
            .add("Vorsteuer_Konto_Nr_Neu", &MwStRow::Vorsteuer_Konto_Nr_Neu)
            .add("Vorsteuer_Konto_Neu_Name", &MwStRow::Vorsteuer_Konto_Neu_Name)
            .add("USt_Konto_Nr_Neu", &MwStRow::USt_Konto_Nr_Neu)
            .add("USt_Konto_Neu_Name", &MwStRow::USt_Konto_Neu_Name);
        return m;
    }();
    return map;
}

// The VAT table of a chart type; only names from this list reach SQL.
std::optional<QString> mwStTable(int kontenplanId)
{
    switch (kontenplanId) {
    case 1: return QStringLiteral("Mehrwertsteuer_KMU");
    case 2: return QStringLiteral("Mehrwertsteuer_KMU_System");
    case 3: return QStringLiteral("Mehrwertsteuer_EFirma");
    default: return std::nullopt;
    }
}

std::optional<QString> optionalString(const Statement& statement, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return statement.isNull(name) ? std::nullopt : std::optional<QString>(statement.getString(name));
}

}  // namespace

const ColumnMap<BuchhaltungRow>& BuchhaltungColumns()
{
    return buchhaltungColumns();
}

TDataModule1::TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second)
    : QryBookingsTable(bookkeeping, QStringLiteral("Select * from Buchung"))
    , QryBookingPositions(bookkeeping, QStringLiteral("Select * from BookingPositions where Booking_Nr = :Buchung_Nr"))
    , bookkeeping_(bookkeeping)
    , second_(second)
    , QryUpdateKontoSaldo(bookkeeping, QStringLiteral(
          "Update Konto Set Saldo = Saldo + :Differenz, FinalContoChanged = 1 where Konto_Nr = :Konto_Nr"))
    , QryUpdateKontoFWSaldo(bookkeeping, QStringLiteral(
          "Update Konto Set FW_Saldo = FW_Saldo + :Differenz where Konto_Nr = :Konto_Nr"))
    , QryUpdateSaldoP(bookkeeping, QStringLiteral(
          "Update Konto Set SaldoPM = Saldo where (Spalten_Nr = 1) or (Spalten_Nr = 4)"))
    , QryUpdateSaldoM(bookkeeping, QStringLiteral(
          "Update Konto Set SaldoPM = -Saldo where (Spalten_Nr = 2) or (Spalten_Nr = 3)"))
    , QryGetDOP(bookkeeping, QStringLiteral(
          "Select OP_Nr, BelegDatum, OffenerBetrag, Status_Sign from Debitoren_OP where Debitor_Nr = :DNr and Beleg = :Beleg"))
    , QryGetKOP(bookkeeping, QStringLiteral(
          "Select OP_Nr, BelegDatum, OffenerBetrag, Status_Sign from Kreditoren_OP where Kreditor_Nr = :KNr and Beleg = :Beleg"))
    , QryDeleteKostenBuchung(bookkeeping, QStringLiteral("Delete from KostenBuchung where KBuchung_Nr = :KBuchung_Nr"))
    , QryGetDebiKrediCBuchungfromBeleg(bookkeeping, QStringLiteral(
          "Select BelegDatum, OPBeleg_Nr, Text1, BasisBetrag, Betrag from CBuchung "
          "where ((SollKonto_Nr = :Konto_Nr) or (HabenKonto_Nr = :Konto_Nr)) "
          "and ((Beleg_Nr = :Beleg_Nr) or (OPBeleg_Nr = :Beleg_Nr)) order by CBuchung_Nr asc"))
    , QryGetDebiKrediKPosFromBeleg(bookkeeping, QStringLiteral(
          "Select BelegDatum, Text1, SHBasis, SH, KOSTENSTELLE_ID from KontoPosition "
          "where (Konto_Nr = :Konto_Nr) and ((Beleg_Nr = :Beleg_Nr) or (KOSTENSTELLE_ID = :Beleg_Nr)) "
          "order by Buchung_Nr asc"))
    , QryGetKontoBetrag(bookkeeping, QStringLiteral("Select Saldo, FW_Saldo from Konto where Konto_Nr = :Konto_Nr"))
    , QrySumMonth(bookkeeping, QStringLiteral(
          "Select Sum(SHBasis) as Summe from KontoPosition "
          "where (Konto_Nr = :K_Nr) and (BelegDatum >= :Von) and (BelegDatum <= :Bis)"))
    , InsertSWReportStatement(bookkeeping, QStringLiteral(
          "Insert Into SWReport Select * from SollWerte where Konto_Nr = :Konto_Nr"))
    , QryGetKostenStellen(bookkeeping, QStringLiteral("Select KS_Nr, KS_Name from Kosten_ST where ST = 0"))
    , QryGetKostenTraeger(bookkeeping, QStringLiteral("Select KS_Nr, KS_Name from Kosten_ST where ST = 1"))
{
}

// --- Balances -------------------------------------------------------------------------------

void TDataModule1::incrementExactlyOne(Statement& statement, int kontoNr, Money differenz)
{
    if (kontoNr == 0)
        throw DbError(QStringLiteral("Kein Konto für die Saldoänderung angegeben."));
    statement.setMoney(QStringLiteral("Differenz"), differenz).setInt(QStringLiteral("Konto_Nr"), kontoNr);
    for (int attempt = 1;; ++attempt) {
        try {
            statement.execute();
            break;
        } catch (const DbError& error) {
            // Read committed: once the other writer has committed, running the increment again
            // applies it on top of the committed balance.
            if (!isUpdateConflict(error) || attempt == kConflictRetries)
                throw;
        }
    }
    if (statement.rowsAffected() != 1) {
        throw DbError(QStringLiteral("Das Konto %1 wurde %2 Mal gefunden; die Saldoänderung ist nicht möglich.")
                          .arg(kontoNr)
                          .arg(statement.rowsAffected()));
    }
}

void TDataModule1::UpdateKontoSaldo(int kontoNr, Money differenz)
{
    incrementExactlyOne(QryUpdateKontoSaldo, kontoNr, differenz);
}

void TDataModule1::UpdateKontoFWSaldo(int kontoNr, Money differenz)
{
    incrementExactlyOne(QryUpdateKontoFWSaldo, kontoNr, differenz);
}

void TDataModule1::UpdateSaldoPM()
{
    QryUpdateSaldoP.execute();
    QryUpdateSaldoM.execute();
}

std::optional<Money> TDataModule1::GetKontoBetrag(int kontoNr)
{
    const std::optional<KontoSaldi> saldi = GetKontoSaldi(kontoNr);
    return saldi ? std::optional<Money>(saldi->Saldo) : std::nullopt;
}

std::optional<KontoSaldi> TDataModule1::GetKontoSaldi(int kontoNr)
{
    QryGetKontoBetrag.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    std::optional<KontoSaldi> saldi;
    if (QryGetKontoBetrag.next())
        saldi = KontoSaldi{QryGetKontoBetrag.getMoney(0), QryGetKontoBetrag.getMoney(1)};
    QryGetKontoBetrag.close();
    return saldi;
}

Money TDataModule1::SumMonth(int kontoNr, const QDate& von, const QDate& bis)
{
    QrySumMonth.setInt(QStringLiteral("K_Nr"), kontoNr).setDate(QStringLiteral("Von"), von).setDate(QStringLiteral("Bis"), bis);
    QrySumMonth.execute();
    Money sum;
    if (QrySumMonth.next() && !QrySumMonth.isNull(0))
        sum = QrySumMonth.getMoney(0);
    QrySumMonth.close();
    return sum;
}

// --- Open items and personal accounts --------------------------------------------------------

std::vector<OpenItemRef> TDataModule1::readOpenItems(Statement& statement, const QString& partnerParameter,
                                                     int partnerNr, const QString& beleg)
{
    statement.setInt(partnerParameter, partnerNr).setString(QStringLiteral("Beleg"), beleg).execute();
    std::vector<OpenItemRef> items;
    while (statement.next()) {
        OpenItemRef item;
        item.OP_Nr = static_cast<int>(statement.getInt(0));
        if (!statement.isNull(1))
            item.BelegDatum = statement.getDate(1);
        item.OffenerBetrag = statement.getMoney(2);
        item.Status_Sign = optionalString(statement, "Status_Sign");
        items.push_back(item);
    }
    return items;
}

std::vector<OpenItemRef> TDataModule1::GetDOP(int debitorNr, const QString& beleg)
{
    return readOpenItems(QryGetDOP, QStringLiteral("DNr"), debitorNr, beleg);
}

std::vector<OpenItemRef> TDataModule1::GetKOP(int kreditorNr, const QString& beleg)
{
    return readOpenItems(QryGetKOP, QStringLiteral("KNr"), kreditorNr, beleg);
}

std::vector<PendingOnAccountRow> TDataModule1::GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr)
{
    Statement& q = QryGetDebiKrediCBuchungfromBeleg;
    q.setInt(QStringLiteral("Konto_Nr"), kontoNr).setString(QStringLiteral("Beleg_Nr"), belegNr).execute();
    std::vector<PendingOnAccountRow> rows;
    while (q.next()) {
        PendingOnAccountRow row;
        if (!q.isNull(0))
            row.BelegDatum = q.getDate(0);
        row.OPBeleg_Nr = q.getString(1);
        row.Text1 = q.getString(2);
        row.BasisBetrag = q.getMoney(3);
        row.Betrag = q.getMoney(4);
        rows.push_back(row);
    }
    return rows;
}

std::vector<LedgerOnAccountRow> TDataModule1::GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr)
{
    Statement& q = QryGetDebiKrediKPosFromBeleg;
    q.setInt(QStringLiteral("Konto_Nr"), kontoNr).setString(QStringLiteral("Beleg_Nr"), belegNr).execute();
    std::vector<LedgerOnAccountRow> rows;
    while (q.next()) {
        LedgerOnAccountRow row;
        if (!q.isNull(0))
            row.BelegDatum = q.getDate(0);
        row.Text1 = q.getString(1);
        row.SHBasis = q.getMoney(2);
        row.SH = q.getMoney(3);
        row.KostenStelle_ID = q.getString(4);
        rows.push_back(row);
    }
    return rows;
}

// --- Costs and budgets ------------------------------------------------------------------------

void TDataModule1::DeleteKostenBuchung(int kBuchungNr)
{
    QryDeleteKostenBuchung.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
}

void TDataModule1::InsertSWReport(int kontoNr)
{
    InsertSWReportStatement.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
}

// --- Settings row -----------------------------------------------------------------------------

std::optional<BuchhaltungRow> TDataModule1::readBuchhaltung()
{
    Statement select(bookkeeping_, QStringLiteral("select first 1 %1 from Buchhaltung").arg(buchhaltungColumns().selectList()));
    select.execute();
    if (!select.next())
        return std::nullopt;
    BuchhaltungRow row;
    buchhaltungColumns().read(select, row);
    select.close();
    return row;
}

void TDataModule1::insertBuchhaltung(const BuchhaltungRow& row)
{
    Statement insert(bookkeeping_, buchhaltungColumns().insertSql(QStringLiteral("Buchhaltung")));
    buchhaltungColumns().bind(insert, row);
    insert.execute();
}

void TDataModule1::updateBuchhaltung(const BuchhaltungRow& row)
{
    Statement update(bookkeeping_, buchhaltungColumns().updateSql(QStringLiteral("Buchhaltung")));
    buchhaltungColumns().bind(update, row);
    update.execute();
    if (update.rowsAffected() != 1)
        throw DbError(QStringLiteral("Die Tabelle Buchhaltung hat %1 statt einer Zeile.").arg(update.rowsAffected()));
}

void TDataModule1::writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                                         const std::array<std::optional<QString>, 6>& mahnstufen)
{
    Statement update(bookkeeping_, QStringLiteral(
        "update Buchhaltung set RechnungsText = :RechnungsText, Mahnstufe1 = :M1, Mahnstufe2 = :M2, "
        "Mahnstufe3 = :M3, Mahnstufe4 = :M4, Mahnstufe5 = :M5, Mahnstufe6 = :M6"));
    const auto toValue = [](const std::optional<QString>& text) {
        return text ? platform::db::Value(*text) : platform::db::Value(std::monostate{});
    };
    update.set(QStringLiteral("RechnungsText"), toValue(rechnungsText));
    for (std::size_t level = 0; level < mahnstufen.size(); ++level)
        update.set(QStringLiteral("M%1").arg(level + 1), toValue(mahnstufen[level]));
    update.execute();
}

// --- Chart, partners, cost centres ------------------------------------------------------------

std::vector<KontoRow> TDataModule1::readKonto(std::optional<int> spaltenNr)
{
    static const QString columns = QStringLiteral(
        "Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, MwSt_Konto, Kurs_Konto, "
        "Fremdwaehrung, Saldo, FW_Saldo, Kennzahl, Kategorie, MwSt_Satz, EKostenStelle, KostenVerteilungs_Nr");
    static const QString order = QStringLiteral(" order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr");
    Statement select(bookkeeping_, QStringLiteral("select ") + columns + QStringLiteral(" from Konto")
                                       + (spaltenNr ? QStringLiteral(" where Spalten_Nr = :Spalten_Nr") : QString())
                                       + order);
    if (spaltenNr)
        select.setInt(QStringLiteral("Spalten_Nr"), *spaltenNr);
    select.execute();
    std::vector<KontoRow> rows;
    while (select.next()) {
        KontoRow row;
        row.Konto_Nr = static_cast<int>(select.getInt(0));
        row.Name = select.getString(1);
        row.Spalten_Nr = static_cast<int>(select.getInt(2));
        row.StructA_Nr = static_cast<int>(select.getInt(3));
        row.StructAB_Nr = static_cast<int>(select.getInt(4));
        row.StructAB_Name = select.getString(5);
        row.MwSt_Konto = select.getString(6);
        row.Kurs_Konto = select.getString(7);
        row.Fremdwaehrung = select.getString(8);
        row.Saldo = select.getMoney(9);
        row.FW_Saldo = select.getMoney(10);
        row.Kennzahl = select.getString(11);
        row.Kategorie = static_cast<int>(select.getInt(12));
        row.MwSt_Satz = select.getString(13);
        row.EKostenStelle = static_cast<int>(select.getInt(14));
        row.KostenVerteilungs_Nr = static_cast<int>(select.getInt(15));
        rows.push_back(row);
    }
    return rows;
}

std::vector<PartnerRow> TDataModule1::readPartners(Statement& select, bool debtors)
{
    select.execute();
    std::vector<PartnerRow> rows;
    while (select.next()) {
        PartnerRow row;
        row.Nr = static_cast<int>(select.getInt(0));
        row.Name = select.getString(1);
        row.Waehrung = select.getString(2);
        row.SkontoTage = static_cast<int>(select.getInt(3));
        row.SkontoSatz = select.getDouble(4);
        row.MahnenNach = static_cast<int>(select.getInt(5));
        row.Count_SP = static_cast<int>(select.getInt(6));
        row.Count_Mahnen = static_cast<int>(select.getInt(7));
        if (debtors) {
            if (!select.isNull(8))
                row.A_Prozent = select.getDouble(8);
            row.MahnStop = static_cast<int>(select.getInt(9));
            if (!select.isNull(10))
                row.MahnStopBis = select.getDate(10);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<PartnerRow> TDataModule1::readDebitoren()
{
    Statement select(bookkeeping_, QStringLiteral(
        "select Debitor_Nr, Name, Waehrung, SkontoTage, SkontoSatz, MahnenNach, Count_SP, Count_Mahnen, "
        "A_Prozent, MahnStop, MahnStopBis from Debitoren order by Debitor_Nr"));
    return readPartners(select, true);
}

std::vector<PartnerRow> TDataModule1::readKreditoren()
{
    Statement select(bookkeeping_, QStringLiteral(
        "select Kreditor_Nr, Name, Waehrung, SkontoTage, SkontoSatz, MahnenNach, Count_SP, Count_Mahnen "
        "from Kreditoren order by Kreditor_Nr"));
    return readPartners(select, false);
}

std::vector<KostenStelleRow> TDataModule1::readKostenStellen(Statement& select)
{
    select.execute();
    std::vector<KostenStelleRow> rows;
    while (select.next())
        rows.push_back({static_cast<int>(select.getInt(0)), select.getString(1)});
    return rows;
}

std::vector<KostenStelleRow> TDataModule1::GetKostenStellen()
{
    return readKostenStellen(QryGetKostenStellen);
}

std::vector<KostenStelleRow> TDataModule1::GetKostenTraeger()
{
    return readKostenStellen(QryGetKostenTraeger);
}

// --- VAT codes ---------------------------------------------------------------

std::vector<MwStRow> TDataModule1::readMwSt(int kontenplanId)
{
    const auto table = mwStTable(kontenplanId);
    if (!table)
        return {};
    Statement select(bookkeeping_, QStringLiteral("select %1 from %2").arg(mwStColumns().selectList(), *table));
    select.execute();
    std::vector<MwStRow> rows;
    while (select.next()) {
        MwStRow row;
        mwStColumns().read(select, row);
        rows.push_back(row);
    }
    return rows;
}

bool TDataModule1::updateMwSt(int kontenplanId, const MwStRow& row)
{
    const auto table = mwStTable(kontenplanId);
    if (!table)
        return false;
    Statement update(bookkeeping_, mwStColumns().updateSql(*table, QStringLiteral("where Code = :Code")));
    mwStColumns().bind(update, row);
    update.execute();
    return update.rowsAffected() == 1;
}

}  // namespace books
