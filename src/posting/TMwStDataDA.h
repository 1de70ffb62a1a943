#pragma once

#include <QString>

namespace books {
struct MwStRow;
}

namespace posting {

// One VAT code as the engine loads it from the chart's VAT table, attached to its item in the
// VAT picker. Account numbers are 0 where the code names no such account.
struct TMwStDataDA {
    QString Code;
    int Vorsteuer_Konto_Nr = 0;       // input tax
    int Umsatzsteuer_Konto_Nr = 0;    // output tax
    QString Vorsteuer_Konto_Name;
    QString Umsatzsteuer_Konto_Name;
    double Prozent = 0.0;             // rate in percent
    double NaS_Prozent = 0.0;         // non-deductible share of the input tax in percent
    int NaS_Konto_Nr = 0;
    QString NaS_Konto_Name;
    int Skonto = 0;                   // 1: a cash-discount code
    int Netto = 0;                    // 1: the booking's amount is the net amount

    // A row of the VAT table; the tax-account names only where the account is set.
    static TMwStDataDA fromRow(const books::MwStRow& row);

    bool namesBothTaxAccounts() const { return Vorsteuer_Konto_Nr != 0 && Umsatzsteuer_Konto_Nr != 0; }
};

}  // namespace posting
