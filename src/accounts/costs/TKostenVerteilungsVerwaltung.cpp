/*
 * Lists the distribution keys with their lines, reread after each key the entry dialog saves while
 * this window shows. "Neu" opens that dialog, whose FormShow refills its pick lists and starts an
 * empty key. A read error empties both grids and reports the error.
 */
#include "accounts/costs/TKostenVerteilungsVerwaltung.h"

#include "accounts/costs/TKostenVerteilungsErfassung.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace accounts {

TKostenVerteilungsVerwaltung::TKostenVerteilungsVerwaltung(books::Context& context, TKostenVerteilungsErfassung& erfassung)
    : KostenVerteilung(std::make_shared<platform::grid::GridData>())
    , KostenVerteilungLists(std::make_shared<platform::grid::GridData>())
    , context_(context)
    , erfassung_(erfassung)
{
    // As in the instance list, the lambda holds `this`, and only a showing window rereads.
    erfassung_.setSaved([this] {
        if (Showing)
            FormShow();
    });
}

void TKostenVerteilungsVerwaltung::KostenverteilungClick()
{
    open();
}

void TKostenVerteilungsVerwaltung::FormShow()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    try {
        KostenVerteilung = read(connection, QStringLiteral(
            "select KostenVerteilungs_Nr, Bezeichnung, GesamtMenge, BezugsGroesse from KostenVerteilung "
            "order by KostenVerteilungs_Nr"));
        // Ordered by key number, then `ID`, so the lines of one key sit together.
        KostenVerteilungLists = read(connection, QStringLiteral(
            "select ID, KostenStelle_Nr, KostenStelle, KostenTraeger_Nr, KostenTraeger, Menge, KostenVerteilungs_Nr "
            "from KostenVerteilung_Lists order by KostenVerteilungs_Nr, ID"));
    } catch (const platform::db::DbError& error) {
        // Both grids are emptied through clear, so keys are never shown with lines from an older
        // read.
        clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    reloaded();
}

void TKostenVerteilungsVerwaltung::cxButton1Click()
{
    erfassung_.FormShow();
    context_.dialogs().showModal(erfassung_);
}

void TKostenVerteilungsVerwaltung::clear()
{
    KostenVerteilung = std::make_shared<platform::grid::GridData>();
    KostenVerteilungLists = std::make_shared<platform::grid::GridData>();
}

}  // namespace accounts
