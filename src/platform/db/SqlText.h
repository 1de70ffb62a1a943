#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

// SQL with named parameters (":Differenz") turned into positional markers ("?").
// Names are case-insensitive; a name may occur more than once. Text inside quotes and
// comments is left alone.
struct PositionalSql {
    QString sql;
    QStringList parameterNames;  // one entry per "?", upper case
    QStringList parameterSpellings;  // the same names as the SQL writes them, for messages
};

PositionalSql toPositional(const QString& sql);

// A script of statements separated by ";" (or the terminator set with "SET TERM x ;").
// Comments are dropped; quoted text is kept as written.
QStringList splitScript(const QString& script);

// A name as an SQL identifier in double quotes ("IX_KONTO_TREE"). Only names read from a catalogue
// or taken from a fixed list of the code come here, never a name from input.
QString quotedIdentifier(const QString& name);

}  // namespace platform::db
