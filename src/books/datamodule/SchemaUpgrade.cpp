#include "books/datamodule/SchemaUpgrade.h"

#include "books/datamodule/AddedObjectRights.h"
#include "books/datamodule/HeldItemAmounts.h"
#include "books/datamodule/LineHoldings.h"
#include "books/datamodule/ParkedRates.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"

#include <functional>
#include <utility>
#include <vector>

#include <QString>

namespace books {

namespace {

constexpr AddedColumn kAddedColumns[] = {
    {"CBUCHUNG", "BENUTZER", "ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWST_PROZENT",
     "ALTER TABLE RechnungPositionen ADD MwSt_Prozent DOUBLE PRECISION DEFAULT 0 NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWSTBETRAG",
     "ALTER TABLE RechnungPositionen ADD MwStBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL"},
    {"DEBITOREN_OP", "GEMAHNTESTUFE", "ALTER TABLE Debitoren_OP ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
    {"DOP_POSITIONEN", "GEMAHNTESTUFE", "ALTER TABLE DOP_Positionen ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
    {"KONTO", "KENNZAHLANDEREMETHODE", "ALTER TABLE Konto ADD KennzahlAndereMethode VARCHAR(10) DEFAULT '' NOT NULL"},
    {"DOP_ISTV", "MWST_PROZENT", "ALTER TABLE DOP_IstV ADD MwSt_Prozent NUMERIC(9,4) DEFAULT 0 NOT NULL"},
    // The rate a reduction's rows reduce; rows written before record none and keep their place
    // on the VAT return.
    {"KONTOPOSITION", "MINDERUNG_PROZENT",
     "ALTER TABLE KontoPosition ADD Minderung_Prozent NUMERIC(9,4) DEFAULT 0 NOT NULL"},
    // How many amounts rounded on their own a row adds up (a cash-basis release of several lines);
    // an older row is one, and so is what an older item holds.
    {"KONTOPOSITION", "RUNDUNGEN", "ALTER TABLE KontoPosition ADD Rundungen INTEGER DEFAULT 1 NOT NULL"},
    {"DOP_ISTV", "RUNDUNGEN", "ALTER TABLE DOP_IstV ADD Rundungen INTEGER DEFAULT 1 NOT NULL"},
    {"KOP_ISTV", "RUNDUNGEN", "ALTER TABLE KOP_IstV ADD Rundungen INTEGER DEFAULT 1 NOT NULL"},
    // What a row an item holds stands for in the item's currency; an older row has none (NULL)
    // until the upgrade gives it (`giveHeldRowsTheirItemAmount`).
    {"DOP_ISTV", "BETRAG", "ALTER TABLE DOP_IstV ADD Betrag NUMERIC(18,2)"},
    {"KOP_ISTV", "BETRAG", "ALTER TABLE KOP_IstV ADD Betrag NUMERIC(18,2)"},
};

constexpr WidenedKey kWidenedKeys[] = {
    // What an item parked was kept per real account alone: an older item holds it at the rate of
    // its invoice (the item's own rate; 0 where it has none, an item merged from several codes).
    {"DOP_ISTV", "PK_DOP_ISTV", "MWST_PROZENT",
     "UPDATE DOP_IstV d SET MwSt_Prozent = coalesce("
     "(SELECT first 1 cast(o.MwSt_Prozent AS NUMERIC(9,4)) FROM Debitoren_OP o WHERE o.OP_Nr = d.OP_Nr), "
     "(SELECT first 1 cast(o.MwSt_Prozent AS NUMERIC(9,4)) FROM DOP_Positionen o WHERE o.OP_Nr = d.OP_Nr), 0) "
     "WHERE MwSt_Prozent = 0;"
     "ALTER TABLE DOP_IstV DROP CONSTRAINT PK_DOP_IstV;"
     "ALTER TABLE DOP_IstV ADD CONSTRAINT PK_DOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr, MwSt_Prozent);"},
};

const QString kNoRightToUpgrade = QStringLiteral(
    "Diese Buchhaltung stammt von einer älteren Programmversion und muss beim ersten Öffnen ergänzt werden. "
    "Das darf nur der Administrator (SYSDBA) oder der Besitzer der Datenbank: Öffnen Sie sie einmal so, "
    "danach auch mit Ihrem Benutzer.");

constexpr AddedTable kAddedTables[] = {
    // What the open debtor items (merged into a payment or not) hold parked under the cash basis:
    // the rows an older file left on the interim accounts unreleased, by the item of their voucher,
    // at the item's own rate. An item that holds some already keeps what it holds. A complete table
    // lacks its rows when it is empty while the interim accounts hold amounts: the items hold all
    // that the accounts do.
    {"DOP_ISTV", "OP_NR, KONTO_NR, ISTVKONTO_NR, BASISBETRAG, MWST_PROZENT, RUNDUNGEN, BETRAG",
     "CREATE TABLE DOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, "
     "IstVKonto_Nr INTEGER DEFAULT 0 NOT NULL, BasisBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL, "
     "MwSt_Prozent NUMERIC(9,4) DEFAULT 0 NOT NULL, Rundungen INTEGER DEFAULT 1 NOT NULL, Betrag NUMERIC(18,2))",
     "INSERT INTO DOP_IstV (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent, Rundungen) "
     "SELECT i.OP_Nr, iif(p.UStKonto_Nr <> 0, p.UStKonto_Nr, p.ErtragsKonto_Nr), max(p.Konto_Nr), sum(p.SHBasis), "
     "  cast(i.MwSt_Prozent AS NUMERIC(9,4)), count(*) "
     "FROM KontoPosition p JOIN (SELECT min(OP_Nr) AS OP_Nr, max(MwSt_Prozent) AS MwSt_Prozent, Debitor_Nr, Beleg FROM "
     "  (SELECT OP_Nr, MwSt_Prozent, Debitor_Nr, Beleg FROM Debitoren_OP "
     "   UNION ALL SELECT OP_Nr, MwSt_Prozent, Debitor_Nr, Beleg FROM DOP_Positionen) "
     "  GROUP BY Debitor_Nr, Beleg) i ON i.Beleg = p.Beleg_Nr AND i.Debitor_Nr = p.Gegenkonto_Nr "
     "WHERE p.IstVBuchung_Nr = 0 AND (p.UStKonto_Nr <> 0 OR p.ErtragsKonto_Nr <> 0) "
     "AND p.Konto_Nr IN (SELECT UStIstVKonto_Nr FROM Buchhaltung UNION SELECT ErtragIstVKonto_Nr FROM Buchhaltung) "
     "AND NOT EXISTS (SELECT 1 FROM DOP_IstV d WHERE d.OP_Nr = i.OP_Nr) "
     "GROUP BY 1, 2, 5 HAVING sum(p.SHBasis) <> 0",
     "SELECT count(*) FROM Buchhaltung b JOIN Konto k ON k.Konto_Nr IN (b.UStIstVKonto_Nr, b.ErtragIstVKonto_Nr) "
     "WHERE k.Konto_Nr <> 0 AND k.Saldo <> 0 AND NOT EXISTS (SELECT 1 FROM DOP_IstV)",
     "PK_DOP_ISTV",
     "ALTER TABLE DOP_IstV ADD CONSTRAINT PK_DOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr, MwSt_Prozent)"},
    // What the creditor items hold at each rate. An older file kept nothing of it: its items
    // settle at their own rate until a settlement gives them holdings.
    {"KOP_ISTV", "OP_NR, KONTO_NR, ISTVKONTO_NR, BASISBETRAG, MWST_PROZENT, RUNDUNGEN, BETRAG",
     "CREATE TABLE KOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, "
     "IstVKonto_Nr INTEGER DEFAULT 0 NOT NULL, BasisBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL, "
     "MwSt_Prozent NUMERIC(9,4) DEFAULT 0 NOT NULL, Rundungen INTEGER DEFAULT 1 NOT NULL, Betrag NUMERIC(18,2))",
     nullptr, nullptr, "PK_KOP_ISTV",
     "ALTER TABLE KOP_IstV ADD CONSTRAINT PK_KOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr, MwSt_Prozent)"},
    // Who has the bookkeeping open (books::OpenSessions). An older file lists nobody: its last close
    // is not known, and its books are checked only after the first close this version misses.
    {"GEOEFFNET", "ATTACHMENT_ID, BENUTZER, SEIT",
     "CREATE TABLE Geoeffnet (Attachment_ID BIGINT NOT NULL, Benutzer VARCHAR(63) DEFAULT '' NOT NULL, "
     "Seit TIMESTAMP NOT NULL)",
     nullptr, nullptr, "PK_GEOEFFNET", "ALTER TABLE Geoeffnet ADD CONSTRAINT PK_Geoeffnet PRIMARY KEY (Attachment_ID)"},
};

// Whether a column, table or key is there; each check runs in a transaction of its own, so it
// sees what another user committed meanwhile.
class CatalogueCheck {
public:
    explicit CatalogueCheck(platform::db::Connection& connection)
        : connection_(connection)
        , hasColumn_(connection, QStringLiteral("select count(*) from RDB$RELATION_FIELDS "
                                                "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"))
        , hasTable_(connection, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T"))
        , hasKey_(connection, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :T "
                                             "and RDB$CONSTRAINT_NAME = :K and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"))
        , keyLacks_(connection, QStringLiteral(
              "select count(*) from RDB$RELATION_CONSTRAINTS c where c.RDB$RELATION_NAME = :T "
              "and c.RDB$CONSTRAINT_NAME = :K and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and not exists "
              "(select 1 from RDB$INDEX_SEGMENTS s where s.RDB$INDEX_NAME = c.RDB$INDEX_NAME and s.RDB$FIELD_NAME = :C)"))
    {
    }

    bool tablePresent(const char* table)
    {
        hasTable_.setString(QStringLiteral("T"), QString::fromLatin1(table));
        return found(hasTable_);
    }

    // The key stands without the column it was widened by.
    bool narrow(const WidenedKey& widened)
    {
        keyLacks_.setString(QStringLiteral("T"), QString::fromLatin1(widened.table))
            .setString(QStringLiteral("K"), QString::fromLatin1(widened.key))
            .setString(QStringLiteral("C"), QString::fromLatin1(widened.column));
        return found(keyLacks_);
    }

    bool present(const AddedColumn& added)
    {
        hasColumn_.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
            .setString(QStringLiteral("C"), QString::fromLatin1(added.column));
        return found(hasColumn_);
    }

    bool present(const AddedTable& added) { return tablePresent(added.table); }

    bool keyed(const AddedTable& added)
    {
        hasKey_.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
            .setString(QStringLiteral("K"), QString::fromLatin1(added.key));
        return found(hasKey_);
    }

    // Whether the engine can read the table: each of its columns is in the catalogue and a select
    // naming them runs. A table made on the pages a killed CREATE TABLE left has its columns in
    // the catalogue, but the engine knows none of them ("Column unknown"). A missing right or a
    // lost connection is no answer about the table and is thrown.
    bool readable(const AddedTable& added)
    {
        const QString columns = QString::fromLatin1(added.columns);
        for (const QString& column : columns.split(QStringLiteral(", "))) {
            hasColumn_.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
                .setString(QStringLiteral("C"), column);
            if (!found(hasColumn_))
                return false;
        }
        try {
            platform::db::Statement select(connection_, QStringLiteral("SELECT FIRST 1 %1 FROM %2")
                                                            .arg(columns, QString::fromLatin1(added.table)));
            select.execute();
            select.next();
            select.close();
            return true;
        } catch (const platform::db::DbError& error) {
            if (platform::db::isMissingPrivilege(error) || platform::db::isConnectionLost(error) || error.isLockConflict())
                throw;
            return false;
        }
    }

    static bool found(platform::db::Statement& count)
    {
        count.execute();
        const bool there = count.next() && count.getInt(0) > 0;
        count.close();
        return there;
    }

private:
    platform::db::Connection& connection_;
    platform::db::Statement hasColumn_;
    platform::db::Statement hasTable_;
    platform::db::Statement hasKey_;
    platform::db::Statement keyLacks_;
};

// Runs one step of the upgrade, again from the start after a lock conflict; a user who lacks the
// right to it is told who may bring the file up to date.
void runStep(const std::function<void()>& step)
{
    try {
        platform::db::retryOnLockConflict(step);
    } catch (const platform::db::DbError& error) {
        if (platform::db::isMissingPrivilege(error))
            throw UpgradeNotAllowed(kNoRightToUpgrade);
        throw;
    }
}

// Runs `work` in a transaction of its own that holds the settings row: one user at a time, so that
// a second user opening at once waits and then finds the work done.
void runAlone(platform::db::Connection& connection, const std::function<void()>& work)
{
    runStep([&] {
        platform::db::TransactionGuard transaction(connection);
        platform::db::Statement hold(connection, QStringLiteral("select Status from Buchhaltung with lock"));
        for (hold.execute(); hold.next();) {
        }
        work();
        transaction.commit();
    });
}

// Runs a definition unless `done` finds its work done, one user at a time: two users adding one key
// at once leave the catalogue refusing the second ("too many keys defined for index") before the
// first has committed, so the second waits and then finds it there. Returns whether it ran.
bool defineOnce(platform::db::Connection& connection, const QString& definition, const std::function<bool()>& done)
{
    bool ran = false;
    runAlone(connection, [&] {
        ran = !done();
        if (ran)
            connection.executeScript(definition);
    });
    return ran;
}

// Makes the table where it is missing, and drops and makes again one the engine cannot read. Only a
// table without its key is dropped: its rows, if any, are the fill's, which gives them again.
// `stepDone` hears of each definition run.
void makeReadable(platform::db::Connection& connection, CatalogueCheck& check, const AddedTable& added,
                  const std::function<void()>& stepDone)
{
    const auto make = [&] {
        if (!check.present(added)) {
            defineOnce(connection, QString::fromLatin1(added.create), [&] { return check.present(added); });
            stepDone();
        }
    };
    make();
    if (defineOnce(connection, QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(added.table)),
                   [&] { return !check.present(added) || check.keyed(added) || check.readable(added); })) {
        stepDone();
        make();
    }
}

// Fills a table in one transaction; `written` hears when its rows are written, before the commit.
void fill(platform::db::Connection& connection, const AddedTable& added, const std::function<void()>& written)
{
    runAlone(connection, [&] {
        connection.execute(QString::fromLatin1(added.fill));
        written();
    });
}

std::vector<AddedObject> addedObjects()
{
    std::vector<AddedObject> objects;
    for (const AddedTable& added : kAddedTables)
        objects.push_back({added.table, AddedObject::Kind::Table});
    return objects;
}

}  // namespace

UpgradeNotAllowed::UpgradeNotAllowed(QString message)
    : std::runtime_error(message.toStdString())
    , message_(std::move(message))
{
}

std::span<const AddedColumn> addedColumns()
{
    return kAddedColumns;
}

std::span<const AddedTable> addedTables()
{
    return kAddedTables;
}

std::span<const WidenedKey> widenedKeys()
{
    return kWidenedKeys;
}

void upgradeSchema(platform::db::Connection& connection)
{
    platform::SilentProgress silent;
    upgradeSchema(connection, silent);
}

void upgradeSchema(platform::db::Connection& connection, platform::Progress& progress)
{
    platform::ProgressRun run(progress, QStringLiteral("Die Buchhaltung wird ergänzt …"),
                              static_cast<std::int64_t>(std::size(kAddedColumns) + std::size(kWidenedKeys)
                                                        + 6 * std::size(kAddedTables) + 4));
    std::int64_t steps = 0;
    const auto stepDone = [&] { run.step(++steps); };

    CatalogueCheck check(connection);
    for (const AddedColumn& added : kAddedColumns) {
        // A table added since is made with its columns below.
        if (!check.tablePresent(added.table) || check.present(added))
            continue;
        defineOnce(connection, QString::fromLatin1(added.definition), [&] { return check.present(added); });
        stepDone();
    }
    for (const WidenedKey& widened : kWidenedKeys) {
        if (!check.narrow(widened))
            continue;
        runAlone(connection, [&] {
            if (check.narrow(widened))
                connection.executeScript(QString::fromLatin1(widened.widen));
        });
        stepDone();
    }
    for (const AddedTable& added : kAddedTables) {
        if (check.keyed(added))
            continue;
        makeReadable(connection, check, added, stepDone);
        // Until the key is there the rows may be missing: the fill gives them where none stand.
        if (added.fill) {
            fill(connection, added, stepDone);
            stepDone();
        }
        defineOnce(connection, QString::fromLatin1(added.addKey), [&] { return check.keyed(added); });
        stepDone();
    }
    const std::vector<AddedObject> objects = addedObjects();
    if (lacksTheOthersRights(connection, objects)) {
        runAlone(connection, [&] { grantTheOthersRights(connection, objects); });
        stepDone();
    }
    // A complete table found empty where the file holds what fills it (an earlier version's
    // upgrade cut off between making and filling it) is filled now.
    for (const AddedTable& added : kAddedTables) {
        if (!added.lacksRows)
            continue;
        platform::db::Statement lacks(connection, QString::fromLatin1(added.lacksRows));
        if (CatalogueCheck::found(lacks)) {
            fill(connection, added, [] {});
            stepDone();
        }
    }
    // What an item of several VAT codes holds parked takes the rates of the rows it came from,
    // in one transaction; a file that needs nothing of it is only read.
    if (!parkedRowsWithoutTheirRate(connection).empty()) {
        runAlone(connection, [&] { rateParkedRows(connection, parkedRowsWithoutTheirRate(connection)); });
        stepDone();
    }
    // What each row an item holds stands for in the item's currency, where a file written before
    // kept none, in one transaction; a file that needs nothing of it is only read.
    if (heldRowsLackTheirItemAmount(connection)) {
        runAlone(connection, [&] { giveHeldRowsTheirItemAmount(connection); });
        stepDone();
    }
    // Every item that holds nothing at its rates (kept before items held them), or only what the
    // cash basis parked, gets what each of its rates holds, in one transaction; a file that needs
    // nothing of it is only read.
    if (!LineHoldings(connection).ofItemsLackingHoldings().empty()) {
        runAlone(connection, [&] {
            LineHoldings holdings(connection);
            holdings.hold(holdings.ofItemsLackingHoldings());
        });
        stepDone();
    }
}

}  // namespace books
