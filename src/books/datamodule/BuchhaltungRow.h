#pragma once

#include "platform/core/Money.h"

#include <QString>

#include <array>
#include <optional>

namespace books {

// The one row of table `Buchhaltung`: settings and identity of a bookkeeping. Columns that may
// hold NULL are optional; every other column has a default in the schema.
struct BuchhaltungRow {
    QString Firma;
    QString Bezeichnung;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Land;
    QString EMail;
    QString Steuernummer;
    QString UStID;
    QString Ref_Nr;
    QString BH_Typ;
    int KontenPlan_ID = 0;
    QString Von;                          // "dd.MM.yyyy"
    QString Bis;
    std::optional<QString> Datum_Eroeff;
    QString SperrDatum = QStringLiteral("e");
    QString Status = QStringLiteral("Current");
    QString BasisWaehrung;
    QString ZweitWaehrung = QStringLiteral("e");
    int KPandFW = 0;
    int UStFrei = 0;
    int SollVersteuerung = 1;             // 1 agreed, 0 received; other values are kept as read
    int DebitorKonto_Nr = 0;
    QString DebitorKonto;
    int KreditorKonto_Nr = 0;
    QString KreditorKonto;
    int VorsteuerKonto_Nr = 0;
    QString VorsteuerKonto;
    int MwStKonto_Nr = 0;
    QString MwStKonto;
    int GewaehrteSkonti_Nr = 0;
    QString GewaehrteSkonti;
    int ErhalteneSkonti_Nr = 0;
    QString ErhalteneSkonti;
    int KGewinnKonto_Nr = 0;
    QString KGewinnKonto = QStringLiteral("e");
    int KVerlustKonto_Nr = 0;
    QString KVerlustKonto = QStringLiteral("e");
    std::optional<int> ErtragIstVKonto_Nr;
    std::optional<QString> ErtragIstVKonto;
    std::optional<int> UStIstVKonto_Nr;
    std::optional<QString> UStIstVKonto;
    std::array<std::optional<QString>, 6> Mahnstufe;   // Mahnstufe1 .. Mahnstufe6
    std::array<platform::Money, 6> Mahnkosten;         // Mahnkosten1 .. Mahnkosten6
    int MahnTage2 = 0;
    double Verzugszins = 0.0;
    std::optional<QString> RechnungsText;
    int Rechnungs_Nr = 0;
    int L_Abrech_Nr = 0;
    QString ERFilterTitle = QStringLiteral("e");
    QString MwStTitle = QStringLiteral("e");
    platform::Money DiffBetrag;
    int ChangedContoStart = 0;
    int AutoBelegNr = 0;
    int Enter = 0;
    int StapelInB = 1;
    int Big = 0;
    int BigDlg = 0;
    std::optional<int> A;
    int B = 0;
    std::optional<QString> ESR_Code;
    QString Passwort = QStringLiteral("e");
};

}  // namespace books
