/*
 * Writes cost instances to `Kosten_ST` through statements prepared once in the constructor and
 * reused by every call. An insert first checks the number and then relies on the primary key to
 * catch a concurrent insert. A delete runs in its own transaction: it deletes the row first, then
 * asks `useOf` whether any posting or key line names the number, and commits only when nothing
 * does.
 */
#include "books/costs/CostInstanceWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

namespace books {

namespace {

// Firebird's SQLCODE for a violated primary or unique key.
constexpr int kDuplicateKey = -803;

}  // namespace

CostInstanceWriter::CostInstanceWriter(platform::db::Connection& connection)
    : connection_(connection)
    , exists_(connection, QStringLiteral("select 1 from Kosten_ST where KS_Nr = :KS_Nr"))
    , insert_(connection, QStringLiteral(
          "insert into Kosten_ST (KS_Nr, KS_Name, ST, Bemerkung) values (:KS_Nr, :KS_Name, :ST, :Bemerkung)"))
    , postings_(connection, QStringLiteral(
          "select first 1 1 from rdb$database where exists (select 1 from Kosten_ST_Positionen where Kosten_ST_Nr = :KS_Nr)"
          " or exists (select 1 from KostenBuchung_Positionen where KostenStelle_Nr = :KS_Nr)"
          " or exists (select 1 from KostenBuchung_Positionen where KostenTraeger_Nr = :KS_Nr)"))
    , keyLines_(connection, QStringLiteral(
          "select first 1 1 from KostenVerteilung_Lists where KostenStelle_Nr = :KS_Nr or KostenTraeger_Nr = :KS_Nr"))
    , delete_(connection, QStringLiteral("delete from Kosten_ST where KS_Nr = :KS_Nr"))
{
}

bool CostInstanceWriter::exists(int ksNr)
{
    // The statement is closed after reading, so the next call can execute it again; only whether
    // any row came back matters.
    exists_.setInt(QStringLiteral("KS_Nr"), ksNr).execute();
    const bool found = exists_.next();
    exists_.close();
    return found;
}

CostInstanceWriter::InsertResult CostInstanceWriter::insert(const CostInstance& instance)
{
    // The pre-check answers the usual case without provoking a database error.
    if (exists(instance.KS_Nr))
        return InsertResult::NumberInUse;
    try {
        insert_.setInt(QStringLiteral("KS_Nr"), instance.KS_Nr)
            .setString(QStringLiteral("KS_Name"), instance.KS_Name)
            .setInt(QStringLiteral("ST"), static_cast<int>(instance.ST))
            .setString(QStringLiteral("Bemerkung"), instance.Bemerkung)
            .execute();
    } catch (const platform::db::DbError& error) {
        // A writer that inserted the same number between the check and the insert triggers the key
        // violation; that case is reported the same way as the pre-check.
        if (error.sqlCode() == kDuplicateKey)
            return InsertResult::NumberInUse;
        // Any other database error goes to the caller unchanged.
        throw;
    }
    return InsertResult::Inserted;
}

CostInstanceUse CostInstanceWriter::useOf(int ksNr)
{
    // Both checks share this routine: bind the number, execute, see whether a row exists, and
    // close for reuse.
    const auto found = [ksNr](platform::db::Statement& query) {
        query.setInt(QStringLiteral("KS_Nr"), ksNr).execute();
        const bool any = query.next();
        query.close();
        return any;
    };
    // Postings are checked before key lines, so an instance named by both reports `Postings`.
    if (found(postings_))
        return CostInstanceUse::Postings;
    if (found(keyLines_))
        return CostInstanceUse::DistributionKey;
    return CostInstanceUse::None;
}

CostInstanceUse CostInstanceWriter::remove(int ksNr)
{
    platform::db::TransactionGuard transaction(connection_);
    // The row is deleted (and so locked) first: a writer that names the instance after our check
    // meets the lock, one before it is seen by the check.
    delete_.setInt(QStringLiteral("KS_Nr"), ksNr).execute();
    // The check runs after the delete and under the same guard. When it finds a use, returning
    // without `commit` leaves the delete to be rolled back.
    const CostInstanceUse use = useOf(ksNr);
    if (use != CostInstanceUse::None)
        return use;   // rolled back by the guard
    transaction.commit();
    return CostInstanceUse::None;
}

}  // namespace books
