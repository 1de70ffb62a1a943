/*
 * Builds the shared cost-accounting fixture for the cost tests and gives them small database
 * helpers. The constructor writes every fixture row directly: a posting account, seven instances,
 * five postings, the key 1 with two lines, the generator positions and one cost-booking line. It
 * then reloads the collection so the application sees those rows. addInstance and addPosting
 * insert through named-parameter statements. rowsOf and costTables turn query results into text,
 * so tests can compare snapshots taken before and after an action. focus and line drive the list
 * and the key dialog by instance number.
 */
#include "CostBook.h"

#include "support/CostKeyLines.h"

#include "app/Session.h"
#include "platform/db/Statement.h"

namespace coststest {

using platform::db::Statement;

// Parses Latin-1 text such as "450.50" into Money; the parse result is dereferenced without a
// check, so only text the parser accepts may be passed.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

CostBook::CostBook()
{
    addKonto(6000, QStringLiteral("Raumaufwand"), 3);
    // ST 0 makes a cost centre: a centre saved with 0 is confirmed as "Kostenstelle", while the
    // objects below use 1 and are confirmed as "Kostenträger".
    addInstance(10, QStringLiteral("Werkstatt"), 0);
    addInstance(20, QStringLiteral("Verwaltung"), 0);
    addInstance(30, QStringLiteral("Lager"), 0);
    addInstance(40, QStringLiteral("Kantine"), 0);
    addInstance(500, QStringLiteral("Produkt A"), 1);
    addInstance(510, QStringLiteral("Produkt B"), 1);
    addInstance(520, QStringLiteral("Produkt C"), 1);
    // Stapel 0 postings count as saved bookings; the four rows with 0 are the ones the instance
    // list shows.
    addPosting(10, 4000, "1200.00", QDate(2025, 3, 10), 0);
    addPosting(10, 4000, "300.00", QDate(2025, 4, 2), 0);
    addPosting(10, 6000, "800.00", QDate(2025, 3, 31), 0);
    addPosting(500, 4000, "450.50", QDate(2025, 3, 10), 0);
    // The only posting with Stapel 1. Centre 20 is therefore named only by an unsaved batch, and
    // the delete test still expects a refusal for it.
    addPosting(20, 6000, "350.00", QDate(2025, 3, 15), 1);
    execute(QStringLiteral("insert into KostenVerteilung (KostenVerteilungs_Nr, Bezeichnung, GesamtMenge, BezugsGroesse) "
                           "values (1, 'Miete', 100, '%')"));
    // This line names centre 30 and object 520, which is why deleting either instance is refused
    // with the key-line message.
    execute(QStringLiteral("insert into KostenVerteilung_Lists (ID, KostenVerteilungs_Nr, KostenStelle_Nr, KostenStelle, "
                           "KostenTraeger_Nr, KostenTraeger, Menge) values (1, 1, 30, 'Lager', 520, 'Produkt C', 60)"));
    // Object number 0 with an empty name stands for a line without an object.
    execute(QStringLiteral("insert into KostenVerteilung_Lists (ID, KostenVerteilungs_Nr, KostenStelle_Nr, KostenStelle, "
                           "KostenTraeger_Nr, KostenTraeger, Menge) values (2, 1, 10, 'Werkstatt', 0, '', 40)"));
    // The generators are set to the highest numbers inserted above, so the next key saved by the
    // dialog gets number 2.
    execute(QStringLiteral("set generator GEN_KOSTENVERTEILUNG_NR to 1"));
    execute(QStringLiteral("set generator GEN_KVERTEILUNG_POSITION_NR to 2"));
    // Cost booking 7 exists only so that its line can name object 510, which makes deleting 510
    // refused.
    execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr, Beleg_Nr, BelegDatum, KostenArt_Nr, GesamtBetrag, Stapel) "
                           "values (7, 'K-7', '2025-05-01', 4000, 0, 1)"));
    execute(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenStelle, "
                           "KostenTraeger_Nr, KostenTraeger, Betrag) values (1, 7, 20, 'Verwaltung', 510, 'Produkt B', 0)"));
    // The rows above bypassed the application, so the collection must reload to see the new
    // instances.
    reloadCollection();
}

void CostBook::addInstance(int nr, const QString& name, int st)
{
    Statement insert(connection(), QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (:Nr, :Name, :ST)"));
    insert.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name).setInt(QStringLiteral("ST"), st).execute();
}

void CostBook::addPosting(int ksNr, int kontoNr, const char* betrag, const QDate& datum, int stapel)
{
    // The ID is computed as max(ID) + 1 inside the insert, so IDs follow call order: 1 to 5 in the
    // fixture, 1 on an empty table. Every posting gets KBuchung_Nr 1.
    Statement insert(connection(), QStringLiteral(
        "insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, Betrag, BelegDatum, Monat, Jahr, Stapel) "
        "values ((select coalesce(max(ID), 0) + 1 from Kosten_ST_Positionen), :KS, 1, :Konto, :Betrag, :Datum, :Monat, :Jahr, :Stapel)"));
    // Monat and Jahr are taken from the date: 2025-03-10 stores 3 and 2025.
    insert.setInt(QStringLiteral("KS"), ksNr)
        .setInt(QStringLiteral("Konto"), kontoNr)
        .setMoney(QStringLiteral("Betrag"), m(betrag))
        .setDate(QStringLiteral("Datum"), datum)
        .setInt(QStringLiteral("Monat"), datum.month())
        .setInt(QStringLiteral("Jahr"), datum.year())
        .setInt(QStringLiteral("Stapel"), stapel)
        .execute();
}

QStringList CostBook::rowsOf(const QString& sql)
{
    Statement query(connection(), sql);
    query.execute();
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < query.columnCount(); ++column)
            cells << (query.isNull(column) ? QStringLiteral("NULL") : query.getString(column));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList CostBook::costTables()
{
    QStringList all;
    // The six tables' rows are appended one after another in a fixed sequence, so two snapshots
    // compare equal only if every row is unchanged.
    for (const char* sql : {"select * from Kosten_ST order by KS_Nr", "select * from KostenVerteilung order by 1",
                            "select * from KostenVerteilung_Lists order by ID", "select * from Kosten_ST_Positionen order by ID",
                            "select * from KostenBuchung_Positionen order by ID", "select * from KS_Tree"})
        all << rowsOf(QString::fromLatin1(sql));
    return all;
}

void CostBook::focus(int ksNr)
{
    const auto& rows = *verwaltung().KostenST;
    // The list value is compared as a 64-bit Value. When no row matches, FocusedRow keeps its
    // previous value, which is why callers reset it first.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.value(row, QStringLiteral("KS_Nr")) == platform::db::Value(std::int64_t{ksNr}))
            verwaltung().FocusedRow = row;
}

bool CostBook::line(int stelle, int traeger, const char* menge)
{
    // Returns true when the dialog takes the line and false when it refuses it.
    return testsupport::insertKeyLine(keyDialog(), stelle, traeger, menge);
}

}  // namespace coststest
