#pragma once

#include "accounts/ledger/LedgerReport.h"

#include "books/collection/TKonto.h"
#include "posting/BookingInputs.h"

#include <QDate>

namespace books {
class Context;
}

namespace accounts {

// "Kontopositionen Report": the ledger report for a range of accounts and a period.
class TKontoPositionenRange {
public:
    explicit TKontoPositionenRange(books::Context& context);

    static inline const QString Caption = QStringLiteral("Kontopositionen Report");
    static inline const QString AccountMessage = QStringLiteral("Bitte wählen Sie ein Konto!");
    static inline const QString DateMessage = QStringLiteral("Bitte geben Sie ein Datum ein!");
    static inline const QString ComponentName = QStringLiteral("KontoReport");
    static inline const QString TemplateFile = QStringLiteral("KontenReport.fr3");

    posting::Picker<books::TKonto> cxComboBox1;  // "Von Konto"
    posting::Picker<books::TKonto> cxComboBox2;  // "Bis Konto"
    QDate cxDateEdit1;                           // "Von Datum"; invalid = empty or not a date
    QDate cxDateEdit2;                           // "Bis Datum"
    bool Closed = false;

    void FormShow();
    // "OK": refuses a missing account or date before anything is written, then fills the
    // scratch tables and shows "KontenReport.fr3".
    void cxButton1Click();
    void cxButton2Click();  // "Abbrechen"

private:
    books::Context& context_;
    LedgerReport report_;
};

}  // namespace accounts
