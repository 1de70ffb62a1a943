/*
 * Splits the VAT out of a settlement booking already written gross. A correction looks the code up
 * in the table given by setCodes, rewrites the journal row's net, VAT and code, lowers the
 * account's own ledger row, adds a tax row to the same booking through JournalWriter and moves
 * both account balances, in JournalWriter and in Konto.SaldoPM. The statements are prepared once
 * on the connection and run in whatever transaction the caller holds.
 */
#include "posting/PaymentVatCorrections.h"

#include "posting/JournalWriter.h"
#include "posting/VatAmounts.h"

namespace posting {
namespace {

using platform::Money;

// %1 is SollBasis for input tax (the asset or expense row's debit) and HabenBasis for output tax
// (the revenue row's credit); SHBasis falls by the VAT either way.
const QString kUpdKPositions = QStringLiteral(
    "Update KontoPosition set %1 = %1 - :VSt, SHBasis = SHBasis - :VSt where Buchung_Nr = :B and Konto_Nr = :K");

}  // namespace

PaymentVatCorrections::PaymentVatCorrections(platform::db::Connection& connection, JournalWriter& journal)
    : journal_(journal)
    , QryUpdBookingAnlVSt(connection, QStringLiteral(
          "Update Buchung set Netto = :N, MwSt = :M, MwSt_Code = :MC where Buchung_Nr = :B"))
    // SaldoPM counts plus for assets and revenue, minus for liabilities and expense.
    , qryUpdSaldoPM(connection, QStringLiteral(
          "Update Konto set SaldoPM = SaldoPM + cast(:S as numeric(18,2)) * "
          "(case when Spalten_Nr in (1, 4) then 1 when Spalten_Nr in (2, 3) then -1 else 0 end) "
          "where Konto_Nr = :K"))
    , qryUpdAnlKPositions(connection, kUpdKPositions.arg(QStringLiteral("SollBasis")))
    , qryUpdErtrKPositions(connection, kUpdKPositions.arg(QStringLiteral("HabenBasis")))
{
}

// Case-insensitive, and the first match wins; before setCodes nothing is found, so every
// correction leaves the entry gross.
const books::MwStRow* PaymentVatCorrections::findCode(const QString& code) const
{
    for (const books::MwStRow& row : codes_) {
        if (row.Code.compare(code, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

void PaymentVatCorrections::AnlageVStBookingCorrect(const CorrectionContext& context, int Booking_Nr,
                                                    Money BasisBetrag, int AnlageKonto_Nr, const QString& VSt_Code,
                                                    Money /*Skonto: the entry is corrected as written*/)
{
    // Input tax: the code's Vorsteuer account and the account row's debit side.
    correctWithCode(context, Booking_Nr, BasisBetrag, AnlageKonto_Nr, VSt_Code, true);
}

void PaymentVatCorrections::ErtragUStBookingCorrect(const CorrectionContext& context, int Booking_Nr,
                                                    Money BasisBetrag, int ErtragKonto_Nr, const QString& USt_Code,
                                                    Money /*Skonto: the entry is corrected as written*/)
{
    // Output tax: the code's USt account and the account row's credit side.
    correctWithCode(context, Booking_Nr, BasisBetrag, ErtragKonto_Nr, USt_Code, false);
}

void PaymentVatCorrections::correctWithCode(const CorrectionContext& context, int Booking_Nr, Money BasisBetrag,
                                            int kontoNr, const QString& codeText, bool inputTax)
{
    // Without the code or its tax account the entry stays gross: there is nowhere to put the VAT.
    const books::MwStRow* code = findCode(codeText);
    // A tax account number of 0 counts as none.
    const int taxKontoNr = code ? (inputTax ? code->Vorsteuer_Konto_Nr : code->USt_Konto_Nr) : 0;
    if (taxKontoNr != 0)
        correct(context, Booking_Nr, BasisBetrag, kontoNr, *code, taxKontoNr, inputTax);
}

void PaymentVatCorrections::correct(const CorrectionContext& context, int Booking_Nr, Money BasisBetrag, int kontoNr,
                                    const books::MwStRow& code, int taxKontoNr, bool inputTax)
{
    // The books hold cents: the VAT is rounded and the net takes the rest, so both add up to the gross.
    const Money vat = (BasisBetrag - CalculateNettoBetrag(BasisBetrag, VatRate(code.MwSt_Prozent))).roundedToCents();
    const Money net = BasisBetrag - vat;
    QryUpdBookingAnlVSt.setMoney(QStringLiteral("N"), net)
        .setMoney(QStringLiteral("M"), vat)
        .setString(QStringLiteral("MC"), code.Code)
        .setInt(QStringLiteral("B"), Booking_Nr)
        .execute();

    // The same side choice as the tax row: debit base for input tax, credit base for output tax.
    platform::db::Statement& rows = inputTax ? qryUpdAnlKPositions : qryUpdErtrKPositions;
    rows.setMoney(QStringLiteral("VSt"), vat).setInt(QStringLiteral("B"), Booking_Nr).setInt(QStringLiteral("K"), kontoNr);
    rows.execute();

    // The tax row holds the VAT in base amounts only, with the payment's dates, text and
    // counter-account and the settlement's voucher.
    LedgerRow tax;
    tax.Konto_Nr = taxKontoNr;
    tax.BelegDatum = context.BelegDatum;
    tax.Text1 = context.Text;
    (inputTax ? tax.SollBasis : tax.HabenBasis) = vat;
    tax.SHBasis = vat;
    tax.Soll = Money();
    tax.Haben = Money();
    tax.SH = Money();
    tax.FremdWaehrung = QStringLiteral("e");
    tax.Gegenkonto_Nr = context.Gegenkonto_Nr;
    tax.GegenKonto_Name = context.GegenKonto_Name;
    tax.BuchungsDatum = context.BuchungsDatum;
    tax.Beleg_Nr = context.Receipt_Nr;
    // Added under the booking being corrected, beside the account row lowered above.
    journal_.addLedgerRow(Booking_Nr, tax);

    // Balance rows in ascending account order, as every writer takes them.
    if (kontoNr < taxKontoNr) {
        moveBalance(kontoNr, -vat);
        moveBalance(taxKontoNr, vat);
    } else {
        // With the tax account the lower number it moves first; the amounts moved are the same in
        // either order.
        moveBalance(taxKontoNr, vat);
        moveBalance(kontoNr, -vat);
    }
}

void PaymentVatCorrections::moveBalance(int kontoNr, Money change)
{
    // SaldoPM applies the change with the sign its column gives in the statement, and 0 for a
    // column outside 1 to 4.
    journal_.changeBalance(kontoNr, change);
    qryUpdSaldoPM.setMoney(QStringLiteral("S"), change).setInt(QStringLiteral("K"), kontoNr).execute();
}

}  // namespace posting
