/*
 * Maps each generator enum to its schema name through one table that the compiler checks is in
 * enum order. Each SQL text on a generator, for drawing, reading, setting, raising or reserving a
 * block, is built once and indexed by generator and kind. runOnGenerator fetches the connection's
 * kept statement for that text, binds the value, runs it and returns the generator's 64-bit
 * standing; key-returning calls narrow that to int with a range check.
 */
#include "books/generators/Generators.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace books {

namespace {

// One row of the name table.
struct GeneratorEntry {
    Generator generator;
    const char* name;
};

// The names as the schema declares them; the only generator names that ever reach SQL.
constexpr std::array<GeneratorEntry, kGeneratorCount> kGenerators{{
    {Generator::BuchungNr, "GEN_BUCHUNG_NR"},
    {Generator::BelegNr, "GEN_BELEG_NR"},
    {Generator::CBuchungNr, "GEN_CBUCHUNG_NR"},
    {Generator::DopNr, "GEN_DOP_NR"},
    {Generator::KopNr, "GEN_KOP_NR"},
    {Generator::SBookingInfoId, "GEN_SBOOKINGINFO_ID"},
    {Generator::BookingPositionsId, "GEN_BOOKINGPOSITIONS_ID"},
    {Generator::KostenBuchungNr, "GEN_KOSTENBUCHUNG_NR"},
    {Generator::KBuchungPositionNr, "GEN_KBUCHUNG_POSITION_NR"},
    {Generator::KsPositionNr, "GEN_KS_POSITION_NR"},
    {Generator::KostenVerteilungNr, "GEN_KOSTENVERTEILUNG_NR"},
    {Generator::KVerteilungPositionNr, "GEN_KVERTEILUNG_POSITION_NR"},
    {Generator::AnlageObjektNr, "GEN_ANLAGEOBJEKT_NR"},
    {Generator::AbschreibungNr, "GEN_ABSCHREIBUNG_NR"},
    {Generator::GuVBwaTemplate, "Gen_GuVBWA_Template"},
    {Generator::TemplateKategorie, "Gen_Template_Kategorie"},
    {Generator::TemplateKonto, "Gen_Template_Konto"},
    {Generator::ZNr, "GEN_Z_NR"},
    {Generator::MahnungStufeNr, "GEN_MAHNUNGSTUFE_NR"},
    {Generator::DebitorKmuNr, "GEN_DEBITOR_KMU_NR"},
    {Generator::DebitorSystemNr, "GEN_DEBITOR_SYSTEM_NR"},
    {Generator::KreditorKmuNr, "GEN_KREDITOR_KMU_NR"},
    {Generator::KreditorSystemNr, "GEN_KREDITOR_SYSTEM_NR"},
    {Generator::BuchungstextNr, "Gen_Buchungstext_Nr"},
    {Generator::RBuchungId, "GEN_RBUCHUNG_ID"},
}};

// The table lists the generators in the order of the enum, so that an enum value indexes it.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kGenerators.size(); ++i) {
        if (static_cast<std::size_t>(kGenerators[i].generator) != i)
            return false;
    }
    return true;
}
// Reordering the enum or the table without the other breaks the build, since textOf indexes the
// table by position.
static_assert(inEnumOrder());

// Order as listed here, not enum order.
constexpr std::array<Generator, kCarriedGeneratorCount> kCarried{
    Generator::AbschreibungNr,  Generator::AnlageObjektNr,        Generator::BelegNr,
    Generator::BuchungstextNr,  Generator::DopNr,                 Generator::KopNr,
    Generator::KostenVerteilungNr, Generator::KVerteilungPositionNr, Generator::MahnungStufeNr,
    Generator::ZNr,             Generator::GuVBwaTemplate,        Generator::TemplateKategorie,
    Generator::TemplateKonto,
};

std::array<Generator, kGeneratorCount> listAll()
{
    std::array<Generator, kGeneratorCount> all{};
    for (std::size_t i = 0; i < kGenerators.size(); ++i)
        all[i] = kGenerators[i].generator;
    return all;
}

int toKey(std::int64_t value, Generator generator)
{
    // A value outside int throws DbError naming the generator and value. generatorValue and
    // raiseGenerator return the 64-bit value unchecked.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw platform::db::DbError(QStringLiteral("Der Generator %1 hat den Zahlenbereich überschritten (%2).")
                                        .arg(generatorName(generator))
                                        .arg(value));
    return static_cast<int>(value);
}

// What a statement does with a generator. The value to set or raise to travels as a parameter:
// gen_id moves the generator by the difference, so no value is ever written into the text.
enum class GeneratorStatement { Draw, Value, Set, Raise, Block };
// Must equal the number of GeneratorStatement values, since textOf casts 0 to 4 to them.
constexpr std::size_t kGeneratorStatementCount = 5;

