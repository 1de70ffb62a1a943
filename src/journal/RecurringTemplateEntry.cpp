/*
 * Connects the batch window's recurring-template controls to the template store. The picker is
 * filled from `RBuchung` with one label per row. Picking a template copies its fields into the
 * entry line. Saving asks for a name in the modal name dialog and inserts the entry line as a new
 * template. Reset empties the entry line and clears the engine state and balance displays.
 */
#include "journal/RecurringTemplateEntry.h"

#include "journal/TBookingStapel.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace journal {
namespace {

// A template as the picker lists it: "Bezeichnung", "Text", "Soll", "Haben", "MwSt Code".
QString TemplateLabel(const RBuchungRow& row)
{
    // Text and VAT code go through NoneMarker::fromStored for display, matching how saving stores
    // them with orNone; the accounts are shown as stored.
    QStringList columns{row.Bezeichnung, platform::NoneMarker::fromStored(row.Text1), row.Soll, row.Haben,
                        platform::NoneMarker::fromStored(row.MwSt_Code)};
    return columns.join(QStringLiteral("  |  "));
}

}  // namespace

RecurringTemplateEntry::RecurringTemplateEntry(TBookingStapel& stapel)
    : stapel_(stapel)
    , templates_(stapel.context().UniDBConnection1())
{
}

void RecurringTemplateEntry::reloadTemplates()
{
    std::vector<platform::Picker<RBuchungRow>::Item> items;
    try {
        // A braced list evaluates left to right, so the label is built from the row before the row
        // is moved into the item.
        for (RBuchungRow& row : templates_.readAll())
            items.push_back({TemplateLabel(row), std::move(row)});
    } catch (const platform::db::DbError& error) {
        stapel_.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // After a read error `items` is empty, so the picker is left empty rather than showing stale
    // templates.
    stapel_.cxLookupComboBox1.clear();
    stapel_.cxLookupComboBox1.addItems(std::move(items));
}

void RecurringTemplateEntry::cxLookupComboBox1PropertiesEditValueChanged()
{
    const RBuchungRow* picked = stapel_.cxLookupComboBox1.current();
    if (!picked)
        return;
    const RBuchungRow row = *picked;
    stapel_.clearEntryLine();
    stapel_.cbStammText.Text = QString();
    if (!platform::NoneMarker::isNone(row.Text1))
        stapel_.cbStammText.Text = row.Text1;
    stapel_.cbSoll.setItemIndex(-1);
    stapel_.cbSoll.selectText(row.Soll);
    stapel_.cbHaben.setItemIndex(-1);
    stapel_.cbHaben.selectText(row.Haben);
    stapel_.eBasisBetrag.setValue(row.BasisBetrag);
    stapel_.cbMwSt.setItemIndex(-1);
    // A template storing the none marker or an empty code leaves the VAT field cleared.
    if (!platform::NoneMarker::isNone(row.MwSt_Code) && !row.MwSt_Code.isEmpty())
        stapel_.cbMwSt.selectText(row.MwSt_Code);
}

void RecurringTemplateEntry::cxButton1Click()
{
    books::Context& context = stapel_.context();
    rBuchung_.FormShow();
    context.dialogs().showModal(rBuchung_);
    // "Abbrechen" or the close box leaves Accepted false, so nothing is stored.
    if (!rBuchung_.Accepted)
        return;
    RBuchungRow row;
    row.Bezeichnung = rBuchung_.RBezeichnung;
    row.Text1 = stapel_.cbStammText.Text;
    row.Soll = stapel_.cbSoll.Text();
    row.Haben = stapel_.cbHaben.Text();
    row.BasisBetrag = stapel_.eBasisBetrag.Value().roundedToCents();
    row.MwSt_Code = platform::NoneMarker::orNone(stapel_.cbMwSt.Text());
    row.FremdWaehrung = platform::NoneMarker::orNone(stapel_.eWaehrung);
    row.Betrag = stapel_.eFWBetrag.Value().roundedToCents();
    row.Beleg_Nr = stapel_.eBeleg_Nr;
    try {
        templates_.insert(row);
    } catch (const platform::db::TextTooLong& tooLong) {
        context.prompts().message(tooLong.message(), platform::MessageKind::Warning);
        return;
    } catch (const platform::db::DbError& error) {
        context.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    reloadTemplates();
}

void RecurringTemplateEntry::cxButton4Click()
{
    stapel_.cxLookupComboBox1.setItemIndex(-1);
    stapel_.cbSoll.setItemIndex(-1);
    stapel_.cbHaben.setItemIndex(-1);
    // A fresh engine state drops the previous booking's rate along with the rest.
    stapel_.Engine() = posting::EngineState();
    stapel_.ceSaldoSollKonto.reset();
    stapel_.ceSaldoHabenKonto.reset();
    stapel_.clearEntryLine();
    stapel_.cbStammText.Text = QString();
    stapel_.eBeleg_Nr.clear();
    stapel_.proposeNextBelegNr();
}

}  // namespace journal
