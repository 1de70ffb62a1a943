#pragma once

#include "books/generators/Generators.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QString>

#include <vector>

namespace books {

// One line of a distribution key as `KostenVerteilung_Lists` keeps it: a cost centre, optionally a
// cost object (number 0 and an empty name without one), and the line's quantity, an exact decimal
// of four places (33.33 + 33.33 + 33.34 is exactly 100).
struct KeyLine {
    int KostenStelle_Nr = 0;
    QString KostenStelle;
    int KostenTraeger_Nr = 0;
    QString KostenTraeger;
    platform::Money Menge;
};

// The lines of distribution keys, mapped by column name: the key entry writes them, the
// distribution of a cost booking reads them. Runs in the caller's transaction; throws DbError.
class KeyLineStore {
public:
    explicit KeyLineStore(platform::db::Connection& connection);

    // Inserts the line under its key with the next line ID.
    void insert(int kostenVerteilungsNr, const KeyLine& line);
    // The key's lines by ID (`QryKostenVerteilung_List`) into `lines`, which keep their storage.
    void read(int kostenVerteilungsNr, std::vector<KeyLine>& lines);

private:
    GeneratorDraw lineId_;
    platform::db::Statement insert_;
    platform::db::Statement QryKostenVerteilung_List_;
};

}  // namespace books
