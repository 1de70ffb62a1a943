/*
 * Enters one cost centre or cost object per "Speichern". The inputs are checked and then handed to
 * the CostInstanceWriter. On success the shared cost lists are reloaded, the listener is told, the
 * save is confirmed and the inputs are emptied. `rgST` is never reset, so several instances of one
 * type can be entered one after another.
 */
#include "accounts/costs/TKostenSTErfassung.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace accounts {

TKostenSTErfassung::TKostenSTErfassung(books::Context& context)
    : context_(context)
    , writer_(context.UniDBConnection1())
{
}

void TKostenSTErfassung::FormShow()
{
    ceNr = 0;
    eName.clear();
    eBem.clear();
}

bool TKostenSTErfassung::cxButton2Click()
{
    platform::Prompts& prompts = context_.prompts();
    // A name of only blanks counts as empty, and number 0 counts as missing.
    if (ceNr == 0 || eName.trimmed().isEmpty()) {
        prompts.message(kKostenEingabenText, platform::MessageKind::Warning);
        return false;
    }
    const books::CostInstance instance{.KS_Nr = ceNr, .KS_Name = eName,
                                       .ST = rgST == 1 ? books::CostInstanceKind::Object : books::CostInstanceKind::Centre,
                                       .Bemerkung = eBem};
    try {
        // A taken number comes back as the writer's result, while a database failure throws. In
        // both cases nothing is reloaded and the inputs stay for another try.
        if (writer_.insert(instance) == books::CostInstanceWriter::InsertResult::NumberInUse) {
            prompts.message(kKosteninstanzNrVergebenText, platform::MessageKind::Warning);
            return false;
        }
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    context_.ContoLoader().LoadInKSList();
    if (saved_)
        saved_();
    const QString type = rgST == 1 ? QStringLiteral("Kostenträger") : QStringLiteral("Kostenstelle");
    prompts.message(kKosteninstanzGespeichertText.arg(type, QString::number(ceNr), eName.trimmed()));
    // Emptied only after the message, which reads `ceNr` and `eName` for its text.
    FormShow();
    return true;
}

}  // namespace accounts
