#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "accounts/ledger/TKontoPositionen.h"
#include "platform/report/PreparedReport.h"

#include <QDate>

#include <map>
#include <optional>

namespace accountstest {

// The posting bookkeeping after a series of bookings through a poster (bank, cash, expense,
// revenue with VAT, a partner and a foreign-currency bank), with the ledger's report previews
// recorded instead of shown.
class LedgerBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    LedgerBook();

    accounts::TKontoPositionen& ledger() { return session().KontoPositionen(); }

    // Posts one booking on a voucher date; returns its journal number.
    int post(int soll, int haben, const char* amount, const QDate& belegDatum, const QString& code = QString(),
             const char* foreign = nullptr);
    // Journal numbers of the series, in posting order.
    std::vector<int> series;

    // A ledger row written bare (no journal row), for dates outside the period.
    void writeLedgerRow(int kontoNr, const QDate& belegDatum, const char* shBasis);
    // Focuses an account of the ledger as the window would.
    void focus(int kontoNr, const QString& name = QStringLiteral("Konto"));

    // One integer column of a query, in its order.
    std::vector<int> numbers(const QString& sql);
    std::map<int, platform::Money> balances(const QString& column);

    // The templates the previews showed.
    std::vector<QString> previews;
};

}  // namespace accountstest
