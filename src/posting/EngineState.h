#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace books {
struct TKonto;
}

namespace posting {

// The sides of a booking: its two accounts, which of them are debtors or creditors, which are kept
// in a foreign currency. The window builds it up as the user chooses accounts (see
// AccountReactions); the posting engine works it out anew from the accounts of every booking.
struct EngineState {
    const books::TKonto* AktKontoObj_Soll = nullptr;
    const books::TKonto* AktKontoObj_Haben = nullptr;
    bool Soll_Setted = false;
    bool Haben_Setted = false;

    // Partner sides.
    bool DebitorBuchung = false;
    bool DebitorImHaben = false;
    bool KreditorBuchung = false;
    bool KreditorImSoll = false;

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
