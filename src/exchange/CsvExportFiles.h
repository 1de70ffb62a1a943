#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <map>
#include <set>

namespace books {
class TContoCollection;
}
namespace platform::db {
class Connection;
}

namespace exchange {

// The export files, in the order of the dialog's boxes; the cost centres and cost bookings are
// written in the layout of their imports too.
enum class CsvExportFile { Buchungen, Debitoren, Kreditoren, Sachkonten, OPDebitoren, OPKreditoren, Kostenstellen, Kostenbuchungen };
inline constexpr int kCsvExportFileCount = 8;

QString fileNameOf(CsvExportFile file);

// An amount as the export writes it: a point, no grouping, no trailing zeros.
//
//     plainAmount(Money::parse("12.50")) == "12.5"    plainAmount(Money::fromWhole(-3)) == "-3"
QString plainAmount(platform::Money amount);

// A VAT code as the journal file needs it.
struct ExportedVatCode {
    bool netBased = false;           // the booking is entered by its net
    bool bothTaxAccounts = false;    // names an input-tax and an output-tax account
    platform::Money rate;            // in percent, as the VAT formulas take it
    int outputTaxKonto = 0;          // the output-tax account it books on; 0 for none
    int inputTaxKonto = 0;           // the input-tax account
    bool discount = false;           // a discount code: it takes the tax of a reduction back
};

// What the journal file looks up besides its rows: the partners of the account collection, every
// VAT code of the chart, the exchange gain and loss accounts, and under the cash basis its interim
// accounts.
struct CsvExportLookups {
    const books::TContoCollection& collection;
    std::map<QString, ExportedVatCode> codes;
    std::set<int> exchangeAccounts;
    QString baseCurrency;
    std::set<int> interimAccounts;
    int debtorDiscountKonto = 0;     // GewaehrteSkonti_Nr
    int creditorDiscountKonto = 0;   // ErhalteneSkonti_Nr
};

// The amounts a journal row (or a split position) keeps of its booking.
struct StoredAmounts {
    platform::Money basisBetrag;   // the base amount; the net where the code names both tax accounts
    platform::Money netto;         // the net part of a booking with a VAT code
    platform::Money mwst;          // its VAT part
};

// The base amount a booking was entered by, which is what the journal file writes and what the
// booking import enters again, so that the engine splits it by the code as it did the first time:
// without a code the amount; with a net-based code the net; with any other code the gross, net +
// VAT (the journal keeps only the net where a code names both tax accounts). A row that keeps no
// parts gives its amount. Always in cents: a foreign amount converted at four decimals is split
// again from the foreign amount at the line's rate.
//
//     enteredAmount({100.00, 100.00, 8.10}, SK81) == 108.10      // gross-based
//     enteredAmount({108.10, 100.00, 8.10}, U81N) == 100.00      // net-based
//     enteredAmount({250.00, 0, 0}, nullptr) == 250.00           // no code
platform::Money enteredAmount(const StoredAmounts& stored, const ExportedVatCode* code);

// How a foreign amount was converted: the journal's rate and the base amount it was entered by
// (`enteredAmount`).
struct KeptConversion {
    double kurs = 0.0;
    platform::Money enteredBase;
};

// The foreign amount a booking was entered by, from the one its journal row keeps: a net-based
// code naming one tax account keeps the foreign gross, net + VAT in cents, which exactly one net
// gives; a gross code naming both tax accounts keeps the foreign net, which two grosses may share
// (92.92 is the net of 100.07 and of 100.08 at 7.7 %): of those, the one whose conversion at the
// journal's rate gives the base amount booked is taken, else the one nearest to net + VAT. Every
// other row keeps what was entered.
//
//     enteredForeignAmount(108.10, U81N at 8.1 %)                    == 100.00
//     enteredForeignAmount(92.90, B77 at 7.7 %)                      == 100.05
//     enteredForeignAmount(92.92, B77 at 7.7 %, {1 / 1.12, 112.09})  == 100.08   // 100.07 gives 112.08
platform::Money enteredForeignAmount(platform::Money stored, const ExportedVatCode* code,
                                     std::optional<KeptConversion> conversion = std::nullopt);

// The bytes of one export file, read on the connection in whatever transaction it holds (the
// export reads all files in one snapshot). Each file is a header and one line per row, in key
// order, in the layout the importers read: dates "dd.MM.yyyy", amounts by `plainAmount`, NULL
// empty, texts guarded by the CSV writer.
//
// "Buchungen.csv" gives each journal row a line; the merged row of a split booking (an account 0)
// gives a line per position, with the position's code. BELEG is the open item's voucher where the
// booking settles one (a debtor credited or a creditor debited, by the account collection), and
// BUCHUNGSBELEG then the booking's own voucher; a position's line repeats its voucher there, which
// no other line does, so that the import posts the positions as one split voucher again. MWSTCODE is the stored code, so that importing the
// line with it writes the VAT part and a non-deductible share again; the non-deductible share's
// own rows are therefore left out, as are the exchange differences that the payment of an item
// booked (between the partner and the gain or loss account, under the payment's voucher and item)
// and what a booking naming an item released apart under the cash basis (between an interim and a
// real account, under its voucher): importing the booking books both again. A discount (or a rest
// written off) of an item of several rates is one booking per rate, its net on the discount account
// beside its tax: its line carries net + tax and a discount code of that rate on that tax account
// (one the chart holds; without one, the tax is a line of its own), so that the import books it
// again at that rate alone. Under the cash basis a reduction's row that stood parked (written off,
// or a discount line: no money came in) names the interim account it stood on in place of the
// discount or tax account, so that the import parks it again; one beside its payment stands declared.
// BETRAG is the foreign amount where the row has one, else the entered base amount
// (`enteredAmount`); beside a foreign amount, BASISBETRAG the entered base amount and KURS the
// journal's rate, so that the import converts it as it was converted and keeps the rate the
// booking had. A row on an account kept in a foreign currency without a foreign amount (a
// revaluation) gives BETRAG 0 and its base amount in BASISBETRAG.
//
// "Kostenstellen.csv" holds the cost centres (not the cost objects, which the import takes as
// centres), "Kostenbuchungen.csv" a line per cost centre of each final cost booking: the import
// makes each line a booking of its own, so the postings per centre and cost type come back.
QByteArray exportFile(CsvExportFile file, platform::db::Connection& connection, const CsvExportLookups& lookups);

}  // namespace exchange
