#pragma once

#include "books/AccountKind.h"

#include <QString>

#include <optional>

namespace books {

// One row of `Debitoren` or `Kreditoren` as the entry dialogs and lists write it. Debtor-only
// columns (`MahnStop`, `A_Prozent`) are ignored on the creditor side.
struct PartnerRecord {
    int Nr = 0;
    QString Anrede, Vorname, Name, VName, Zusatz, Ansprechpartner;
    QString Strasse, PLZ, Ort, Land, Waehrung, EMail, Tel, Fax;
    QString Bank, BankKonto_Nr, PostKonto, SWIFT, IBAN, BankLand;
    int MahnenNach = 0;
    int SkontoTage = 0;
    double SkontoSatz = 0;              // a rate in percent, not money
    std::optional<double> A_Prozent;    // NULL while the term gave none
    int MahnStop = 0;

    bool operator==(const PartnerRecord&) const = default;
};

// `VName`: first name, a blank, name; with no first name it keeps the leading blank.
inline QString composedVName(const QString& vorname, const QString& name)
{
    return vorname + QLatin1Char(' ') + name;
}

// What the partner tables store of the composed columns, in characters.
inline constexpr int kAnredeLength = 50;
inline constexpr int kVNameLength = 200;

}  // namespace books
