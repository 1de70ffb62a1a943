#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace books {

// One pending booking: a row of `CBuchung`, as the batch window saves and changes it, the posting
// engine stages it and the batch posting reads it.
struct CBuchungRow {
    int CBuchung_Nr = 0;
    QString Beleg_Nr;
    QDate BelegDatum;
    QDate BuchungsDatum;
    QString Text1;
    QString Text2;
    int SollKonto_Nr = 0;
    int HabenKonto_Nr = 0;
    QString Soll;                        // picker label of the debit account ("1020 Bank")
    QString Haben;
    platform::Money BasisBetrag;
    platform::Money Betrag;              // foreign amount, 0 without one
    QString FremdWaehrung = QStringLiteral("e");
    double Kurs = 0.0;
    QString MwSt_Code;                   // empty without a VAT code
    QString MwStID;
    platform::Money NettoBetrag;
    platform::Money MwStBetrag;
    QString OPBeleg_Nr = QStringLiteral("0");   // "0": no open item named
    QString Kostenstelle;
    int KostenBuchung_Nr = 0;
    int Buchungs_Nr = 0;
    int Buchungs_Nr_2 = 0;
    int Buchungs_Nr_3 = 0;
    int Split = 0;
};

}  // namespace books
