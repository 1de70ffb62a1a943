// The checks of payment data: reference numbers, QR-IBANs, and the texts a payment file may hold.

#include "books/partners/BankChecks.h"
#include "partners/items/PaymentReferenceChecks.h"
#include "partners/payments/CreditTransferPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(PaymentReferenceChecks, ReferenceNumbersCarryTheirModulo10RecursiveCheckDigit)
{
    struct Case { const char* reference; bool valid; };
    const Case cases[] = {
        {"210000000003139471430009017", true},
        {"000000000000000000000012347", true},   // debtor 1234
        {"210000000003139471430009018", false},  // wrong check digit
        {"21000000000313947143000901", false},   // 26 digits
        {"2100000000031394714300090170", false}, // 28 digits
        {"21000000000313947143000901A", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(partners::esrReferenceValid(QString::fromLatin1(c.reference)), c.valid);
    }
}

TEST(PaymentReferenceChecks, QrIbansAreSwissOrLiechtensteinIbansOfTheQrInstitutionRange)
{
    struct Case { const char* iban; bool qr; };
    const Case cases[] = {
        {"CH4431999123000889012", true},
        {"CH0930000000000000000", true},    // first id of the range
        {"LI2131999000000000000", true},
        {"CH9300762011623852957", false},   // a plain IBAN
        {"CH0932000000000000000", false},   // above the range
        {"DE89370400440532013000", false},  // another country
        {"CH44", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iban);
        EXPECT_EQ(partners::isQrIban(QString::fromLatin1(c.iban)), c.qr);
    }
    // The IBAN check stays the one of the bank data; a QR-IBAN passes it.
    EXPECT_TRUE(books::ibanCheckDigitsValid(books::normalisedIban(QStringLiteral("ch44 3199 9123 0008 8901 2"))));
}

TEST(PaymentReferenceChecks, FileTextsKeepToTheStandardsCharactersAndAreCutToTheirLength)
{
    using partners::payments::isoText;
    EXPECT_EQ(isoText(QStringLiteral("  Müller\x01\x1f & Co\n "), 35), QStringLiteral("Müller & Co"));
    EXPECT_EQ(isoText(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(isoText(QStringLiteral("ab \t cd"), 4), QStringLiteral("ab c"));
    EXPECT_EQ(isoText(QStringLiteral("abc defg"), 4), QStringLiteral("abc"));
    // A character beyond the basic plane is one character outside the set.
    EXPECT_EQ(isoText(QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c"), 4), QStringLiteral("ab.c"));
    // Characters outside the standard's Latin set become their nearest letters in it.
    EXPECT_EQ(isoText(QStringLiteral("Łukasz Żółć Sp. z o.o."), 70), QStringLiteral("Lukasz Zólc Sp. z o.o."));
    EXPECT_EQ(isoText(QStringLiteral("Straße 5 – Œuvre"), 12), QStringLiteral("Straße 5 - O"));
}

}  // namespace
