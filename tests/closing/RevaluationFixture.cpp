/*
 * Defines RevaluationBook's constructor and helpers. The constructor adds the EUR account 4050 and
 * restarts the posting engine. Unless `booked` is false, it then posts three foreign amounts,
 * while setRates and count work straight on the book's connection.
 */
#include "RevaluationFixture.h"

#include "platform/db/Statement.h"
#include "support/Amount.h"

#include <stdexcept>

namespace closingtest {

using platform::db::Statement;
using testsupport::m;

RevaluationBook::RevaluationBook(bool booked)
{
    addKonto(4050, QStringLiteral("Reisespesen EUR"), 3, 0, {}, QStringLiteral("Aufwand"), QStringLiteral("EUR"));
    // The engine must accept the chart with 4050 in it; without that no posting can follow, so
    // construction throws.
    if (!reload())
        throw std::runtime_error("the posting engine did not start");
    // With booked false the book has no foreign postings, for cases that arrange their own.
    if (!booked)
        return;
    bookForeign(1025, 1020, "1000.00");
    bookForeign(1020, 2030, "500.00");
    bookForeign(4050, 1020, "100.00");
}

void RevaluationBook::bookForeign(int soll, int haben, const char* fwBetrag)
{
    // The base amount is 0.00 and only FWBetrag is set, so the engine converts the foreign amount
    // at its current rate.
    posting::Booking r = request(soll, haben, "0.00", QString());
    r.FWBetrag = m(fwBetrag);
    const posting::PostingOutcome outcome = post(r);
    if (!outcome.committed())
        throw std::runtime_error("a foreign booking was not posted: " + outcome.message.toStdString());
}

void RevaluationBook::setRates(std::initializer_list<closing::WechselkursRow> rows)
{
    // Deleting first leaves the table holding only the given rows.
    execute(QStringLiteral("delete from Wechselkurs"));
    for (const closing::WechselkursRow& row : rows) {
        Statement insert(connection(), QStringLiteral(
            "insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
            "values (:Von, :Nach, '', :Kurs)"));
        insert.setString(QStringLiteral("Von"), row.AusgangsWaehrung)
            .setString(QStringLiteral("Nach"), row.ZielWaehrung)
            .setDouble(QStringLiteral("Kurs"), row.AktuellerWechselKurs)
            .execute();
    }
}

int RevaluationBook::count(const char* sql)
{
    Statement select(connection(), QString::fromLatin1(sql));
    select.execute();
    // Only the first column of the first row is read, so the query must return a single count.
    select.next();
    const int n = static_cast<int>(select.getInt(0));
    select.close();
    return n;
}

}  // namespace closingtest
