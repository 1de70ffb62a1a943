#pragma once

#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

namespace books {
class Context;
}

namespace journal {

inline const QString kDatumEingebenText = QStringLiteral("Bitte geben Sie ein Datum ein!");
inline const QString kFreigegebenText = QStringLiteral("Buchungen sind freigegeben");

// The lock date of the bookkeeping: the state's `DatumSperre` and the settings row's
// `SperrDatum`, both "dd.MM.yyyy" or "e" for none, always changed together.
class BookingLockDate {
public:
    explicit BookingLockDate(books::Context& context);
    // Writes `SperrDatum` alone, then the state; throws on a database error.
    void set(const QDate& date);
    void release();

private:
    void write(const QString& text);

    books::Context& context_;
    platform::db::Statement QryUpdateSperrDatum;
};

// The dialog "Buchungssperre": the date up to which bookings are locked.
class TSperr {
public:
    static inline const QString Caption = QStringLiteral("Buchungssperre");
    static inline const QString Label = QStringLiteral("Datum, bis zu welchem Buchungen gesperrt");

    explicit TSperr(books::Context& context);

    QDate cxDateEdit1;
    // Whether the dialog may close after its last button.
    bool Closed = false;

    // "Buchungen sperren" and "Buchungen freigeben" of the menu "Transaktionen".
    void Buchungensperren1Click();
    void Buchungenfreigeben1Click();

    void FormShow();
    void cxButton1Click();   // "OK": sets the lock date; without a date the dialog stays open
    void cxButton2Click();   // "Abbrechen"

private:
    books::Context& context_;
    BookingLockDate lock_;
};

}  // namespace journal
