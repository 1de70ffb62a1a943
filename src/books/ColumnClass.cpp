#include "books/ColumnClass.h"

namespace books {

std::optional<ColumnClass> columnClassFromDatabase(int spaltenNr)
{
    // Accepts only 1 to 6, so 0 or 7 give nullopt.
    if (spaltenNr < toDatabase(ColumnClass::Assets) || spaltenNr > toDatabase(ColumnClass::Personal))
        return std::nullopt;
    return static_cast<ColumnClass>(spaltenNr);
}

}  // namespace books
