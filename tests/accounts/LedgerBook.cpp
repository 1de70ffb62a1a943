/*
 * Builds the posted bookkeeping that the ledger tests run on. The constructor posts seven bookings
 * through the poster and keeps their journal numbers in `series`. Report previews are recorded by
 * template name instead of being shown. Further helpers write ledger rows that bypass the journal,
 * focus an account as the grid would, and read one integer column or one balance column per
 * account.
 */
#include "LedgerBook.h"

#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"

#include <stdexcept>

namespace accountstest {

using platform::db::Statement;

LedgerBook::LedgerBook()
{
    // Records each preview's report name, so tests can count how many reports were shown.
    session().dialogs().bind(session().Reports().Preview(), [this](platform::report::ReportPreview& preview) {
        previews.push_back(preview.Report.name);
    });
    series.push_back(post(1020, 3200, "107.70", QDate(2025, 3, 1), QStringLiteral("V77")));
    series.push_back(post(4000, 1020, "250.00", QDate(2025, 3, 10)));
    // series[2], the cash booking between 1000 and 1020, is the one the search test looks up.
    series.push_back(post(1000, 1020, "500.00", QDate(2025, 3, 10)));
    series.push_back(post(100001, 3200, "80.00", QDate(2025, 3, 20)));
    series.push_back(post(1020, 100001, "80.00", QDate(2025, 3, 31)));
    // The April bookings on 1025 also carry foreign amounts of 100.00 and 50.00.
    series.push_back(post(1025, 1020, "108.00", QDate(2025, 4, 1), QString(), "100.00"));
    series.push_back(post(4000, 1025, "54.00", QDate(2025, 4, 15), QString(), "50.00"));
}

int LedgerBook::post(int soll, int haben, const char* amount, const QDate& belegDatum, const QString& code,
                     const char* foreign)
{
    posting::Booking r = request(soll, haben, amount, code);
    r.BelegDatum = belegDatum;
    if (foreign)
        r.FWBetrag = testsupport::m(foreign);
    // Throws when a booking is not Posted, so a fixture that fails to build stops at once instead
    // of leaving `series` short.
    const posting::PostingOutcome outcome = PostingBookkeeping::post(r);
    if (outcome.result != posting::PostingResult::Posted)
        throw std::runtime_error("booking refused: " + outcome.message.toStdString());
    return outcome.Buchung_Nr;
}

void LedgerBook::writeLedgerRow(int kontoNr, const QDate& belegDatum, const char* shBasis)
{
    // Writes to KontoPosition only, so the row has no journal entry and no balance update.
    Statement insert(connection(), QStringLiteral("insert into KontoPosition (Konto_Nr, BelegDatum, SHBasis) "
                                                  "values (:K, :D, :S)"));
    insert.setInt(QStringLiteral("K"), kontoNr)
        .setDate(QStringLiteral("D"), belegDatum)
        .setMoney(QStringLiteral("S"), testsupport::m(shBasis))
        .execute();
}

void LedgerBook::focus(int kontoNr, const QString& name)
{
    // Calls the grid's focus handler with row 0 and the given account, as a user's click would.
    ledger().cxGrid4DBTableView3FocusedItemChanged(0, accounts::TKontoPositionen::FocusedAccount{kontoNr, name});
}

std::vector<int> LedgerBook::numbers(const QString& sql)
{
    Statement query(connection(), sql);
    query.execute();
    std::vector<int> result;
    while (query.next())
        result.push_back(static_cast<int>(query.getInt(0)));
    query.close();
    return result;
}

// The column name is appended as is into the SQL. Account 0 is left out, and the map is keyed by
// account number.
std::map<int, platform::Money> LedgerBook::balances(const QString& column)
{
    Statement query(connection(), QStringLiteral("select Konto_Nr, ") + column + QStringLiteral(" from Konto where Konto_Nr <> 0"));
    query.execute();
    std::map<int, platform::Money> result;
    while (query.next())
        result[static_cast<int>(query.getInt(0))] = query.getMoney(1);
    query.close();
    return result;
}

}  // namespace accountstest
