#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::db {
class Connection;
}

namespace books {

// The named sequence generators of the bookkeeping database. Every key the program invents and
// every proposed voucher, debtor and creditor number is drawn from one of them.
enum class Generator {
    BuchungNr,             // GEN_BUCHUNG_NR: journal numbers
    BelegNr,               // GEN_BELEG_NR: proposed voucher numbers
    CBuchungNr,            // GEN_CBUCHUNG_NR: pending bookings
    DopNr,                 // GEN_DOP_NR: debtor open items
    KopNr,                 // GEN_KOP_NR: creditor open items
    SBookingInfoId,        // GEN_SBOOKINGINFO_ID: split-booking vouchers
    BookingPositionsId,    // GEN_BOOKINGPOSITIONS_ID: positions of merged split bookings
    KostenBuchungNr,       // GEN_KOSTENBUCHUNG_NR: cost bookings
    KBuchungPositionNr,    // GEN_KBUCHUNG_POSITION_NR: cost booking lines
    KsPositionNr,          // GEN_KS_POSITION_NR: cost postings per cost centre
    KostenVerteilungNr,    // GEN_KOSTENVERTEILUNG_NR: distribution keys
    KVerteilungPositionNr, // GEN_KVERTEILUNG_POSITION_NR: lines of distribution keys
    AnlageObjektNr,        // GEN_ANLAGEOBJEKT_NR: fixed assets
    AbschreibungNr,        // GEN_ABSCHREIBUNG_NR: depreciation schedule rows
    GuVBwaTemplate,        // Gen_GuVBWA_Template: statement layouts
    TemplateKategorie,     // Gen_Template_Kategorie: categories of a layout
    TemplateKonto,         // Gen_Template_Konto: accounts of a layout category
    ZNr,                   // GEN_Z_NR: payment terms
    MahnungStufeNr,        // GEN_MAHNUNGSTUFE_NR: dunning level rows
    DebitorKmuNr,          // GEN_DEBITOR_KMU_NR: proposed debtor numbers, charts 1 and 3
    DebitorSystemNr,       // GEN_DEBITOR_SYSTEM_NR: proposed debtor numbers, chart 2
    KreditorKmuNr,         // GEN_KREDITOR_KMU_NR: proposed creditor numbers, charts 1 and 3
    KreditorSystemNr,      // GEN_KREDITOR_SYSTEM_NR: proposed creditor numbers, chart 2
    BuchungstextNr,        // Gen_Buchungstext_Nr: booking master texts (`Buchungstext.ID`)
    RBuchungId,            // GEN_RBUCHUNG_ID: recurring booking templates (`RBuchung.ID`)
};

inline constexpr std::size_t kGeneratorCount = 25;
inline constexpr std::size_t kCarriedGeneratorCount = 13;

// Every generator, in the order of the enum.
const std::array<Generator, kGeneratorCount>& allGenerators();

// The generators a new booking period continues, in the order it carries them over; all others
// start again at the template's value.
const std::array<Generator, kCarriedGeneratorCount>& carriedGenerators();

// The generator's name as the schema declares it, e.g. "GEN_BUCHUNG_NR" or "Gen_GuVBWA_Template".
QString generatorName(Generator generator);

// The generator with that name, whatever its case ("Gen_Beleg_Nr" is GEN_BELEG_NR); none for a
// name outside the fixed list.
std::optional<Generator> generatorByName(const QString& name);

// One generator on one connection, for a class that draws from it again and again; it draws
// through the kept statement as GetNextID does.
class GeneratorDraw {
public:
    GeneratorDraw(platform::db::Connection& connection, Generator generator);
    // The next value; database errors propagate as DbError.
    int next();
    // The first of `count` consecutive values drawn at once, for rows written together:
    // firstOf(5) on a generator standing at 100 returns 101 and leaves it at 105.
    int firstOf(int count);

private:
    platform::db::Connection& connection_;
    Generator generator_;
};

// The statements below are kept prepared by the connection (`Connection::kept`), one per
// generator and kind, whoever runs them: on every booking they cost a round trip, not a prepare.

// Draws the next value of a generator: "Select gen_id(<name>, 1) as NewID from rdb$database".
// The increment is atomic and outside every transaction: a rolled-back caller leaves a gap.
// Database errors propagate as DbError.
int GetNextID(platform::db::Connection& connection, Generator generator);

// The same for a generator given by name, as the callers spell it. Only names of the fixed list
// reach SQL; any other name throws DbError without touching the database.
int GetNextID(platform::db::Connection& connection, const QString& name);

// Where a generator stands (the value drawn last, by anyone), without moving it.
std::int64_t generatorValue(platform::db::Connection& connection, Generator generator);

// Sets a generator so that the next value drawn is value + 1, as the new booking period does for
// the carried generators.
void setGenerator(platform::db::Connection& connection, Generator generator, int value);

// Moves a generator up to `atLeast` when it stands below, never back, in one statement, so that
// values another user drew meanwhile are not handed out again. Returns where it stands now.
//
//     GEN_BELEG_NR at 5000: raiseGenerator(c, Generator::BelegNr, 5003) -> 5003; then 4000 -> 5003
std::int64_t raiseGenerator(platform::db::Connection& connection, Generator generator, std::int64_t atLeast);

}  // namespace books
