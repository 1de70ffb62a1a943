#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace books {
struct TKonto;
}

namespace posting {

// What the account-chosen reactions and the foreign amount build up for the booking being entered,
// read by the posting. The account objects point into the pickers' items (valid until `Init`).
struct EngineState {
    const books::TKonto* AktKontoObj_Soll = nullptr;
    const books::TKonto* AktKontoObj_Haben = nullptr;
    bool Soll_Setted = false;
    bool Haben_Setted = false;
    int AktKonto_Nr_Soll = 0;
    int AktKonto_Nr_Haben = 0;
    int FirstBooking_Soll_Spalte = 0;
    int FirstBooking_Haben_Spalte = 0;
    int Soll_Info = 0;                      // categories
    int Haben_Info = 0;

    // Partner sides.
    bool DebitorBuchung = false;
    bool DebitorImHaben = false;
    bool KreditorBuchung = false;
    bool KreditorImSoll = false;
    int AktDebitor_Nr = 0;
    int AktKreditor_Nr = 0;

    // Foreign-currency sides: a partner kept in a foreign currency, or a foreign-currency ledger account.
    bool Soll_PersonKursKonto = false;
    bool Haben_PersonKursKonto = false;
    bool Soll_SachKursKonto = false;
    bool Haben_SachKursKonto = false;

    // The rate that converted the foreign amount: units of foreign currency per unit of base
    // currency; 0 when no conversion ran for this booking.
    double Kurs = 0.0;
    QString FWaehrung;

    // The staging preview of the VAT code.
    platform::Money Netto_Amount;
    platform::Money MwSt_Amount;

    bool DA_MwSt = false;
    bool MwStBuchung = false;

    // Clears the side flags that the posting resets after each booking.
    void resetSideFlags()
    {
        DebitorBuchung = DebitorImHaben = KreditorBuchung = KreditorImSoll = false;
        Soll_PersonKursKonto = Haben_PersonKursKonto = Soll_SachKursKonto = Haben_SachKursKonto = false;
        MwStBuchung = false;
    }
};

}  // namespace posting
