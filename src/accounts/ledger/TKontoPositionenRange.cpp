/*
 * Handles the dialog for the account-range ledger report. `FormShow` clears both dates and refills
 * both account pickers from the collection's four account lists. OK refuses a missing account or
 * date, then has `LedgerReport` write the scratch tables and shows the standard report. Cancel
 * only closes.
 */
#include "accounts/ledger/TKontoPositionenRange.h"

#include "books/Context.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompts.h"
#include "posting/TBuchungsErfassung.h"

namespace accounts {

TKontoPositionenRange::TKontoPositionenRange(books::Context& context)
    : context_(context)
    , report_(context.UniDBConnection1())
{
}

void TKontoPositionenRange::FormShow()
{
    Closed = false;
    cxDateEdit1 = QDate();
    cxDateEdit2 = QDate();
    for (posting::Picker<books::TKonto>* picker : {&cxComboBox1, &cxComboBox2}) {
        picker->clear();
        const auto& collection = context_.ContoCollection();
        // Without a loaded account collection both pickers stay empty, so OK refuses with
        // `AccountMessage`.
        if (!collection)
            continue;
        for (const books::KontoList* list : {&collection->Aktiven_KList, &collection->Passiven_KList,
                                           &collection->Aufwand_KList, &collection->Ertrag_KList})
            posting::TBuchungsErfassung::LoadCBBuchungsKontos(*picker, *list);
    }
}

void TKontoPositionenRange::cxButton1Click()
{
    const books::TKonto* von = cxComboBox1.current();
    const books::TKonto* bis = cxComboBox2.current();
    if (!von || !bis) {
        context_.prompts().message(AccountMessage, platform::MessageKind::Warning);
        return;
    }
    if (!cxDateEdit1.isValid() || !cxDateEdit2.isValid()) {
        context_.prompts().message(DateMessage, platform::MessageKind::Warning);
        return;
    }
    // The report gets the numbers of the two picked accounts and the two dates as entered.
    report_.fill(von->Konto_Nr, bis->Konto_Nr, cxDateEdit1, cxDateEdit2);
    context_.Reports().showStandard(ComponentName, TemplateFile);
    // `Closed` is set only after the report was shown; each refusal above leaves the dialog open.
    Closed = true;
}

void TKontoPositionenRange::cxButton2Click()
{
    Closed = true;
}

}  // namespace accounts
