/*
 * Checks the generator helpers against a fresh copy of the template database. The enum list of
 * generators must match the user generators found in the database, and each one must give
 * consecutive values through GetNextID. Names are looked up without regard to case, and only
 * listed names reach the database; anything else throws DbError. Draws are not undone by a
 * rollback, and setGenerator makes the next draw one greater than the value set.
 */
#include "app/db/Generators.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "support/TempDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

using app::Generator;
using app::GetNextID;
using platform::db::DbError;
using platform::db::Statement;

namespace {

class GeneratorsTest : public ::testing::Test {
protected:
    testsupport::TemplateCopy db;
};

TEST_F(GeneratorsTest, TheTemplateHoldsExactlyTheListedGenerators)
{
    // rdb$system_flag is 0 or null for user generators; trim removes the padding of the
    // fixed-length system name column.
    QSet<QString> inDatabase;
    Statement generators(db.connection(), QStringLiteral(
        "select trim(rdb$generator_name) as NAME from rdb$generators where coalesce(rdb$system_flag, 0) = 0"));
    generators.execute();
    while (generators.next())
        inDatabase.insert(generators.getString("NAME"));

    QSet<QString> listed;
    // Names are upper-cased to compare with the catalogue, which holds unquoted identifiers in
    // upper case.
    for (Generator generator : app::allGenerators())
        listed.insert(app::generatorName(generator).toUpper());
    // A duplicate name in the list would make the set smaller than kGeneratorCount.
    EXPECT_EQ(listed.size(), static_cast<qsizetype>(app::kGeneratorCount));
    EXPECT_EQ(inDatabase, listed);
}

TEST_F(GeneratorsTest, EveryGeneratorDrawsConsecutiveValues)
{
    for (Generator generator : app::allGenerators()) {
        SCOPED_TRACE(app::generatorName(generator).toStdString());
        const int first = GetNextID(db.connection(), generator);
        EXPECT_EQ(GetNextID(db.connection(), generator), first + 1);
    }
}

TEST_F(GeneratorsTest, KeysStartAtOneAndPartnerNumbersAboveTheChart)
{
    // In the template copy the keys start at 1, debtor numbers at 100001 and creditor numbers at
    // 200001.
    EXPECT_EQ(GetNextID(db.connection(), Generator::BuchungNr), 1);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BelegNr), 1);
    EXPECT_EQ(GetNextID(db.connection(), Generator::DebitorKmuNr), 100001);
    EXPECT_EQ(GetNextID(db.connection(), Generator::KreditorKmuNr), 200001);
}

TEST_F(GeneratorsTest, NamesAreMatchedWhateverTheirCase)
{
    const int first = GetNextID(db.connection(), QStringLiteral("Gen_Beleg_Nr"));
    EXPECT_EQ(GetNextID(db.connection(), QStringLiteral("GEN_BELEG_NR")), first + 1);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BelegNr), first + 2);
    EXPECT_EQ(app::generatorByName(QStringLiteral("gen_guvbwa_template")), Generator::GuVBwaTemplate);
}

TEST_F(GeneratorsTest, NamesOutsideTheListNeverReachTheDatabase)
{
    EXPECT_EQ(app::generatorByName(QStringLiteral("GEN_UNBEKANNT")), std::nullopt);
    EXPECT_THROW(GetNextID(db.connection(), QStringLiteral("GEN_UNBEKANNT")), DbError);
    // A name with SQL appended is refused as unknown, and the next line shows BuchungNr was not
    // advanced by it.
    EXPECT_THROW(GetNextID(db.connection(), QStringLiteral("GEN_BUCHUNG_NR, 100) from rdb$database --")), DbError);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BuchungNr), 1);
}

TEST_F(GeneratorsTest, RolledBackDrawsStayConsumed)
{
    // Firebird generators work outside transactions, so a value drawn inside a transaction that is
    // rolled back is not given out again.
    db.connection().startTransaction();
    const int drawn = GetNextID(db.connection(), Generator::DopNr);
    db.connection().rollback();
    EXPECT_EQ(GetNextID(db.connection(), Generator::DopNr), drawn + 1);
}

TEST_F(GeneratorsTest, ASetValueCarriesOn)
{
    // The new period carries each continued generator over by setting it to the value drawn in
    // the old period; the first value drawn afterwards is one greater.
    for (Generator generator : app::carriedGenerators()) {
        SCOPED_TRACE(app::generatorName(generator).toStdString());
        app::setGenerator(db.connection(), generator, 4711);
        EXPECT_EQ(GetNextID(db.connection(), generator), 4712);
    }
    // Setting 0 makes the next draw 1, the same as a fresh template.
    app::setGenerator(db.connection(), Generator::BuchungNr, 0);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BuchungNr), 1);
}

}  // namespace
