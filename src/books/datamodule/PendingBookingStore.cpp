/*
 * Keeps one prepared statement per operation on `CBuchung`. All of them are built from the single
 * column map `CBuchungColumns`, so select lists, insert and update line up with `CBuchungRow`
 * field for field. Lists come back in `CBuchung_Nr` order. `update` and `remove` tell through the
 * affected row count whether a row had the number.
 */
#include "books/datamodule/PendingBookingStore.h"

namespace books {

const platform::db::ColumnMap<CBuchungRow>& CBuchungColumns()
{
    // Built once, on the first call, and shared by every statement and caller.
    static const platform::db::ColumnMap<CBuchungRow> columns = platform::db::ColumnMap<CBuchungRow>()
        .add("CBuchung_Nr", &CBuchungRow::CBuchung_Nr)
        .add("Beleg_Nr", &CBuchungRow::Beleg_Nr)
        .add("BelegDatum", &CBuchungRow::BelegDatum)
        .add("BuchungsDatum", &CBuchungRow::BuchungsDatum)
        .add("Text1", &CBuchungRow::Text1)
        .add("Text2", &CBuchungRow::Text2)
        .add("SollKonto_Nr", &CBuchungRow::SollKonto_Nr)
        .add("HabenKonto_Nr", &CBuchungRow::HabenKonto_Nr)
        .add("Soll", &CBuchungRow::Soll)
        .add("Haben", &CBuchungRow::Haben)
        .add("BasisBetrag", &CBuchungRow::BasisBetrag)
        .add("Betrag", &CBuchungRow::Betrag)
        .add("FremdWaehrung", &CBuchungRow::FremdWaehrung)
        .add("Kurs", &CBuchungRow::Kurs)
        .add("MwSt_Code", &CBuchungRow::MwSt_Code)
        .add("MwStID", &CBuchungRow::MwStID)
        .add("NettoBetrag", &CBuchungRow::NettoBetrag)
        .add("MwStBetrag", &CBuchungRow::MwStBetrag)
        .add("OPBeleg_Nr", &CBuchungRow::OPBeleg_Nr)
        .add("Kostenstelle", &CBuchungRow::Kostenstelle)
        .add("KostenBuchung_Nr", &CBuchungRow::KostenBuchung_Nr)
        .add("Buchungs_Nr", &CBuchungRow::Buchungs_Nr)
        .add("Buchungs_Nr_2", &CBuchungRow::Buchungs_Nr_2)
        .add("Buchungs_Nr_3", &CBuchungRow::Buchungs_Nr_3)
        .add("Split", &CBuchungRow::Split);
    return columns;
}

// The update's `where` names `:CBuchung_Nr`, the parameter the map binds for that column. The
// row's own number therefore picks the row to write.
PendingBookingStore::PendingBookingStore(platform::db::Connection& connection)
    : QryReadAll(connection, QStringLiteral("select %1 from CBuchung order by CBuchung_Nr")
                                 .arg(CBuchungColumns().selectList()))
    , QryReadOwn(connection, QStringLiteral("select %1 from CBuchung where Benutzer = CURRENT_USER order by CBuchung_Nr")
                                 .arg(CBuchungColumns().selectList()))
    , QryRead(connection, QStringLiteral("select %1 from CBuchung where CBuchung_Nr = :CBuchung_Nr")
                              .arg(CBuchungColumns().selectList()))
    , QryCount(connection, QStringLiteral("select count(*) from CBuchung"))
    , QryInsert(connection, CBuchungColumns().insertSql(QStringLiteral("CBuchung")))
    , QryUpdate(connection, CBuchungColumns().updateSql(QStringLiteral("CBuchung"),
                                                        QStringLiteral("where CBuchung_Nr = :CBuchung_Nr")))
    , QryDelete(connection, QStringLiteral("delete from CBuchung where CBuchung_Nr = :CBuchung_Nr"))
{
}

std::vector<CBuchungRow> PendingBookingStore::readAll()
{
    return CBuchungColumns().readAll(QryReadAll);
}

std::vector<CBuchungRow> PendingBookingStore::readOwn()
{
    return CBuchungColumns().readAll(QryReadOwn);
}

std::optional<CBuchungRow> PendingBookingStore::read(int cBuchungNr)
{
    QryRead.setInt(QStringLiteral("CBuchung_Nr"), cBuchungNr);
    // Read through the map like the lists. When several rows came back, the first is returned.
    std::vector<CBuchungRow> rows = CBuchungColumns().readAll(QryRead);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

int PendingBookingStore::count()
{
    // No result row counts as 0. The cursor is closed after reading, so the next call executes
    // afresh.
    QryCount.execute();
    const int rows = QryCount.next() ? static_cast<int>(QryCount.getInt(0)) : 0;
    QryCount.close();
    return rows;
}

void PendingBookingStore::insert(const CBuchungRow& row)
{
    CBuchungColumns().bind(QryInsert, row);
    QryInsert.execute();
}

bool PendingBookingStore::update(const CBuchungRow& row)
{
    CBuchungColumns().bind(QryUpdate, row);
    QryUpdate.execute();
    // 0 affected rows, e.g. a row deleted meanwhile, gives false.
    return QryUpdate.rowsAffected() > 0;
}

bool PendingBookingStore::remove(int cBuchungNr)
{
    // False when no row had the number, the same as in `update`.
    QryDelete.setInt(QStringLiteral("CBuchung_Nr"), cBuchungNr).execute();
    return QryDelete.rowsAffected() > 0;
}

}  // namespace books