// Set at 120 with Wert 500 adds 380 and stands at 500. Raise at 5000 with Wert 4000 adds
// max(-1000, 0) = 0. Block at 100 with Wert 5 stands at 105.
QString statementText(Generator generator, GeneratorStatement statement)
{
    const QString name = generatorName(generator);
    switch (statement) {
    case GeneratorStatement::Draw:
        return QStringLiteral("Select gen_id(%1, 1) as NewID from rdb$database").arg(name);
    case GeneratorStatement::Value:
        return QStringLiteral("Select gen_id(%1, 0) as NewID from rdb$database").arg(name);
    case GeneratorStatement::Set:
        return QStringLiteral("Select gen_id(%1, cast(:Wert as bigint) - gen_id(%1, 0)) as NewID from rdb$database").arg(name);
    case GeneratorStatement::Raise:
        return QStringLiteral("Select gen_id(%1, maxvalue(cast(:Wert as bigint) - gen_id(%1, 0), 0)) as NewID "
                              "from rdb$database")
            .arg(name);
    case GeneratorStatement::Block:
        return QStringLiteral("Select gen_id(%1, cast(:Wert as bigint)) as NewID from rdb$database").arg(name);
    }
    // Reached only for a value outside the enum.
    throw std::logic_error("generator statement missing");
}

// The texts of every statement on every generator, made once.
const QString& textOf(Generator generator, GeneratorStatement statement)
{
    using Texts = std::array<std::array<QString, kGeneratorStatementCount>, kGeneratorCount>;
    // A function-local static is built once, on first use, even with several threads calling.
    static const Texts texts = [] {
        Texts all;
        for (std::size_t g = 0; g < kGeneratorCount; ++g) {
            for (std::size_t k = 0; k < kGeneratorStatementCount; ++k)
                all[g][k] = statementText(kGenerators[g].generator, static_cast<GeneratorStatement>(k));
        }
        return all;
    }();
    return texts[static_cast<std::size_t>(generator)][static_cast<std::size_t>(statement)];
}

// Runs one statement on a generator, kept prepared by the connection (preparing it cost more than
// running it, on every booking that moves a generator), and returns where the generator stands.
std::int64_t runOnGenerator(platform::db::Connection& connection, Generator generator, GeneratorStatement kind,
                            std::optional<std::int64_t> value = std::nullopt)
{
    // Asks the connection for the statement it keeps under this text.
    platform::db::Statement& statement = connection.kept(textOf(generator, kind));
    // Only Set, Raise and Block carry Wert.
    if (value)
        statement.setInt(QStringLiteral("Wert"), *value);
    statement.execute();
    const platform::db::ClosingRows closing(statement);
    // The generator moves when the row is fetched.
    statement.next();
    // NewID is the generator's standing after the statement.
    return statement.getInt(0);
}

}  // namespace

const std::array<Generator, kGeneratorCount>& allGenerators()
{
    static const std::array<Generator, kGeneratorCount> all = listAll();
    return all;
}

const std::array<Generator, kCarriedGeneratorCount>& carriedGenerators()
{
    return kCarried;
}

// A linear search of the table; throws only for a value outside the enum.
QString generatorName(Generator generator)
{
    for (const GeneratorEntry& entry : kGenerators) {
        if (entry.generator == generator)
            return QString::fromLatin1(entry.name);
    }
    throw std::logic_error("generator missing from the name table");
}

std::optional<Generator> generatorByName(const QString& name)
{
    for (const GeneratorEntry& entry : kGenerators) {
        // The comparison ignores case, so any spelling of a listed name finds it.
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.generator;
    }
    return std::nullopt;
}

GeneratorDraw::GeneratorDraw(platform::db::Connection& connection, Generator generator)
    : connection_(connection)
    , generator_(generator)
{
}

int GeneratorDraw::next()
{
    return GetNextID(connection_, generator_);
}

// Block moves by count and returns the top, so count 3 on a generator at 40 returns 43, and 43 - 3
// + 1 = 41. The range check runs on the top before the subtraction.
int GeneratorDraw::firstOf(int count)
{
    if (count < 1)
        throw std::invalid_argument("a block of generator values needs at least one");
    return toKey(runOnGenerator(connection_, generator_, GeneratorStatement::Block, count), generator_) - count + 1;
}

int GetNextID(platform::db::Connection& connection, Generator generator)
{
    return toKey(runOnGenerator(connection, generator, GeneratorStatement::Draw), generator);
}

int GetNextID(platform::db::Connection& connection, const QString& name)
{
    // An unknown name throws before any statement is fetched.
    const std::optional<Generator> generator = generatorByName(name);
    if (!generator)
        throw platform::db::DbError(QStringLiteral("Unbekannter Generator: %1").arg(name));
    return GetNextID(connection, *generator);
}

std::int64_t generatorValue(platform::db::Connection& connection, Generator generator)
{
    return runOnGenerator(connection, generator, GeneratorStatement::Value);
}

void setGenerator(platform::db::Connection& connection, Generator generator, int value)
{
    // The int value widens to the 64-bit parameter; the returned standing is dropped.
    runOnGenerator(connection, generator, GeneratorStatement::Set, value);
}

std::int64_t raiseGenerator(platform::db::Connection& connection, Generator generator, std::int64_t atLeast)
{
    return runOnGenerator(connection, generator, GeneratorStatement::Raise, atLeast);
}

}  // namespace books
