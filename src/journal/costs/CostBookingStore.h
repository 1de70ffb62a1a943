#pragma once

#include "journal/PendingRowRemoval.h"

#include "books/costs/CostKeyRule.h"
#include "books/costs/KeyLine.h"
#include "books/generators/Generators.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace journal {

// The header of a cost booking (`KostenBuchung`).
struct KostenBuchungRow {
    int KBuchung_Nr = 0;
    int KostenArt_Nr = 0;
    QDate BelegDatum;
    QString Beleg_Nr;
    platform::Money GesamtBetrag;
    int Stapel = 0;
};

// One line of a cost booking (`KostenBuchung_Positionen`): a cost centre, optionally a cost
// object, and the amount.
struct KostenPositionRow {
    int ID = 0;
    int KBuchung_Nr = 0;
    int KostenStelle_Nr = 0;
    QString KostenStelle;
    int KostenTraeger_Nr = 0;
    QString KostenTraeger;
    platform::Money Betrag;
};

// A distribution key (`KostenVerteilung`) with its lines (`KostenVerteilung_Lists`).
struct CostKey {
    int KostenVerteilungs_Nr = 0;
    books::KeyQuantity GesamtMenge = 0;
    std::vector<books::KeyLine> lines;
};

// The rows of cost bookings: headers, lines and the cost postings per cost centre and cost
// object (`Kosten_ST_Positionen`). Statements are prepared once; every write runs in the
// caller's transaction when one is open and throws on a database error.
class CostBookingStore {
public:
    explicit CostBookingStore(platform::db::Connection& connection);

    // Draws the header's number and inserts it; returns the number.
    int insertHeader(KostenBuchungRow header);
    std::optional<KostenBuchungRow> readHeader(int kBuchungNr);
    // Posted cost bookings (`Stapel` = 0), by number (`QryKostenBuchung`).
    std::vector<KostenBuchungRow> QryKostenBuchung();

    // Draws the line's ID and inserts it; returns the ID.
    int insertLine(KostenPositionRow line);
    std::vector<KostenPositionRow> lines(int kBuchungNr);
    // Lines of every posted cost booking, by cost booking and ID.
    std::vector<KostenPositionRow> postedLines();
    void updateLineAmount(int id, platform::Money betrag);
    void deleteLine(int id);

    // The cost postings of a cost booking: one per line for its cost centre and one more for
    // its cost object, each the line's amount times `sign`, dated and flagged as the header.
    void writePostings(const KostenBuchungRow& header, const std::vector<KostenPositionRow>& lines, int sign);
    // Deletes all cost postings of a cost booking.
    void QryDelKSPositions(int kBuchungNr);
    // The header with its lines and cost postings.
    void removeCostBooking(int kBuchungNr);

    // The key by number (`QryKostenVerteilung_List` for its lines, by ID); nullopt when none.
    std::optional<CostKey> readKey(int kostenVerteilungsNr);

private:
    books::GeneratorDraw headerNr_;
    books::GeneratorDraw lineId_;
    books::GeneratorDraw postingId_;
    PendingRowRemoval removal_;
    platform::db::Statement insertHeader_;
    platform::db::Statement readHeader_;
    platform::db::Statement readPosted_;
    platform::db::Statement insertLine_;
    platform::db::Statement readLines_;
    platform::db::Statement readPostedLines_;
    platform::db::Statement updateLine_;
    platform::db::Statement deleteLine_;
    platform::db::Statement insertPosting_;
    platform::db::Statement deletePostings_;
    platform::db::Statement readKey_;
    books::KeyLineStore keyLines_;
};

}  // namespace journal
