/*
 * Sets the key editor's widgets as a bookkeeper would and then presses insert.
 */
#include "support/CostKeyLines.h"

#include "accounts/costs/TKostenVerteilungsErfassung.h"

namespace testsupport {

namespace {

template <typename Combo>
void pick(Combo& combo, int nr)
{
    // Cleared first, so a number with no matching item leaves nothing selected; if several items
    // match, the last one wins.
    combo.setItemIndex(-1);
    for (int i = 0; i < combo.count(); ++i)
        if (combo.item(i).object.KostenKonto_Nr == nr)
            combo.setItemIndex(i);
}

}  // namespace

bool insertKeyLine(accounts::TKostenVerteilungsErfassung& editor, int centre, int object, const char* quantity)
{
    pick(editor.cbKostenStelle, centre);
    pick(editor.cbKostenTraeger, object);
    editor.ceMenge.setText(QString::fromLatin1(quantity));
    return editor.bInsertClick();
}

}  // namespace testsupport
