#pragma once

#include "accounts/assets/AnlagenStatements.h"

#include "books/generators/VoucherNumbers.h"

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
namespace platform::db {
class CommitGroup;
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
// and its booked mark are one unit under a savepoint, and the units are committed in groups
// (platform::db::CommitGroup): with forced writes a run of many assets pays a few synchronous page
// writes per booking instead of a whole commit. A row that fails, or whose group could not be
// committed, stays unbooked for the next run; listeners hear of a group after its commit.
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
    // Books one row with its mark in the open group; false when it was left unbooked.
    bool bookRow(const BookableRow& row, const QDate& belegDatum, platform::db::CommitGroup& group);
    // Commits the group's rows and then reports them; a failed commit undoes them and throws.
    void commitGroup(platform::db::CommitGroup& group);

    books::Context& context_;
    platform::Progress& progress_;
    AnlagenStatements statements_;
    std::unique_ptr<posting::JournalWriter> writer_;
    books::VoucherNumbers belegNumbers_;
};

}  // namespace accounts
