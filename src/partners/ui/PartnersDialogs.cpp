#include "partners/ui/PartnersDialogs.h"

#include "partners/Partners.h"
#include "partners/ui/PartnerEntryDialog.h"
#include "partners/ui/PartnerListWindow.h"
#include "partners/ui/PaymentTermsDialogs.h"
#include "platform/ui/DialogBinding.h"

#include <QPointer>

namespace partners {

namespace {

void bindList(PartnerList& list, const platform::grid::GridTexts& texts, QWidget* parent)
{
    QPointer<PartnerListWindow> window = new PartnerListWindow(list, texts, parent);
    list.setWindow({[window] {
                        if (!window)
                            return;
                        window->show();
                        window->raise();
                        window->activateWindow();
                    },
                    [window] {
                        if (window)
                            window->close();
                    },
                    [window] {
                        if (window)
                            window->reload();
                    }});
}

}  // namespace

void bindPartnersDialogs(platform::ModalDialogs& dialogs, Partners& partners, const platform::grid::GridTexts& texts,
                         QWidget* parent)
{
    platform::bindDialog<PartnerEntryDialog>(dialogs, partners.DebiErfassung(), parent);
    platform::bindDialog<PartnerEntryDialog>(dialogs, partners.KrediErfassung(), parent);
    platform::bindDialog<PaymentTermEntryDialog>(dialogs, partners.ZahlZielErfassung(), parent);
    dialogs.bind(partners.ZahlungszieleList(), [parent, &texts](TZahlungszieleList& logic) {
        PaymentTermsListDialog dialog(logic, texts, parent);
        dialog.exec();
    });
    bindList(partners.DebitorenVerwaltung(), texts, parent);
    bindList(partners.KreditorenVerwaltung(), texts, parent);
}

}  // namespace partners
