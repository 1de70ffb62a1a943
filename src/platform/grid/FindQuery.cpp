/*
 * Parses the text of a find panel into required, excluded and optional words, then tests a row's
 * joined cell texts against them, ignoring case; `matches` reads only the three lists that `parse`
 * fills.
 */
#include "platform/grid/FindQuery.h"

namespace platform::grid {
namespace {

// Words separated by blanks; a quoted part is one word.
QStringList splitWords(const QString& text)
{
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : text) {
        // A quote only switches the mode and never becomes part of a word, so "Miete Mai" in
        // quotes gives the one word Miete Mai; an unclosed quote keeps the rest of the text as one
        // word.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

}  // namespace

FindQuery FindQuery::parse(const QString& text)
{
    FindQuery query;
    for (const QString& word : splitWords(text)) {
        // A lone "+" or "-" is not longer than one character, so it stays an optional word and is
        // matched as it stands.
        if (word.size() > 1 && word.front() == QLatin1Char('+'))
            query.required_ << word.mid(1);
        else if (word.size() > 1 && word.front() == QLatin1Char('-'))
            query.excluded_ << word.mid(1);
        else
            query.optional_ << word;
    }
    return query;
}

bool FindQuery::matches(const QString& rowText) const
{
    // Exclusions are checked first, then every required word must appear; with no optional words a
    // row that passes both matches, otherwise at least one optional word must appear.
    for (const QString& word : excluded_)
        if (rowText.contains(word, Qt::CaseInsensitive))
            return false;
    for (const QString& word : required_)
        if (!rowText.contains(word, Qt::CaseInsensitive))
            return false;
    if (optional_.isEmpty())
        return true;
    for (const QString& word : optional_)
        if (rowText.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace platform::grid
