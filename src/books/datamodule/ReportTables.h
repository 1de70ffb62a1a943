#pragma once

#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

namespace platform::report {
class ReportDataSets;
struct ReportTemplate;
}

namespace books {

// The scratch tables that reports fill before they print, and the report datasets the templates
// read by their user names ("BH", "KontoDataSet", "BuchungsDataSet", …). `Konto_Report`,
// `Buchungs_Report` and `BWA_REPORT` are global temporary tables: each connection sees only the
// rows it wrote, so two users printing at once never mix their reports.
class ReportTables {
public:
    // Where the journal report's rows come from: the range copied into `Buchungs_Report`, or every
    // row of the journal.
    enum class JournalSource { Range, AllBookings };

    explicit ReportTables(platform::db::Connection& connection);

    // Copies the budget rows of one account into `SWReport`.
    void InsertSWReport(int kontoNr);

    // Empties `Buchungs_Report` and copies the journal rows with a voucher date from `von` to `bis`
    // into it, in `Buchung_Nr` order, in one transaction; returns how many.
    std::int64_t FillBuchungsReport(const QDate& von, const QDate& bis);
    void setJournalSource(JournalSource source) { journalSource_ = source; }
    // The user layout of the business evaluation that the dataset "BWA" reads (`Aufbau_ID`).
    void setAufbauID(int aufbauId) { aufbauId_ = aufbauId; }
    // The period title the statement templates show (`Buchhaltung.ERFilterTitle`).
    void WriteERFilterTitle(const QString& title);

    // Adds the datasets of the data module under their user names.
    void registerDataSets(platform::report::ReportDataSets& dataSets);
    // The layout `BilanzOneFilterReport` shows when its file is missing: one level of accounts.
    static platform::report::ReportTemplate bilanzOneFilterLayout();

private:
    platform::db::Connection& connection_;
    platform::db::Statement InsertSWReportStatement;
    platform::db::Statement DeleteBuchungsReport;
    platform::db::Statement ADODataSetB;
    platform::db::Statement UpdateERFilterTitle;
    platform::db::Statement QryBH;
    platform::db::Statement Report_Konto;
    platform::db::Statement ADODataSetBWA;
    platform::db::Statement DSBWAKontos;
    platform::db::Statement DSSalden_b;
    platform::db::Statement QryBuchungsReport;
    platform::db::Statement QryBuchungAlle;
    platform::db::Statement QryKontenplan;
    platform::db::Statement Kennziffern_Wert;
    platform::db::Statement Kennziffern_Wert2;
    platform::db::Statement ADODataSetSW;
    platform::db::Statement Report_KontoByNumber;
    platform::db::Statement Report_Kontoposition;
    platform::db::Statement QryBAB;
    platform::db::Statement DSBWAKontosInd;
    JournalSource journalSource_ = JournalSource::Range;
    int aufbauId_ = 0;
};

}  // namespace books
