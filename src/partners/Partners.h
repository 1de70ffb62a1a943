#pragma once

#include "books/datamodule/StatusIcons.h"
#include "partners/Letters.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/OpenItemWindow.h"
#include "partners/PartnerEntry.h"
#include "partners/PartnerList.h"
#include "partners/PaymentTerms.h"

#include <QStringList>

namespace books {
class Context;
class ShellHooks;
}

namespace partners {

// The debtor and creditor windows and the payment terms: their single instances, and the
// commands they install in the main window.
class Partners {
public:
    Partners(books::Context& context, QStringList currencyCodes);

    TDebiErfassung& DebiErfassung() { return debiErfassung_; }
    TKrediErfassung& KrediErfassung() { return krediErfassung_; }
    TDebitorenVerwaltung& DebitorenVerwaltung() { return debitorenVerwaltung_; }
    TKreditorenVerwaltung& KreditorenVerwaltung() { return kreditorenVerwaltung_; }
    TZahlungszieleList& ZahlungszieleList() { return zahlungszieleList_; }
    TZahlZielErfassung& ZahlZielErfassung() { return zahlZielErfassung_; }
    TDebitorenOP& DebitorenOP() { return debitorenOP_; }
    TKreditorenOP& KreditorenOP() { return kreditorenOP_; }
    // The collective invoice and the dunning letters of the debtors' open items.
    partners::Letters& Letters() { return letters_; }
    // "Buchen" of both open-item windows.
    MergedPaymentPoster& MergedPayments() { return mergedPayments_; }

    // The menu entries "Debitorenverwaltung", "Kreditorenverwaltung" and both
    // "Zahlungszieleverwaltung", and the open-item windows (Ctrl+D, Ctrl+L); all close with the
    // bookkeeping.
    void installCommands(books::ShellHooks& hooks);
    void setDesktopShell(const std::function<platform::DesktopShell&()>& desktop);
    // While the booking dialog shows, the open-item windows do not open.
    void setBookingDialogShowing(const std::function<bool()>& showing);

private:
    books::StatusIcons icons_;
    // Outlives the open-item windows that post through it.
    MergedPaymentPoster mergedPayments_;
    TDebiErfassung debiErfassung_;
    TKrediErfassung krediErfassung_;
    TDebitorenVerwaltung debitorenVerwaltung_;
    TKreditorenVerwaltung kreditorenVerwaltung_;
    TZahlZielErfassung zahlZielErfassung_;
    TZahlungszieleList zahlungszieleList_;
    TDebitorenOP debitorenOP_;
    TKreditorenOP kreditorenOP_;
    partners::Letters letters_;
};

}  // namespace partners
