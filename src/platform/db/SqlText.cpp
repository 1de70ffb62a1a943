/*
 * Scans SQL text character by character, passing over quoted text and comments with
 * skippableLength so that nothing inside them is taken for a parameter or a terminator.
 * toPositional copies the text, replaces each ":name" with "?" and records the names in order.
 * splitScript cuts a script at its current terminator, which SET TERM changes, and drops comments.
 */
#include "platform/db/SqlText.h"

namespace platform::db {
namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Length of the quoted text or comment starting at `pos`, or 0 when none starts there.
qsizetype skippableLength(const QString& sql, qsizetype pos)
{
    const QChar c = sql[pos];
    const QChar next = pos + 1 < sql.size() ? sql[pos + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype end = pos + 1;
        while (end < sql.size()) {
            if (sql[end] == c) {
                // A doubled quote is part of the text: 'it''s' is one literal of 7 characters.
                if (end + 1 < sql.size() && sql[end + 1] == c) {  // doubled quote
                    end += 2;
                    continue;
                }
                return end - pos + 1;
            }
            ++end;
        }
        // An unclosed quote takes the rest of the text.
        return sql.size() - pos;
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), pos);
        // A line comment ends before its newline, which the callers then copy as ordinary text.
        return (end < 0 ? sql.size() : end) - pos;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), pos + 2);
        // An unclosed block comment takes the rest of the text.
        return (end < 0 ? sql.size() : end + 2) - pos;
    }
    return 0;
}

bool isComment(const QString& sql, qsizetype pos)
{
    // Called only where skippableLength found something, so '-' or '/' means a comment and
    // anything else a quote.
    return sql[pos] == QLatin1Char('-') || sql[pos] == QLatin1Char('/');
}

}  // namespace

PositionalSql toPositional(const QString& sql)
{
    PositionalSql result;
    result.sql.reserve(sql.size());
    qsizetype pos = 0;
    while (pos < sql.size()) {
        if (const qsizetype skip = skippableLength(sql, pos)) {
            result.sql += sql.mid(pos, skip);
            pos += skip;
            continue;
        }
        const QChar c = sql[pos];
        // A colon counts only before a letter or underscore, so "::" or ":1" stays as written.
        // ":Summe_2" becomes "?" with name SUMME_2 and spelling Summe_2.
        if (c == QLatin1Char(':') && pos + 1 < sql.size() && isNameStart(sql[pos + 1])) {
            qsizetype end = pos + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            result.parameterSpellings << sql.mid(pos + 1, end - pos - 1);
            result.parameterNames << result.parameterSpellings.back().toUpper();
            result.sql += QLatin1Char('?');
            pos = end;
            continue;
        }
        result.sql += c;
        ++pos;
    }
    return result;
}

QStringList splitScript(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    qsizetype pos = 0;

    const auto finishStatement = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        // "SET TERM ^ ;" changes the terminator and is not sent to the server.
        const QStringList words = statement.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // With the default ";", the text "SET TERM ^ ;" ends at ";" as "SET TERM ^", and words[2]
        // makes "^" the terminator. "SET TERM ; ^" later ends at "^" and restores ";".
        if (words.size() >= 3 && words[0].compare(QLatin1String("SET"), Qt::CaseInsensitive) == 0
            && words[1].compare(QLatin1String("TERM"), Qt::CaseInsensitive) == 0) {
            terminator = words[2];
            return;
        }
        statements << statement;
    };

    while (pos < script.size()) {
        if (const qsizetype skip = skippableLength(script, pos)) {
            if (isComment(script, pos))
                current += QLatin1Char(' ');
            else
                current += script.mid(pos, skip);
            pos += skip;
            continue;
        }
        if (script.mid(pos, terminator.size()) == terminator) {
            finishStatement();
            pos += terminator.size();
            continue;
        }
        // "SET TERM x <old terminator>" ends at the old terminator, which the check above handles.
        current += script[pos];
        ++pos;
    }
    finishStatement();
    return statements;
}

QString quotedIdentifier(const QString& name)
{
    QString escaped = name;
    // Each double quote is doubled: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace platform::db
