#pragma once

#include "journal/RecurringTemplates.h"

namespace journal {

class TBookingStapel;

// The recurring templates in the batch window ("Wiederkehrende Buchungen"): choosing one fills
// the entry line with its text, accounts, amount and VAT code; "WK Buchung speichern" stores the
// entry line as a template under a name asked for in "Rep-Buchung"; "WK Buchung Reset" empties
// the entry line and proposes the next voucher.
class RecurringTemplateEntry {
public:
    explicit RecurringTemplateEntry(TBookingStapel& stapel);

    void cxLookupComboBox1PropertiesEditValueChanged();
    void cxButton1Click();    // "WK Buchung speichern"
    void cxButton4Click();    // "WK Buchung Reset"
    // The picker's templates read again; a database error is shown and leaves it empty.
    void reloadTemplates();

    TRBuchung& RBuchung() { return rBuchung_; }
    RBuchungStore& Templates() { return templates_; }

private:
    TBookingStapel& stapel_;
    RBuchungStore templates_;
    TRBuchung rBuchung_;
};

}  // namespace journal
