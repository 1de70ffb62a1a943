#pragma once

#include "accounts/assets/AnlagenStatements.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <memory>

namespace books {
class Context;
}
namespace platform {
class Progress;
}
namespace posting {
class JournalWriter;
struct PlainBooking;
}

namespace accounts {

inline const QString kAfADataCaption = QStringLiteral("AfA-Buchungen ");
inline const QString kBereitsAusgefuehrt = QStringLiteral("Abschreibungsbuchungen wurden bereits ausgeführt!");
inline const QString kKontoFehlt = QStringLiteral("Konto %1 der Anlage %2 ist nicht vorhanden!");

// The depreciation booking dialog: books every unbooked schedule row of the year of the entered
// date, debiting the asset's depreciation account and crediting its asset account. Each booking
// and its booked mark are one transaction; a row that fails stays unbooked for the next run.
class TAfAData {
public:
    TAfAData(books::Context& context, platform::Progress& progress);
    ~TAfAData();

    // "Datum Abschreibung"; kept between openings.
    QDate dBelegDatumVerkauf;

    // "AfA-Buchungen generieren". True when every row of the year was booked.
    bool cxButton1Click();

    // Writes one depreciation booking in the caller's transaction and returns its journal number.
    int GenerateBuchung(const posting::PlainBooking& booking);

private:
    // Books one row with its mark; false when it was left unbooked.
    bool bookRow(const BookableRow& row, const QDate& belegDatum);

    books::Context& context_;
    platform::Progress& progress_;
    AnlagenStatements statements_;
    std::unique_ptr<posting::JournalWriter> writer_;
};

}  // namespace accounts
