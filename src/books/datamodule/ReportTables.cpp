/*
 * Prepares, on one connection, the fixed SQL that fills the report scratch tables and reads them
 * back, and passes the report engine a callback per dataset under the names the templates use. The
 * constructor builds every statement once. InsertSWReport, FillBuchungsReport and
 * WriteERFilterTitle write the rows or settings that the readers select later. Each callback from
 * registerDataSets runs its statement when it is called, so it reads the tables and the journal
 * source and Aufbau_ID as they stand at that moment. bilanzOneFilterLayout parses a built-in
 * balance-sheet template.
 */
#include "books/datamodule/ReportTables.h"

#include "books/costs/CostSheet.h"

#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplateFile.h"

namespace books {

namespace {

// The fourteen journal columns of the journal report, in the order of `Buchungs_Report`.
const QString kJournalColumns = QStringLiteral(
    "Buchung_Nr, BelegDatum, Text1, Text2, SollKonto_Nr, HabenKonto_Nr, Soll, Haben, BasisBetrag, "
    "Fremdwaehrung, Betrag, MwSt_Code, MwSt_Prozent, Beleg_Nr");

// The eight period sums that both business-evaluation selects, DSBWAKontos and DSBWAKontosInd,
// append after the account name.
const QString kPeriodColumns = QStringLiteral(
    "SummeBasisMonat, SummeBasisMonatKum, SummeBasisMonatPM, SummeBasisMonatKumPM, PSummeBasisMonat, "
    "PSummeBasisMonatKum, BasisMonatDiff, BasisMonatKumDiff");

}  // namespace

// The journal insert names kJournalColumns on both sides, so the copy keeps column order.
// QryBuchungsReport and QryBuchungAlle therefore return the same fourteen columns whichever source
// is chosen. connection_ is only a reference, so the Connection must outlive this object.
ReportTables::ReportTables(platform::db::Connection& connection)
    : connection_(connection)
    , InsertSWReportStatement(connection, QStringLiteral(
          "Insert Into SWReport Select * from SollWerte where Konto_Nr = :Konto_Nr"))
    , DeleteBuchungsReport(connection, QStringLiteral("Delete from Buchungs_Report"))
    , ADODataSetB(connection, QStringLiteral("Insert into Buchungs_Report (") + kJournalColumns
          + QStringLiteral(") Select ") + kJournalColumns
          + QStringLiteral(" from Buchung where BelegDatum >= :a and BelegDatum <= :b order by Buchung_Nr"))
    , UpdateERFilterTitle(connection, QStringLiteral("Update Buchhaltung set ERFilterTitle = :ERFilterTitle"))
    , QryBH(connection, QStringLiteral(
          "Select Firma, Bezeichnung, Steuernummer, Ref_Nr, MwStTitle, ERFilterTitle, BasisWaehrung,"
          " case when ZweitWaehrung = 'e' then '' else ZweitWaehrung end as ZweitWaehrung from Buchhaltung"))
    , Report_Konto(connection, QStringLiteral(
          "Select * from Konto_Report order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr"))
    , ADODataSetBWA(connection, QStringLiteral("Select * from BWA_REPORT"))
    , DSBWAKontos(connection, QStringLiteral(
          "Select k.BWA_Gruppe_Nr, k.BWA_Gruppe, r.Kategorie_Nr, k.Kategorie, r.Konto_Nr, r.Name, ") + kPeriodColumns
          + QStringLiteral(" from Konto_Report r join Kategorie k on k.Kat_Code = r.Kategorie_Nr"
                           " order by k.BWA_Gruppe_Nr, r.Konto_Nr"))
    , DSSalden_b(connection, QStringLiteral(
          "Select k.Kontenklasse_Nr, k.Kontenklasse, c.Konto_Nr, c.Name, c.SummeBasisSoll, c.SummeBasisHaben, c.SummeBasisMonat"
          " from Konto c join Kategorie k on c.Kategorie = k.Kat_Code"
          " where c.Spalten_Nr < 6 and (c.SummeBasisSoll <> 0 or c.SummeBasisHaben <> 0)"
          " order by k.Kontenklasse_Nr, c.Konto_Nr"))
    , QryBuchungsReport(connection, QStringLiteral("Select ") + kJournalColumns
          + QStringLiteral(" from Buchungs_Report order by Buchung_Nr"))
    , QryBuchungAlle(connection, QStringLiteral("Select ") + kJournalColumns
          + QStringLiteral(" from Buchung order by Buchung_Nr"))
    , QryKontenplan(connection, QStringLiteral(
          "Select * from Konto where Spalten_Nr < 6 order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr"))
    , Kennziffern_Wert(connection, QStringLiteral("Select * from Kennziffern_Wert"))
    , Kennziffern_Wert2(connection, QStringLiteral("Select * from Kennziffern_Wert2"))
    , ADODataSetSW(connection, QStringLiteral("Select * from SWREPORT"))
    , Report_KontoByNumber(connection, QStringLiteral("Select * from Konto_Report order by Konto_Nr"))
    , Report_Kontoposition(connection, QStringLiteral(
          "Select * from KontoPosition_Report order by Konto_Nr, BelegDatum, Buchung_Nr"))
    // The sums of the cost-centre sheet; the names are put in by `costSheetRows`.
    , QryBAB(connection, QString::fromLatin1(kCostSheetSumsSql))
    , DSBWAKontosInd(connection, QStringLiteral(
          "Select k.BWA_Gruppe_Nr, k.BWA_Gruppe, tk.Kategorie_ID, tk.Name as KategorieName, r.Konto_Nr, r.Name as KontoName, ")
          + kPeriodColumns
          + QStringLiteral(" from Kategorie k, Template_Kategorie tk, Template_Konto t, Konto_Report r"
                           " where tk.GuV_BWA_Template_ID = :Aufbau_ID and k.Kat_Code = tk.Kategorie_ID"
                           " and tk.ID = t.Template_Kategorie_ID and t.Konto_ID = r.Konto_Nr"
                           " order by k.BWA_Gruppe_Nr, tk.Kategorie_ID, r.Konto_Nr"))
{
}

void ReportTables::InsertSWReport(int kontoNr)
{
    // Nothing here empties SWReport first, so the rows of each account passed are added to what
    // the table already holds.
    InsertSWReportStatement.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
}

std::int64_t ReportTables::FillBuchungsReport(const QDate& von, const QDate& bis)
{
    // The delete and the copy commit together: commit is reached only when both statements have
    // run without throwing.
    platform::db::TransactionGuard transaction(connection_);
    DeleteBuchungsReport.execute();
    // Both bounds are inclusive: from the first to the last day of a month takes every booking of
    // that month, the last day included. With von after bis no row matches, and the table is left
    // empty.
    ADODataSetB.setDate(QStringLiteral("a"), von).setDate(QStringLiteral("b"), bis).execute();
    // Read before the commit, as the count of the insert just run; that count is what the caller
    // gets back.
    const std::int64_t copied = ADODataSetB.rowsAffected();
    transaction.commit();
    return copied;
}

void ReportTables::WriteERFilterTitle(const QString& title)
{
    // The update has no where clause, so it sets the title on every Buchhaltung row; QryBH reads
    // it back as BH."ERFilterTitle".
    UpdateERFilterTitle.setString(QStringLiteral("ERFilterTitle"), title).execute();
}

void ReportTables::registerDataSets(platform::report::ReportDataSets& dataSets)
{
    using platform::report::ReportDataSet;
    // Captures the statement by reference, so the callbacks use this object's members and need it
    // alive for as long as they are called.
    const auto reading = [](const QString& name, platform::db::Statement& statement) {
        return [name, &statement] {
            // Runs again on each call, so a dataset shows the scratch tables as last filled, not
            // as they were at registration.
            statement.execute();
            return ReportDataSet::fromStatement(name, statement);
        };
    };
    // User name and the statement whose rows it reads.
    const std::pair<const char*, platform::db::Statement*> readers[] = {
        {"BH", &QryBH},
        {"KontoDataSet", &Report_Konto},
        {"BWADataSet", &ADODataSetBWA},
        {"BWAKontosDataSet", &DSBWAKontos},
        {"SaldenFilterDataSet", &DSSalden_b},
        {"Konto", &QryKontenplan},
        {"K_W_DataSet", &Kennziffern_Wert},
        {"K_W_DataSet2", &Kennziffern_Wert2},
        {"SollWerteDataSet", &ADODataSetSW},
        {"MonthsProfitsDataSet", &ADODataSetSW},
        {"ReportKonto", &Report_KontoByNumber},
        {"ReportKontoPositions", &Report_Kontoposition},
    };
    // SollWerteDataSet and MonthsProfitsDataSet share ADODataSetSW; each of their callbacks runs
    // it again before reading.
    for (const auto& [name, statement] : readers)
        dataSets.add(QString::fromLatin1(name), reading(QString::fromLatin1(name), *statement));
    // costSheetRows builds the rows from the sums QryBAB selects and adds their names.
    dataSets.add(QStringLiteral("BABDataSet"), [this] { return costSheetRows(connection_, QryBAB); });
    dataSets.add(QStringLiteral("BWA"), [this] {
        // aufbauId_ is bound when the dataset is read, so setAufbauID must come before that;
        // unset, it binds 0.
        DSBWAKontosInd.setInt(QStringLiteral("Aufbau_ID"), aufbauId_).execute();
        return ReportDataSet::fromStatement(QStringLiteral("BWA"), DSBWAKontosInd);
    });
    dataSets.add(QStringLiteral("BuchungsDataSet"), [this] {
        // Range reads Buchungs_Report, so FillBuchungsReport must run first, or the journal shows
        // the previous fill or nothing. AllBookings reads Buchung directly.
        platform::db::Statement& source = journalSource_ == JournalSource::Range ? QryBuchungsReport : QryBuchungAlle;
        source.execute();
        return ReportDataSet::fromStatement(QStringLiteral("BuchungsDataSet"), source);
    });
}

platform::report::ReportTemplate ReportTables::bilanzOneFilterLayout()
{
    // Groups accounts by Spalten_Nr and skips rows whose Konto_Nr is 0. For Spalten_Nr 2 it
    // negates Saldo_Minus on each line and in the group total, so a Saldo_Minus of -500 there
    // prints as 500. Other groups print it unchanged.
    static const char* const layout = R"(<report name="Bilanz">
  <page left="15" top="12" right="12" bottom="12"/>
  <band kind="reportTitle" height="18">
    <text width="180" height="7" size="14" bold="true">[BH."Firma"]</text>
    <text y="7" width="180" height="6" size="11">Bilanz [BH."ERFilterTitle"]</text>
  </band>
  <band kind="groupHeader" name="Klasse" group="KontoDataSet.&quot;Spalten_Nr&quot;" height="8">
    <text y="1" width="120" height="6" bold="true">[KontoDataSet."Spalten_Name"]</text>
  </band>
  <band kind="masterData" name="Konten" dataset="KontoDataSet" height="5" condition="KontoDataSet.&quot;Konto_Nr&quot; &lt;&gt; 0">
    <text width="20" height="5">[KontoDataSet."Konto_Nr"]</text>
    <text x="22" width="110" height="5">[KontoDataSet."Name"]</text>
    <text x="140" width="40" height="5" align="right" format="money">[IIF(KontoDataSet."Spalten_Nr" = 2, -KontoDataSet."Saldo_Minus", KontoDataSet."Saldo_Minus")]</text>
  </band>
  <band kind="groupFooter" height="9">
    <line x="140" y="1" width="40" height="0" weight="0.2"/>
    <text y="2" width="120" height="6" bold="true">Total [KontoDataSet."Spalten_Name"]</text>
    <text x="140" y="2" width="40" height="6" bold="true" align="right" format="money">[SUM(IIF(KontoDataSet."Spalten_Nr" = 2, -KontoDataSet."Saldo_Minus", KontoDataSet."Saldo_Minus"))]</text>
  </band>
  <band kind="pageFooter" height="8">
    <text x="80" y="2" width="100" height="5" size="8" align="right">Seite [Page] von [Pages]</text>
  </band>
</report>)";
    return platform::report::parseTemplate(QByteArray(layout), QStringLiteral("BilanzOneFilterReport.fr3"));
}

}  // namespace books
