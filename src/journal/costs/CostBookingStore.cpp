/*
 * Maps the cost-booking tables to prepared statements that are built once in the constructor and
 * reused by each call. Two column maps describe the header and line rows, and the header and line
 * inserts and selects are all generated from them, so the column lists of writes and reads stay in
 * step. Inserts draw their keys from generators and round amounts to cents before binding.
 * Postings are derived rows: they are written per line and deleted by booking number. Removing a
 * whole booking and reading a key's lines are handed to their own helpers.
 */
#include "journal/costs/CostBookingStore.h"

#include "platform/db/ColumnMap.h"

namespace journal {
namespace {

using platform::db::Statement;

using platform::db::ColumnMap;

// Built on first use and then kept. insertSql and selectList are both derived from these pairs, so
// a column added here reaches the insert and both header reads.
const ColumnMap<KostenBuchungRow>& headerColumns()
{
    static const auto columns = ColumnMap<KostenBuchungRow>()
        .add("KBuchung_Nr", &KostenBuchungRow::KBuchung_Nr)
        .add("KostenArt_Nr", &KostenBuchungRow::KostenArt_Nr)
        .add("BelegDatum", &KostenBuchungRow::BelegDatum)
        .add("Beleg_Nr", &KostenBuchungRow::Beleg_Nr)
        .add("GesamtBetrag", &KostenBuchungRow::GesamtBetrag)
        .add("Stapel", &KostenBuchungRow::Stapel);
    return columns;
}

// ID is part of the map, so the generator-drawn ID from insertLine is written with the row rather
// than assigned by the table.
const ColumnMap<KostenPositionRow>& lineColumns()
{
    static const auto columns = ColumnMap<KostenPositionRow>()
        .add("ID", &KostenPositionRow::ID)
        .add("KBuchung_Nr", &KostenPositionRow::KBuchung_Nr)
        .add("KostenStelle_Nr", &KostenPositionRow::KostenStelle_Nr)
        .add("KostenStelle", &KostenPositionRow::KostenStelle)
        .add("KostenTraeger_Nr", &KostenPositionRow::KostenTraeger_Nr)
        .add("KostenTraeger", &KostenPositionRow::KostenTraeger)
        .add("Betrag", &KostenPositionRow::Betrag);
    return columns;
}

}  // namespace

// Each generator draw feeds a different key: header numbers, line IDs and posting IDs.
// readPostedLines_ keeps only lines whose header has Stapel = 0 and orders them by booking, then
// ID, to match readPosted_. The readKey_ parameter is named K_Vert_Nr, not after its column.
CostBookingStore::CostBookingStore(platform::db::Connection& connection)
    : headerNr_(connection, books::Generator::KostenBuchungNr)
    , lineId_(connection, books::Generator::KBuchungPositionNr)
    , postingId_(connection, books::Generator::KsPositionNr)
    , removal_(connection)
    , insertHeader_(connection, headerColumns().insertSql(QStringLiteral("KostenBuchung")))
    , readHeader_(connection, QStringLiteral("Select %1 from KostenBuchung where KBuchung_Nr = :KBuchung_Nr")
                                  .arg(headerColumns().selectList()))
    , readPosted_(connection, QStringLiteral("Select %1 from KostenBuchung where Stapel = 0 order by KBuchung_Nr")
                                  .arg(headerColumns().selectList()))
    , insertLine_(connection, lineColumns().insertSql(QStringLiteral("KostenBuchung_Positionen")))
    , readLines_(connection, QStringLiteral("Select %1 from KostenBuchung_Positionen where KBuchung_Nr = :KBuchung_Nr "
                                            "order by ID")
                                 .arg(lineColumns().selectList()))
    , readPostedLines_(connection, QStringLiteral("Select %1 from KostenBuchung_Positionen p where exists (select 1 from "
                                                  "KostenBuchung k where k.KBuchung_Nr = p.KBuchung_Nr and k.Stapel = 0) "
                                                  "order by KBuchung_Nr, ID")
                                       .arg(lineColumns().selectList()))
    , updateLine_(connection, QStringLiteral("Update KostenBuchung_Positionen set Betrag = :Betrag where ID = :ID"))
    , deleteLine_(connection, QStringLiteral("Delete from KostenBuchung_Positionen where ID = :ID"))
    , insertPosting_(connection, QStringLiteral("Insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, "
                                                "Betrag, BelegDatum, Monat, Jahr, Stapel) values (:ID, :Kosten_ST_Nr, "
                                                ":KBuchung_Nr, :KostenArt_Nr, :Betrag, :BelegDatum, :Monat, :Jahr, :Stapel)"))
    , deletePostings_(connection, QStringLiteral("Delete from Kosten_ST_Positionen where KBuchung_Nr = :KBuchung_Nr"))
    , readKey_(connection, QStringLiteral("Select KostenVerteilungs_Nr, GesamtMenge from KostenVerteilung "
                                          "where KostenVerteilungs_Nr = :K_Vert_Nr"))
    , keyLines_(connection)
{
}

int CostBookingStore::insertHeader(KostenBuchungRow header)
{
    // Any number the caller set is overwritten, and the number drawn here is both inserted and
    // returned.
    header.KBuchung_Nr = headerNr_.next();
    // The total is rounded before binding, so the stored total compares cent for cent with the
    // rounded line sums.
    header.GesamtBetrag = header.GesamtBetrag.roundedToCents();
    headerColumns().bind(insertHeader_, header);
    insertHeader_.execute();
    return header.KBuchung_Nr;
}

std::optional<KostenBuchungRow> CostBookingStore::readHeader(int kBuchungNr)
{
    readHeader_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
    // Guards the open result on both return paths below.
    const platform::db::ClosingRows closing(readHeader_);
    // No row gives nullopt. Only the first row is read, since KBuchung_Nr selects a single header.
    if (!readHeader_.next())
        return std::nullopt;
    KostenBuchungRow row;
    headerColumns().read(readHeader_, row);
    return row;
}

// Only headers with Stapel = 0 are returned, ordered by KBuchung_Nr.
std::vector<KostenBuchungRow> CostBookingStore::QryKostenBuchung()
{
    return headerColumns().readAll(readPosted_);
}

int CostBookingStore::insertLine(KostenPositionRow line)
{
    line.ID = lineId_.next();
    line.Betrag = line.Betrag.roundedToCents();
    lineColumns().bind(insertLine_, line);
    insertLine_.execute();
    return line.ID;
}

std::vector<KostenPositionRow> CostBookingStore::lines(int kBuchungNr)
{
    readLines_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr);
    return lineColumns().readAll(readLines_);
}

