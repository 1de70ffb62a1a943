/*
 * Copies one VAT table row into the record carried by a picker item. The row's USt_* fields become
 * the Umsatzsteuer_* fields, and both tax-account names are taken only where that account number
 * is not 0.
 */
#include "posting/TMwStDataDA.h"

#include "books/datamodule/DataRows.h"

namespace posting {

TMwStDataDA TMwStDataDA::fromRow(const books::MwStRow& row)
{
    TMwStDataDA code;
    code.Code = row.Code;
    code.Vorsteuer_Konto_Nr = row.Vorsteuer_Konto_Nr;
    code.Umsatzsteuer_Konto_Nr = row.USt_Konto_Nr;
    if (row.Vorsteuer_Konto_Nr != 0)
        code.Vorsteuer_Konto_Name = row.Vorsteuer_Konto_Name;
    if (row.USt_Konto_Nr != 0)
        code.Umsatzsteuer_Konto_Name = row.USt_Konto_Name;
    code.Prozent = row.MwSt_Prozent;
    code.NaS_Prozent = row.NaS_Prozent;
    code.NaS_Konto_Nr = row.NaS_Konto_Nr;
    code.NaS_Konto_Name = row.NaS_Konto_Name;
    code.Skonto = row.Skonto;
    code.Netto = row.Netto;
    return code;
}

}  // namespace posting
