/*
 * Wires the partners module's logic objects to their Qt windows. The entry dialogs and both
 * payment-term dialogs go through bindDialog with the shared ModalDialogs. The two partner lists
 * and the two open-item windows are created once, here, and their logic gets callbacks that show,
 * close or reload them. Each callback holds a QPointer, so after its window is destroyed it does
 * nothing.
 */
#include "partners/ui/PartnersDialogs.h"

#include "partners/Partners.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "partners/ui/PartnerEntryDialog.h"
#include "partners/ui/PartnerListWindow.h"
#include "partners/ui/PaymentTermsDialogs.h"
#include "platform/ui/DialogBinding.h"

#include <QPointer>

#include <functional>

namespace partners {

namespace {

// The hooks by which a logic object shows, reloads and closes its modeless window.
template <typename Window>
std::function<void()> showing(QPointer<Window> window)
{
    return [window] {
        if (!window)
            return;
        // Show, raise and activate together also bring a window that is already open to the front.
        window->show();
        window->raise();
        window->activateWindow();
    };
}

template <typename Window>
std::function<void()> closing(QPointer<Window> window)
{
    return [window] {
        if (window)
            window->close();
    };
}

template <typename Window>
std::function<void()> reloading(QPointer<Window> window)
{
    return [window] {
        if (window)
            window->reload();
    };
}

void bindList(PartnerList& list, const platform::grid::GridTexts& texts, QWidget* parent)
{
    // The window is created with the given parent, which owns it; the logic keeps only the three
    // callbacks.
    QPointer<PartnerListWindow> window = new PartnerListWindow(list, texts, parent);
    list.setWindow({showing(window), closing(window), reloading(window)});
}

void bindOpenItemWindow(OpenItemWindow& logic, platform::grid::GridLayouts& layouts,
                        const platform::grid::GridTexts& texts, QWidget* parent)
{
    QPointer<OpenItemWindowWidget> window = new OpenItemWindowWidget(logic, layouts, texts, parent);
    // Open-item windows get no reload callback here; bind receives the logic, the window and the
    // show and close callbacks.
    OpenItemWindowWidget::bind(logic, window, showing(window), closing(window));
}

}  // namespace

void bindPartnersDialogs(platform::ModalDialogs& dialogs, Partners& partners, platform::grid::GridLayouts& layouts,
                         const platform::grid::GridTexts& texts, QWidget* parent)
{
    platform::bindDialog<PartnerEntryDialog>(dialogs, partners.DebiErfassung(), parent);
    platform::bindDialog<PartnerEntryDialog>(dialogs, partners.KrediErfassung(), parent);
    platform::bindDialog<PaymentTermEntryDialog>(dialogs, partners.ZahlZielErfassung(), parent);
    platform::bindDialog<PaymentTermsListDialog>(dialogs, partners.ZahlungszieleList(), parent, texts);
    bindList(partners.DebitorenVerwaltung(), texts, parent);
    bindList(partners.KreditorenVerwaltung(), texts, parent);
    bindOpenItemWindow(partners.DebitorenOP(), layouts, texts, parent);
    bindOpenItemWindow(partners.KreditorenOP(), layouts, texts, parent);
}

}  // namespace partners
