#include "books/generators/Generators.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace books {

namespace {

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
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw platform::db::DbError(QStringLiteral("Der Generator %1 hat den Zahlenbereich überschritten (%2).")
                                        .arg(generatorName(generator))
                                        .arg(value));
    return static_cast<int>(value);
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
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.generator;
    }
    return std::nullopt;
}

GeneratorDraw::GeneratorDraw(platform::db::Connection& connection, Generator generator)
    : generator_(generator)
    , query_(connection, QStringLiteral("Select gen_id(%1, 1) as NewID from rdb$database").arg(generatorName(generator)))
{
}

int GeneratorDraw::next()
{
    query_.execute();
    query_.next();
    const std::int64_t value = query_.getInt(0);
    query_.close();
    return toKey(value, generator_);
}

int GetNextID(platform::db::Connection& connection, Generator generator)
{
    return GeneratorDraw(connection, generator).next();
}

int GetNextID(platform::db::Connection& connection, const QString& name)
{
    const std::optional<Generator> generator = generatorByName(name);
    if (!generator)
        throw platform::db::DbError(QStringLiteral("Unbekannter Generator: %1").arg(name));
    return GetNextID(connection, *generator);
}

void setGenerator(platform::db::Connection& connection, Generator generator, int value)
{
    // gen_id moves the generator by the difference to the wanted value, so the value travels as a
    // parameter instead of being written into a SET GENERATOR statement.
    const QString name = generatorName(generator);
    platform::db::Statement statement(
        connection,
        QStringLiteral("Select gen_id(%1, cast(:Wert as bigint) - gen_id(%1, 0)) as NewID from rdb$database").arg(name));
    statement.setInt(QStringLiteral("Wert"), value);
    statement.execute();
    statement.next();
    statement.close();
}

std::int64_t raiseGenerator(platform::db::Connection& connection, Generator generator, std::int64_t atLeast)
{
    const QString name = generatorName(generator);
    platform::db::Statement statement(
        connection, QStringLiteral("Select gen_id(%1, maxvalue(cast(:Wert as bigint) - gen_id(%1, 0), 0)) as NewID "
                                   "from rdb$database")
                        .arg(name));
    statement.setInt(QStringLiteral("Wert"), atLeast).execute();
    // The generator moves when the row is fetched.
    statement.next();
    const std::int64_t reached = statement.getInt(0);
    statement.close();
    return reached;
}

}  // namespace books
