#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace partners::payments {

// How the records of an ESR inpayment file are laid out.
enum class EsrRecordType { Type3, Type4 };   // 100 or 134 characters per credit
enum class EsrSeparation { Fixed, Lines };   // one after the other, or one record per line

// One credit of the file. A reversal carries the negative amount.
struct EsrCredit {
    int line = 0;              // line, or record number in a file of fixed-length records
    bool reversal = false;
    QString participant;
    QString reference;         // 27 digits with their check digit
    platform::Money amount;
    QDate creditDate;
};

// A total record: closes the group of credits before it.
struct EsrTotal {
    int line = 0;
    bool reversal = false;
    platform::Money amount;    // negative for the total of reversals
    int count = 0;
    std::optional<QDate> created;  // absent when the record ends before the date
    QString currency;          // record type 4 only
    platform::Money charges;
};

struct EsrFile {
    std::vector<EsrCredit> credits;
    std::vector<EsrTotal> totals;
};

// A fault of the file: where it is and what it is, in German.
struct EsrFault {
    int line = 0;
    QString reason;
};

// Files larger than this are refused before they are read.
constexpr qint64 kMaxEsrFileBytes = 64 * 1024 * 1024;

// Reads and checks a whole ESR file before anything is done with it: every record complete, its
// number fields digits, each reference with a valid check digit, each date a real date (two-digit
// years as 20YY), one participant number for the whole file, every group of credits closed by a
// total record whose count and amount match the group, nothing but blanks after the last total.
// Records after a total start the next group.
//
//     type 3, line-separated: "002010001628" + reference + "0000012345" + ... + "250314" + ...
//         -> credit of 123.45 on 14.03.2025
std::variant<EsrFile, EsrFault> readEsrFile(const QByteArray& content, EsrRecordType type, EsrSeparation separation);

}  // namespace partners::payments
