/*
 * Checks the generator helpers against a fresh copy of the template database: that the list of
 * generators in code matches the database's user generators, and how drawing, setting, raising and
 * block-drawing values behave. Each test builds its own TemplateCopy, so every test starts from
 * the template's generator values. Several checks compare a draw with a value set, raised or drawn
 * just before, so the order of calls within a test matters.
 */
#include "books/generators/Generators.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "support/TempDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

using books::Generator;
using books::GetNextID;
using platform::db::DbError;
using platform::db::Statement;

namespace {

class GeneratorsTest : public ::testing::Test {
protected:
    // A new copy per test, so draws made in one test never shift the values another test expects.
    testsupport::TemplateCopy db;
};

TEST_F(GeneratorsTest, TheTemplateHoldsExactlyTheListedGenerators)
{
    QSet<QString> inDatabase;
    Statement generators(db.connection(), QStringLiteral(
        "select trim(rdb$generator_name) as NAME from rdb$generators where coalesce(rdb$system_flag, 0) = 0"));
    generators.execute();
    while (generators.next())
        inDatabase.insert(generators.getString("NAME"));

    QSet<QString> listed;
    // Upper-cased so it matches the trimmed system-table names. A duplicate in the list would
    // shrink the set and fail the size check below.
    for (books::Generator generator : books::allGenerators())
        listed.insert(books::generatorName(generator).toUpper());
    EXPECT_EQ(listed.size(), static_cast<qsizetype>(books::kGeneratorCount));
    EXPECT_EQ(inDatabase, listed);
}

TEST_F(GeneratorsTest, EveryGeneratorDrawsConsecutiveValues)
{
    for (books::Generator generator : books::allGenerators()) {
        SCOPED_TRACE(books::generatorName(generator).toStdString());
        // The starting value is whatever the template holds; only the step of one is checked.
        const int first = books::GetNextID(db.connection(), generator);
        EXPECT_EQ(books::GetNextID(db.connection(), generator), first + 1);
    }
}

TEST_F(GeneratorsTest, KeysStartAtOneAndPartnerNumbersAboveTheChart)
{
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::BuchungNr), 1);
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::BelegNr), 1);
    // Partner numbers start at 100001 and 200001, above the chart's account numbers, which
    // CatalogueTest keeps below 100000.
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::DebitorKmuNr), 100001);
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::KreditorKmuNr), 200001);
}

TEST_F(GeneratorsTest, NamesAreMatchedWhateverTheirCase)
{
    // Both spellings and the enum draw from one generator, so three calls give first, first + 1
    // and first + 2.
    const int first = books::GetNextID(db.connection(), QStringLiteral("Gen_Beleg_Nr"));
    EXPECT_EQ(books::GetNextID(db.connection(), QStringLiteral("GEN_BELEG_NR")), first + 1);
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::BelegNr), first + 2);
    EXPECT_EQ(books::generatorByName(QStringLiteral("gen_guvbwa_template")), books::Generator::GuVBwaTemplate);
}

TEST_F(GeneratorsTest, NamesOutsideTheListNeverReachTheDatabase)
{
    EXPECT_EQ(books::generatorByName(QStringLiteral("GEN_UNBEKANNT")), std::nullopt);
    // The name with SQL appended is refused by the list. BuchungNr still yielding 1 below shows
    // the appended text never moved that generator.
    EXPECT_THROW(books::GetNextID(db.connection(), QStringLiteral("GEN_UNBEKANNT")), DbError);
    EXPECT_THROW(books::GetNextID(db.connection(), QStringLiteral("GEN_BUCHUNG_NR, 100) from rdb$database --")), DbError);
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::BuchungNr), 1);
}

TEST_F(GeneratorsTest, RolledBackDrawsStayConsumed)
{
    db.connection().startTransaction();
    const int drawn = books::GetNextID(db.connection(), books::Generator::DopNr);
    // The rollback does not hand the drawn value back: the next draw is drawn + 1.
    db.connection().rollback();
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::DopNr), drawn + 1);
}

TEST_F(GeneratorsTest, ASetValueCarriesOn)
{
    // The new period carries each continued generator over by setting it to the value drawn in
    // the old period; the first value drawn afterwards is one greater.
    for (books::Generator generator : books::carriedGenerators()) {
        SCOPED_TRACE(books::generatorName(generator).toStdString());
        // A generator set to 4711 yields 4712 next. Set to 0, BuchungNr yields 1.
        books::setGenerator(db.connection(), generator, 4711);
        EXPECT_EQ(books::GetNextID(db.connection(), generator), 4712);
    }
    books::setGenerator(db.connection(), books::Generator::BuchungNr, 0);
    EXPECT_EQ(books::GetNextID(db.connection(), books::Generator::BuchungNr), 1);
}

// Rows written together take a block of values; the next draw follows the block.
TEST_F(GeneratorsTest, ABlockTakesConsecutiveValuesAtOnce)
{
    books::setGenerator(db.connection(), Generator::BookingPositionsId, 100);
    books::GeneratorDraw positions(db.connection(), Generator::BookingPositionsId);
    // Worked through from 100: a block of 5 takes 101 to 105, a block of 1 takes 106, and next()
    // takes 107. The generator then reads 107. An empty block throws.
    EXPECT_EQ(positions.firstOf(5), 101);
    EXPECT_EQ(positions.firstOf(1), 106);
    EXPECT_EQ(positions.next(), 107);
    EXPECT_THROW(positions.firstOf(0), std::invalid_argument);
    EXPECT_EQ(books::generatorValue(db.connection(), Generator::BookingPositionsId), 107);
}

// A typed voucher moves the generator up, never back; the statement the connection keeps for it
// follows the connection to another bookkeeping and moves that one's generator.
TEST_F(GeneratorsTest, ARaiseNeverGoesBackAndMovesTheBookkeepingAttached)
{
    EXPECT_EQ(books::raiseGenerator(db.connection(), Generator::BelegNr, 5003), 5003);
    // A raise to a lower value leaves 5003 in place and returns it.
    EXPECT_EQ(books::raiseGenerator(db.connection(), Generator::BelegNr, 4000), 5003);
    EXPECT_EQ(books::generatorValue(db.connection(), Generator::BelegNr), 5003);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BelegNr), 5004);

    testsupport::TemplateCopy other;
    other.connection().detach();
    db.connection().detach();
    // From here the raise to 10 and the draw of 11 land in the other copy. Reattaching shows this
    // copy's BelegNr still at 5004 from the draw before.
    db.connection().attach(other.params());
    EXPECT_EQ(books::raiseGenerator(db.connection(), Generator::BelegNr, 10), 10);
    EXPECT_EQ(GetNextID(db.connection(), Generator::BelegNr), 11);
    db.connection().detach();
    db.connection().attach(db.params());
    EXPECT_EQ(books::generatorValue(db.connection(), Generator::BelegNr), 5004);
}

}  // namespace