std::vector<KostenPositionRow> CostBookingStore::postedLines()
{
    return lineColumns().readAll(readPostedLines_);
}

void CostBookingStore::updateLineAmount(int id, platform::Money betrag)
{
    // Rounded to cents, as insertLine does, so stored line amounts never carry fractions of a
    // cent.
    updateLine_.setInt(QStringLiteral("ID"), id).setMoney(QStringLiteral("Betrag"), betrag.roundedToCents()).execute();
}

void CostBookingStore::deleteLine(int id)
{
    deleteLine_.setInt(QStringLiteral("ID"), id).execute();
}

void CostBookingStore::writePostings(const KostenBuchungRow& header, const std::vector<KostenPositionRow>& lines, int sign)
{
    // sign is applied before rounding, so a line of 40.00 with sign -1 posts -40.00. When the
    // header date is invalid, BelegDatum is written as an empty value and Monat and Jahr as 0.
    const auto post = [&](int kostenStNr, platform::Money betrag) {
        const QDate& date = header.BelegDatum;
        insertPosting_.setInt(QStringLiteral("ID"), postingId_.next())
            .setInt(QStringLiteral("Kosten_ST_Nr"), kostenStNr)
            .setInt(QStringLiteral("KBuchung_Nr"), header.KBuchung_Nr)
            .setInt(QStringLiteral("KostenArt_Nr"), header.KostenArt_Nr)
            .setMoney(QStringLiteral("Betrag"), (betrag * sign).roundedToCents())
            .set(QStringLiteral("BelegDatum"), date.isValid() ? platform::db::Value(date) : platform::db::Value())
            .setInt(QStringLiteral("Monat"), date.isValid() ? date.month() : 0)
            .setInt(QStringLiteral("Jahr"), date.isValid() ? date.year() : 0)
            .setInt(QStringLiteral("Stapel"), header.Stapel)
            .execute();
    };
    // A line with a cost object gets two postings of its full amount. For example, a line of
    // 100.00 on centre 3 and object 7 posts 100.00 to 3 and 100.00 to 7. An object number of 0 or
    // less posts to the centre only.
    for (const KostenPositionRow& line : lines) {
        post(line.KostenStelle_Nr, line.Betrag);
        if (line.KostenTraeger_Nr > 0)
            post(line.KostenTraeger_Nr, line.Betrag);
    }
}

void CostBookingStore::QryDelKSPositions(int kBuchungNr)
{
    // Only the postings are removed; the header and its lines stay.
    deletePostings_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
}

void CostBookingStore::removeCostBooking(int kBuchungNr)
{
    // The header, lines and postings go through removal_, inside whatever transaction the caller
    // holds.
    removal_.removeCostBooking(kBuchungNr);
}

std::optional<CostKey> CostBookingStore::readKey(int kostenVerteilungsNr)
{
    CostKey key;
    readKey_.setInt(QStringLiteral("K_Vert_Nr"), kostenVerteilungsNr).execute();
    {
        // The inner block ends the guard so the key's own result is finished before keyLines_ runs
        // its read.
        const platform::db::ClosingRows closing(readKey_);
        if (!readKey_.next())
            return std::nullopt;
        key.KostenVerteilungs_Nr = static_cast<int>(readKey_.getInt(0));
        // GesamtMenge is read as money and kept as its units.
        key.GesamtMenge = readKey_.getMoney(1).units();
    }
    // The lines are read only when the key exists; a key with no lines still returns a key.
    keyLines_.read(kostenVerteilungsNr, key.lines);
    return key;
}

}  // namespace journal
