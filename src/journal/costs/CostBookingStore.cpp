#include "journal/costs/CostBookingStore.h"

#include "platform/db/Statement.h"

namespace journal {
namespace {

using platform::db::Statement;

const QString kHeaderColumns = QStringLiteral("KBuchung_Nr, KostenArt_Nr, BelegDatum, Beleg_Nr, GesamtBetrag, Stapel");
const QString kLineColumns =
    QStringLiteral("ID, KBuchung_Nr, KostenStelle_Nr, KostenStelle, KostenTraeger_Nr, KostenTraeger, Betrag");

KostenBuchungRow readHeaderRow(const Statement& query)
{
    KostenBuchungRow row;
    row.KBuchung_Nr = static_cast<int>(query.getInt(0));
    row.KostenArt_Nr = static_cast<int>(query.getInt(1));
    if (!query.isNull(2))
        row.BelegDatum = query.getDate(2);
    row.Beleg_Nr = query.getString(3);
    row.GesamtBetrag = query.getMoney(4);
    row.Stapel = static_cast<int>(query.getInt(5));
    return row;
}

std::vector<KostenPositionRow> readLineRows(Statement& query)
{
    std::vector<KostenPositionRow> rows;
    for (query.execute(); query.next();) {
        KostenPositionRow row;
        row.ID = static_cast<int>(query.getInt(0));
        row.KBuchung_Nr = static_cast<int>(query.getInt(1));
        row.KostenStelle_Nr = static_cast<int>(query.getInt(2));
        row.KostenStelle = query.getString(3);
        row.KostenTraeger_Nr = static_cast<int>(query.getInt(4));
        row.KostenTraeger = query.getString(5);
        row.Betrag = query.getMoney(6);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

CostBookingStore::CostBookingStore(platform::db::Connection& connection)
    : headerNr_(connection, books::Generator::KostenBuchungNr)
    , lineId_(connection, books::Generator::KBuchungPositionNr)
    , postingId_(connection, books::Generator::KsPositionNr)
    , removal_(connection)
    , insertHeader_(connection, QStringLiteral("Insert into KostenBuchung (%1) values (:KBuchung_Nr, :KostenArt_Nr, "
                                               ":BelegDatum, :Beleg_Nr, :GesamtBetrag, :Stapel)")
                                    .arg(kHeaderColumns))
    , readHeader_(connection, QStringLiteral("Select %1 from KostenBuchung where KBuchung_Nr = :KBuchung_Nr").arg(kHeaderColumns))
    , readPosted_(connection,
                  QStringLiteral("Select %1 from KostenBuchung where Stapel = 0 order by KBuchung_Nr").arg(kHeaderColumns))
    , insertLine_(connection, QStringLiteral("Insert into KostenBuchung_Positionen (%1) values (:ID, :KBuchung_Nr, "
                                             ":KostenStelle_Nr, :KostenStelle, :KostenTraeger_Nr, :KostenTraeger, :Betrag)")
                                  .arg(kLineColumns))
    , readLines_(connection, QStringLiteral("Select %1 from KostenBuchung_Positionen where KBuchung_Nr = :KBuchung_Nr "
                                            "order by ID")
                                 .arg(kLineColumns))
    , readPostedLines_(connection, QStringLiteral("Select %1 from KostenBuchung_Positionen p where exists (select 1 from "
                                                  "KostenBuchung k where k.KBuchung_Nr = p.KBuchung_Nr and k.Stapel = 0) "
                                                  "order by KBuchung_Nr, ID")
                                       .arg(kLineColumns))
    , updateLine_(connection, QStringLiteral("Update KostenBuchung_Positionen set Betrag = :Betrag where ID = :ID"))
    , deleteLine_(connection, QStringLiteral("Delete from KostenBuchung_Positionen where ID = :ID"))
    , insertPosting_(connection, QStringLiteral("Insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, "
                                                "Betrag, BelegDatum, Monat, Jahr, Stapel) values (:ID, :Kosten_ST_Nr, "
                                                ":KBuchung_Nr, :KostenArt_Nr, :Betrag, :BelegDatum, :Monat, :Jahr, :Stapel)"))
    , deletePostings_(connection, QStringLiteral("Delete from Kosten_ST_Positionen where KBuchung_Nr = :KBuchung_Nr"))
    , readKey_(connection, QStringLiteral("Select KostenVerteilungs_Nr, GesamtMenge from KostenVerteilung "
                                          "where KostenVerteilungs_Nr = :K_Vert_Nr"))
    , QryKostenVerteilung_List_(connection, QStringLiteral("Select KostenStelle_Nr, KostenStelle, KostenTraeger_Nr, "
                                                           "KostenTraeger, Menge from KostenVerteilung_Lists "
                                                           "where KostenVerteilungs_Nr = :K_Vert_Nr order by ID"))
{
}

int CostBookingStore::insertHeader(KostenBuchungRow header)
{
    header.KBuchung_Nr = headerNr_.next();
    insertHeader_.setInt(QStringLiteral("KBuchung_Nr"), header.KBuchung_Nr)
        .setInt(QStringLiteral("KostenArt_Nr"), header.KostenArt_Nr)
        .set(QStringLiteral("BelegDatum"), header.BelegDatum.isValid() ? platform::db::Value(header.BelegDatum)
                                                                       : platform::db::Value())
        .setString(QStringLiteral("Beleg_Nr"), header.Beleg_Nr)
        .setMoney(QStringLiteral("GesamtBetrag"), header.GesamtBetrag.roundedToCents())
        .setInt(QStringLiteral("Stapel"), header.Stapel)
        .execute();
    return header.KBuchung_Nr;
}

std::optional<KostenBuchungRow> CostBookingStore::readHeader(int kBuchungNr)
{
    readHeader_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
    const platform::db::ClosingRows closing(readHeader_);
    if (!readHeader_.next())
        return std::nullopt;
    return readHeaderRow(readHeader_);
}

std::vector<KostenBuchungRow> CostBookingStore::QryKostenBuchung()
{
    std::vector<KostenBuchungRow> rows;
    for (readPosted_.execute(); readPosted_.next();)
        rows.push_back(readHeaderRow(readPosted_));
    return rows;
}

int CostBookingStore::insertLine(KostenPositionRow line)
{
    line.ID = lineId_.next();
    insertLine_.setInt(QStringLiteral("ID"), line.ID)
        .setInt(QStringLiteral("KBuchung_Nr"), line.KBuchung_Nr)
        .setInt(QStringLiteral("KostenStelle_Nr"), line.KostenStelle_Nr)
        .setString(QStringLiteral("KostenStelle"), line.KostenStelle)
        .setInt(QStringLiteral("KostenTraeger_Nr"), line.KostenTraeger_Nr)
        .setString(QStringLiteral("KostenTraeger"), line.KostenTraeger)
        .setMoney(QStringLiteral("Betrag"), line.Betrag.roundedToCents())
        .execute();
    return line.ID;
}

std::vector<KostenPositionRow> CostBookingStore::lines(int kBuchungNr)
{
    readLines_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr);
    return readLineRows(readLines_);
}

std::vector<KostenPositionRow> CostBookingStore::postedLines()
{
    return readLineRows(readPostedLines_);
}

void CostBookingStore::updateLineAmount(int id, platform::Money betrag)
{
    updateLine_.setInt(QStringLiteral("ID"), id).setMoney(QStringLiteral("Betrag"), betrag.roundedToCents()).execute();
}

void CostBookingStore::deleteLine(int id)
{
    deleteLine_.setInt(QStringLiteral("ID"), id).execute();
}

void CostBookingStore::writePostings(const KostenBuchungRow& header, const std::vector<KostenPositionRow>& lines, int sign)
{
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
    for (const KostenPositionRow& line : lines) {
        post(line.KostenStelle_Nr, line.Betrag);
        if (line.KostenTraeger_Nr > 0)
            post(line.KostenTraeger_Nr, line.Betrag);
    }
}

void CostBookingStore::QryDelKSPositions(int kBuchungNr)
{
    deletePostings_.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
}

void CostBookingStore::removeCostBooking(int kBuchungNr)
{
    removal_.removeCostBooking(kBuchungNr);
}

std::optional<CostKey> CostBookingStore::readKey(int kostenVerteilungsNr)
{
    CostKey key;
    readKey_.setInt(QStringLiteral("K_Vert_Nr"), kostenVerteilungsNr).execute();
    {
        const platform::db::ClosingRows closing(readKey_);
        if (!readKey_.next())
            return std::nullopt;
        key.KostenVerteilungs_Nr = static_cast<int>(readKey_.getInt(0));
        key.GesamtMenge = readKey_.getMoney(1).units();
    }
    QryKostenVerteilung_List_.setInt(QStringLiteral("K_Vert_Nr"), kostenVerteilungsNr);
    for (QryKostenVerteilung_List_.execute(); QryKostenVerteilung_List_.next();) {
        CostKey::Line line;
        line.KostenStelle_Nr = static_cast<int>(QryKostenVerteilung_List_.getInt(0));
        line.KostenStelle = QryKostenVerteilung_List_.getString(1);
        line.KostenTraeger_Nr = static_cast<int>(QryKostenVerteilung_List_.getInt(2));
        line.KostenTraeger = QryKostenVerteilung_List_.getString(3);
        line.Menge = QryKostenVerteilung_List_.getMoney(4).units();
        key.lines.push_back(std::move(line));
    }
    return key;
}

}  // namespace journal
