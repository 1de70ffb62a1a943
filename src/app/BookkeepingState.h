#pragma once

#include "platform/core/Money.h"
#include "platform/core/NoneMarker.h"

#include <QString>

#include <array>

namespace app {

// Letter text and fee of one dunning level.
struct TMRecord {
    QString Text;
    platform::Money Mahnkosten;
};

// The bookkeeping state: what the program knows about the open bookkeeping and the login,
// read by every window instead of the settings table. One instance lives in the session.
struct BookkeepingState {
    // Flags of the open bookkeeping.
    bool BH_New = false;       // a new bookkeeping is being set up
    bool BH_Open = false;      // the bookkeeping was opened in this run (not created)
    bool BH_Opened = false;    // a bookkeeping is open
    bool BH_NewPeriod = false; // the opening bookings of a new period are being generated

    // Database of the open bookkeeping: a file path, or server address + "/3050:" + server path.
    QString BH_FileName;

    // Booking lock date as text; "e" = none.
    QString DatumSperre = platform::NoneMarker::kText;
    // Enter moves to the next field.
    bool TabEnter = true;

    // Letter texts: written back to the settings row by closing and by ending the program.
    QString RechnungsText;
    std::array<TMRecord, 6> MahnungsText;  // dunning levels 1 to 6 at indexes 0 to 5

    // Credentials of every connection, set once by the login.
    QString ActUserName;
    QString ActPassword;
};

}  // namespace app
