/*
 * Holds the fixed lists of tables that may be copied and the pairs of key column and generator for
 * those tables. These pairs let a copy end with each generator raised to its table's highest key.
 * copyableTables extends the import's list with template tables and tables carried into a new
 * booking period, and isCopyableTable matches a name against it without regard to case.
 * raiseKeyGenerators takes the pairs from keyGeneratorsOf, reads the maximum of each key column
 * and passes it to raiseGenerator.
 */
#include "books/tablecopy/TableKeys.h"

#include "books/tablecopy/TableColumns.h"
#include "platform/db/Statement.h"

#include <array>

namespace books {
namespace {

// One key column of a table and the generator that numbers it. A table may appear in several
// entries.
struct TableKey {
    const char* table;
    const char* column;
    Generator generator;
};

// Table names are matched without regard to case, so "KontoPosition" here also finds the
// "Kontoposition" of importableTables.
constexpr std::array kTableKeys{
    TableKey{"Buchung", "Buchung_Nr", Generator::BuchungNr},
    TableKey{"KontoPosition", "Buchung_Nr", Generator::BuchungNr},
    TableKey{"CBuchung", "CBuchung_Nr", Generator::CBuchungNr},
    TableKey{"Buchungstext", "ID", Generator::BuchungstextNr},
    TableKey{"RBuchung", "ID", Generator::RBuchungId},
    TableKey{"Debitoren_OP", "OP_Nr", Generator::DopNr},
    TableKey{"Kreditoren_OP", "OP_Nr", Generator::KopNr},
    TableKey{"SBookingInfo", "ID", Generator::SBookingInfoId},
    TableKey{"BookingPositions", "ID", Generator::BookingPositionsId},
    TableKey{"KostenBuchung", "KBuchung_Nr", Generator::KostenBuchungNr},
    TableKey{"KostenBuchung_Positionen", "ID", Generator::KBuchungPositionNr},
    TableKey{"Kosten_ST_Positionen", "ID", Generator::KsPositionNr},
    TableKey{"KostenVerteilung", "KostenVerteilungs_Nr", Generator::KostenVerteilungNr},
    TableKey{"KostenVerteilung_Lists", "ID", Generator::KVerteilungPositionNr},
    TableKey{"AnlageObjekte", "Anlage_ID", Generator::AnlageObjektNr},
    TableKey{"Abschreibungen", "ID", Generator::AbschreibungNr},
    TableKey{"GuV_BWA_Template", "ID", Generator::GuVBwaTemplate},
    TableKey{"Template_Kategorie", "ID", Generator::TemplateKategorie},
    TableKey{"Template_Konto", "ID", Generator::TemplateKonto},
    TableKey{"Zahlungsziele", "Z_Nr", Generator::ZNr},
    TableKey{"MahnungStufen", "ID", Generator::MahnungStufeNr},
    // The proposed number of a new partner follows the highest number in use.
    TableKey{"Debitoren", "Debitor_Nr", Generator::DebitorKmuNr},
    TableKey{"Debitoren", "Debitor_Nr", Generator::DebitorSystemNr},
    TableKey{"Kreditoren", "Kreditor_Nr", Generator::KreditorKmuNr},
    TableKey{"Kreditoren", "Kreditor_Nr", Generator::KreditorSystemNr},
};

// Reads the first column of the first row as an integer. When there is no row or the value is
// NULL, as max over an empty table gives, it returns 0.
std::int64_t scalarOf(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement query(connection, sql);
    query.execute();
    const platform::db::ClosingRows closing(query);
    if (!query.next() || query.isNull(0))
        return 0;
    return query.getInt(0);
}

}  // namespace

const QStringList& importableTables()
{
    // This function-local static is built on the first call and returned by reference from then
    // on.
    static const QStringList tables{
        QStringLiteral("AnlageObjekte"),       QStringLiteral("Abschreibungen"),
        QStringLiteral("Buchung"),             QStringLiteral("Buchungstext"),
        QStringLiteral("CBuchung"),            QStringLiteral("Debitoren"),
        QStringLiteral("Debitoren_OP"),        QStringLiteral("DOP_Positionen"),
        QStringLiteral("Konto"),               QStringLiteral("Kontoposition"),
        QStringLiteral("Kreditoren"),          QStringLiteral("Kreditoren_OP"),
        QStringLiteral("KOP_Positionen"),      QStringLiteral("KostenBuchung"),
        QStringLiteral("KostenBuchung_Positionen"), QStringLiteral("KostenVerteilung"),
        QStringLiteral("KostenVerteilung_Lists"), QStringLiteral("Kosten_ST"),
        QStringLiteral("Kosten_ST_Positionen"), QStringLiteral("RBuchung"),
        QStringLiteral("Wechselkurs"),         QStringLiteral("Zahlbank"),
        QStringLiteral("ZahlBuchungenDebi"),   QStringLiteral("ZahlBuchungenKredi"),
        QStringLiteral("Zahlungsziele"),
    };
    return tables;
}

const QStringList& copyableTables()
{
    // Starts from importableTables, so every importable table is also copyable and comes first in
    // the list.
    static const QStringList tables = importableTables()
                                      + QStringList{QStringLiteral("GuV_BWA_Template"), QStringLiteral("Template_Kategorie"),
                                                    QStringLiteral("Template_Konto")}
                                      // Carried into a new booking period only.
                                      + QStringList{QStringLiteral("Mehrwertsteuer_KMU"),
                                                    QStringLiteral("Mehrwertsteuer_KMU_System"),
                                                    QStringLiteral("Mehrwertsteuer_EFirma"), QStringLiteral("Kategorie"),
                                                    QStringLiteral("ESR"), QStringLiteral("Backup"),
                                                    QStringLiteral("KS_Tree"), QStringLiteral("DOP_IstV"),
                                                    QStringLiteral("KOP_IstV")};
    return tables;
}

bool isCopyableTable(const QString& table)
{
    // A caller's spelling need not match the list's case. The copier upper-cases the name itself
    // before putting it into SQL.
    return copyableTables().contains(table, Qt::CaseInsensitive);
}

std::vector<KeyGenerator> keyGeneratorsOf(const QString& table)
{
    std::vector<KeyGenerator> keys;
    // Collects every entry for the table, so Debitoren yields two generators, both raised from the
    // same Debitor_Nr maximum.
    for (const TableKey& key : kTableKeys) {
        if (table.compare(QLatin1String(key.table), Qt::CaseInsensitive) == 0)
            keys.push_back({QString::fromLatin1(key.column), key.generator});
    }
    return keys;
}

void raiseKeyGenerators(platform::db::Connection& connection, const QString& table)
{
    for (const KeyGenerator& key : keyGeneratorsOf(table)) {
        // The loop runs only for a table found in kTableKeys, so only names from that list reach
        // this SQL. They are upper-cased before quoting to match the catalogue's stored form.
        const std::int64_t highest = scalarOf(
            connection,
            QStringLiteral("select max(%1) from %2").arg(quotedIdentifier(key.column.toUpper()), quotedIdentifier(table.toUpper())));
        raiseGenerator(connection, key.generator, highest);
    }
}

}  // namespace books
