#pragma once

#include "books/ChartType.h"
#include "platform/core/Money.h"

#include <QString>

#include <array>
#include <optional>

namespace books {

// Letter text and fee of one dunning level.
struct TMRecord {
    QString Text;
    platform::Money Mahnkosten;
};

// The ESR inpayment profile in use (a row of table `ESR`).
struct TESRObject {
    QString Code;
    int RecordType = 0;
    QString Teilnehmer_Nr;
    int RecordsSeparation = 0;
    int PositionDebi = 0;
    int ZeichenDebi = 0;
    int PositionRe = 0;
    int ZeichenRe = 0;
    QString Gegenkonto;
};

// The state of the open bookkeeping: a copy of its settings row that every part of the program
// reads instead of the table, and the flags of the open/new/closed life cycle. Held by the
// session; opening and creating fill it, closing resets the flags.
struct BookkeepingState {
    // Life cycle.
    bool BH_New = false;         // a new bookkeeping is being set up
    bool BH_Open = false;        // opened (not created) in this run
    bool BH_Opened = false;      // a bookkeeping is open
    bool BH_NewPeriod = false;   // the opening bookings of a new period are being posted
    QString Status;              // "Current" or "NewPeriod" (period status of the row)

    // Identity and period.
    QString BH_FileName;         // database name: a path, or "server/3050:path"
    QString BH_Firma;
    QString BH_Bezeichnung;
    QString BH_KontenPlan;       // name of the chart template
    QString BH_MwSt_Nr;
    QString Datum_Eroeff;
    QString Periode_Beginn;      // "dd.MM.yyyy"
    QString Periode_Ende;
    ChartType Kontenplan_ID{};
    QString DatumSperre = QStringLiteral("e");  // booking lock date; "e" = none
    int A = 0;                   // balance-sheet report levels

    // Currencies and VAT method.
    QString AktBasisWaehrung;
    QString AktZweitWaehrung = QStringLiteral("e");
    bool KPandFW = false;
    bool UStFrei = false;
    bool SollVersteuerung = false;

    // Accounts for automatic bookings.
    int DebitorKonto_Nr = 0;
    QString DebitorKonto;
    int KreditorKonto_Nr = 0;
    QString KreditorKonto;
    int GewaehrteSkonti_Nr = 0;
    QString GewaehrteSkonti;
    int ErhalteneSkonti_Nr = 0;
    QString ErhalteneSkonti;
    int KursgewinnKonto_Nr = 0;
    QString KursgewinnKonto;
    int KursverlustKonto_Nr = 0;
    QString KursverlustKonto;
    int UStIstVKonto_Nr = 0;
    QString UStIstVKonto;
    int ErtragIstVKonto_Nr = 0;
    QString ErtragIstVKonto;
    // No column feeds these; the posting code reads them as 0 and empty.
    int VorsteuerKonto_Nr = 0;
    int MehrwertsteuerKonto_Nr = 0;
    int ErhalteneSkontiNorm_Nr = 0;
    int ErhalteneSkontiErm_Nr = 0;
    QString ErhalteneSkontiNorm;
    QString ErhalteneSkontiErm;

    // Invoices and dunning.
    QString RechnungsText;
    std::array<TMRecord, 6> MahnungsText;  // levels 1 to 6
    double GlobVerzugsZins = 0.0;
    int Glob2Mahntage = 0;
    QString ESR_Code;
    std::optional<TESRObject> ESRObject;

    // Display and entry.
    bool Big = false;
    bool BigDlg = false;
    bool AutoBelegNr = false;
    bool TabEnter = true;
    bool In_BuchungsDatum = false;

    // Working values shared by posting, batch entry and the open-item windows.
    int NewID = 0;
    bool SelectionChanged = true;
};

}  // namespace books
