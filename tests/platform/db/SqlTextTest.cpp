/*
 * Tests the two SQL text helpers. toPositional turns :Name parameters into ? and records their
 * upper-cased names in the order they occur. splitScript cuts a script into statements at the
 * current terminator.
 */
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using namespace platform::db;

TEST(SqlText, NamedParametersBecomePositional)
{
    // Colons inside a quoted string, a block comment and a line comment are left as they are. The
    // repeated :Differenz yields one name per occurrence, so binding by name must fill both
    // positions.
    const PositionalSql result = toPositional(QStringLiteral(
        "update Konto set Saldo = Saldo + :Differenz where Konto_Nr = :Konto_Nr and Name <> ':x' /* :y */ -- :z\n and a = :Differenz"));
    EXPECT_EQ(result.sql, QStringLiteral(
        "update Konto set Saldo = Saldo + ? where Konto_Nr = ? and Name <> ':x' /* :y */ -- :z\n and a = ?"));
    EXPECT_EQ(result.parameterNames, (QStringList{"DIFFERENZ", "KONTO_NR", "DIFFERENZ"}));
}

TEST(SqlText, ScriptSplitsOnTerminatorsOutsideQuotes)
{
    const QStringList statements = splitScript(QStringLiteral(
        "insert into T values ('a;b');\n-- c;d\ninsert into T values (2);;\n"
        "set term ^ ;\ncreate trigger X for T as begin new.a = 1; end^\nset term ; ^\nselect 1 from rdb$database"));
    // The empty statement between ;; is dropped and the SET TERM lines are not returned. The
    // trigger's inner ; stays because ^ is the terminator at that point.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0], "insert into T values ('a;b')");
    EXPECT_EQ(statements[1], "insert into T values (2)");
    EXPECT_EQ(statements[2], "create trigger X for T as begin new.a = 1; end");
    EXPECT_EQ(statements[3], "select 1 from rdb$database");
}
