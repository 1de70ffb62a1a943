#pragma once

#include "platform/db/Statement.h"

#include <QDate>

namespace accounts {

// The scratch tables of the ledger report: `Konto_Report` with the accounts of a number range that
// have any ledger row (with their current balance), `KontoPosition_Report` with their rows whose
// voucher date lies in the period (both bounds inclusive). Both are refilled together or not at all.
class LedgerReport {
public:
    explicit LedgerReport(platform::db::Connection& connection);

    void fill(int vonKonto, int bisKonto, const QDate& vonDatum, const QDate& bisDatum);

private:
    platform::db::Connection& connection_;
    platform::db::Statement deleteKontoReport;
    platform::db::Statement ADODataSetKonto;
    platform::db::Statement deleteKontoPositionReport;
    platform::db::Statement ADODataSetKontoPositionen;
};

}  // namespace accounts
