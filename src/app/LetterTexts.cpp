/*
 * Writes the invoice text and the six dunning texts from the state into the settings table with a
 * single update statement.
 */
#include "app/LetterTexts.h"

#include "app/BookkeepingState.h"
#include "platform/db/Statement.h"

namespace app {

void writeBackLetterTexts(platform::db::Connection& connection, const BookkeepingState& state)
{
    platform::db::Statement update(connection, QStringLiteral(
        "update Buchhaltung set RechnungsText = :RechnungsText, "
        "Mahnstufe1 = :Mahnstufe1, Mahnstufe2 = :Mahnstufe2, Mahnstufe3 = :Mahnstufe3, "
        "Mahnstufe4 = :Mahnstufe4, Mahnstufe5 = :Mahnstufe5, Mahnstufe6 = :Mahnstufe6"));
    update.setString(QStringLiteral("RechnungsText"), state.RechnungsText);
    // Index 0 binds :Mahnstufe1, and so on up to index 5, which binds :Mahnstufe6.
    for (std::size_t level = 0; level < state.MahnungsText.size(); ++level)
        update.setString(QStringLiteral("Mahnstufe%1").arg(level + 1), state.MahnungsText[level].Text);
    update.execute();
}

}  // namespace app
