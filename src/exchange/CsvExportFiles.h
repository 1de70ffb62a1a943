#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QString>

#include <set>

namespace books {
class TContoCollection;
}
namespace platform::db {
class Connection;
}

namespace exchange {

// The six export files, in the order of the dialog's boxes.
enum class CsvExportFile { Buchungen, Debitoren, Kreditoren, Sachkonten, OPDebitoren, OPKreditoren };
inline constexpr int kCsvExportFileCount = 6;

QString fileNameOf(CsvExportFile file);

// An amount as the export writes it: a point, no grouping, no trailing zeros.
//
//     plainAmount(Money::parse("12.50")) == "12.5"    plainAmount(Money::fromWhole(-3)) == "-3"
QString plainAmount(platform::Money amount);

// What the journal file looks up besides its rows: the partners of the account collection, and
// the VAT codes whose amount is the net (a booking with one is entered by its net amount).
struct CsvExportLookups {
    const books::TContoCollection& collection;
    std::set<QString> netCodes;
};

// The bytes of one export file, read on the connection in whatever transaction it holds (the
// export reads all files in one snapshot). Each file is a header and one line per row, in key
// order, in the layout the importers read: dates "dd.MM.yyyy", amounts by `plainAmount`, NULL
// empty, texts guarded by the CSV writer.
//
// "Buchungen.csv" gives each journal row a line; the merged row of a split booking (an account 0)
// gives a line per position. BELEG is the open item's voucher where the booking settles one (a
// debtor credited or a creditor debited, by the account collection). MWSTCODE is the stored code,
// so that importing the line with it writes the VAT part and a non-deductible share again; the
// non-deductible share's own rows are therefore left out, and a split line carries none. A row of
// a net-based code in base currency gives its net amount, the amount such a booking is entered by.
QByteArray exportFile(CsvExportFile file, platform::db::Connection& connection, const CsvExportLookups& lookups);

}  // namespace exchange
