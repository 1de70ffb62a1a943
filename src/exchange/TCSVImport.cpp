/*
 * Routes the chooser's "OK" to the registered import window of the chosen item. Items without a
 * registered window are ignored. "Sachkonten" is refused with a message unless books::toDatabase
 * maps the chart type to 10, 11, 12, 14, 15 or 16. For 10, 11 and 15 the method dialog is shown
 * first, and its Sel picks integration or re-creation.
 */
#include "exchange/TCSVImport.h"

#include "exchange/CsvImportForm.h"

#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace exchange {

const QStringList& TCSVImport::Items()
{
    static const QStringList items{
        QStringLiteral("Buchungen (Konsolidierung)"), QStringLiteral("Debitoren (Konsolidierung)"),
        QStringLiteral("Kreditoren (Konsolidierung)"), QStringLiteral("Sachkonten"),
        QStringLiteral("Offene Posten Debitoren"), QStringLiteral("Offene Posten Kreditoren"),
        QStringLiteral("Kostenstellen "), QStringLiteral("Kostenbuchungen")};
    return items;
}

TCSVImport::TCSVImport(books::Context& context, TSelKontoImport& method)
    : context_(context)
    , method_(method)
{
}

void TCSVImport::registerForm(Item item, CsvImportForm& form)
{
    forms_[static_cast<std::size_t>(item)] = &form;
}

void TCSVImport::registerAccountForms(CsvImportForm& integration, CsvImportForm& recreation)
{
    forms_[Sachkonten] = &integration;
    accountsRecreation_ = &recreation;
}

bool TCSVImport::isAvailable(int item) const
{
    // An index out of range and an empty slot both count as unavailable.
    const bool registered = item >= 0 && item < static_cast<int>(forms_.size()) && forms_[static_cast<std::size_t>(item)];
    return registered && (item != Sachkonten || takesAccountImport());
}

bool TCSVImport::takesAccountImport() const
{
    switch (books::toDatabase(context_.State().Kontenplan_ID)) {
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

CsvImportForm* TCSVImport::accountForm()
{
    switch (books::toDatabase(context_.State().Kontenplan_ID)) {
    case 10:
    case 11:
    case 15:
        context_.dialogs().showModal(method_);
        // Sel keeps its last "OK" value, so closing the method dialog another way reuses the
        // earlier choice; any value but 0 picks re-creation.
        return method_.Sel == 0 ? forms_[Sachkonten] : accountsRecreation_;
    case 12:
    case 14:
    case 16:
        return forms_[Sachkonten];
    default:
        // The standard charts take no account import (refused before).
        return nullptr;
    }
}

void TCSVImport::cxButton1Click()
{
    // The refusal message comes before the availability check, because isAvailable would otherwise
    // reject "Sachkonten" silently.
    if (cxRadioGroup1 == Sachkonten && !takesAccountImport()) {
        context_.prompts().message(KeinKontenImportText, platform::MessageKind::Information);
        return;
    }
    if (!isAvailable(cxRadioGroup1))
        return;
    CsvImportForm* form = cxRadioGroup1 == Sachkonten ? accountForm() : forms_[static_cast<std::size_t>(cxRadioGroup1)];
    if (!form)
        return;
    context_.dialogs().showModal(*form);
    // Closed is read after the modal window returns, and FormShow resets it.
    Closed = form->closesChooser();
}

}  // namespace exchange
