#pragma once

#include "books/partners/BankChecks.h"

#include <QByteArray>
#include <QString>

namespace paymenttests {

// Records of ESR inpayment files as the post and the banks write them, for tests and the benchmark.
// Amounts in cents; dates as their digits ("250314" for type 3, "20250314" for type 4).

// A 27-digit reference: debtor number at 11..16, invoice number at 23..26, check digit.
inline QString esrReference(int debitorNr, int rechnungNr)
{
    const QString digits = QStringLiteral("0000000000") + QString::number(debitorNr).rightJustified(6, QLatin1Char('0'))
                         + QStringLiteral("000000") + QString::number(rechnungNr).rightJustified(4, QLatin1Char('0'));
    return digits + QString::number(books::modulo10Recursive(digits));
}

inline QByteArray digitsField(long long value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

inline QByteArray type3Credit(const char* code, const QString& reference, long long cents, const char* date,
                              const char* participant = "010001628")
{
    return QByteArray(code) + participant + reference.toLatin1() + digitsField(cents, 10) + QByteArray(22, '0') + date
         + QByteArray(23, '0');
}

inline QByteArray type3Total(const char* code, long long cents, int count, const char* date, long long charges)
{
    return QByteArray(code) + "010001628" + QByteArray(27, '9') + digitsField(cents, 12) + digitsField(count, 12) + date
         + digitsField(charges, 9) + QByteArray(9, '0');
}

inline QByteArray type4Credit(const char* code, const QString& reference, long long cents, const char* date)
{
    return QByteArray(code) + "000" + "010001628" + reference.toLatin1() + "000" + digitsField(cents, 12)
         + QByteArray(51, '0') + date + QByteArray(18, '0');
}

inline QByteArray type4Total(const char* code, long long cents, int count, const char* date, const char* currency,
                             long long charges)
{
    return QByteArray(code) + QByteArray(42, '0') + digitsField(cents, 12) + digitsField(count, 12) + date + currency
         + digitsField(charges, 11);
}

}  // namespace paymenttests
