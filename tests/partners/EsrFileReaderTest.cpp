// The ESR file reader: both record types, reversals, fixed and line-separated records, totals
// with and without their date, several groups, and the faults that refuse a file whole.

#include "EsrRecords.h"

#include "partners/payments/EsrFileReader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace paymenttests;
using namespace partners::payments;
using platform::Money;

// Each reference comes from esrReference, so its check digit matches; the debtor number sits at
// 11..16 and the invoice number at 23..26, as the import profile reads them.
const QString kRef1 = esrReference(100001, 4711);
const QString kRef2 = esrReference(45, 4712);

// A fault becomes a test failure with its line and reason, and an empty EsrFile is returned
// instead of calling std::get on the wrong alternative, which would throw; the caller's size
// assertions then fail cleanly.
EsrFile readOk(const QByteArray& content, EsrRecordType type, EsrSeparation separation)
{
    auto read = readEsrFile(content, type, separation);
    if (auto* fault = std::get_if<EsrFault>(&read)) {
        ADD_FAILURE() << "line " << fault->line << ": " << fault->reason.toStdString();
        return {};
    }
    return std::get<EsrFile>(read);
}

TEST(EsrFileReader, Type3LinesWithACreditAReversalAndTheirTotals)
{
    // Two groups, each one credit and its own total, separated by CR LF; the second group is the
    // one the assertions expect to read as a reversal, with negative amounts.
    const QByteArray content = type3Credit("002", kRef1, 12000, "250314") + "\r\n" + type3Total("999", 12000, 1, "250315", 150)
                             + "\r\n" + type3Credit("105", kRef2, 2000, "250313") + "\r\n"
                             + type3Total("995", 2000, 1, "250315", 0) + "\r\n";
    const EsrFile file = readOk(content, EsrRecordType::Type3, EsrSeparation::Lines);
    ASSERT_EQ(file.credits.size(), 2u);
    EXPECT_EQ(file.credits[0].line, 1);
    EXPECT_FALSE(file.credits[0].reversal);
    EXPECT_EQ(file.credits[0].reference, kRef1);
    EXPECT_EQ(file.credits[0].amount, Money::fromCents(12000));
    EXPECT_EQ(file.credits[0].creditDate, QDate(2025, 3, 14));
    EXPECT_EQ(file.credits[1].line, 3);
    EXPECT_TRUE(file.credits[1].reversal);
    EXPECT_EQ(file.credits[1].amount, Money::fromCents(-2000));
    ASSERT_EQ(file.totals.size(), 2u);
    EXPECT_EQ(file.totals[0].amount, Money::fromCents(12000));
    EXPECT_EQ(file.totals[0].count, 1);
    EXPECT_EQ(file.totals[0].created, QDate(2025, 3, 15));
    EXPECT_EQ(file.totals[0].charges, Money::fromCents(150));
    // Type-3 totals have no currency field, so the currency stays empty.
    EXPECT_EQ(file.totals[0].currency, QString());
    EXPECT_TRUE(file.totals[1].reversal);
    EXPECT_EQ(file.totals[1].amount, Money::fromCents(-2000));
}

TEST(EsrFileReader, Type4FixedRecordsWithCurrencyAndAReversalTotal)
{
    // Fixed records are concatenated with no separator, so the reader must cut them by length; the
    // total of -5'125 cents is -(5'025 + 100), both credits read as reversals.
    const QByteArray content = type4Credit("012", kRef1, 5025, "20250314") + type4Credit("012", kRef2, 100, "20250314")
                             + type4Total("992", 5125, 2, "20250316", "EUR", 240);
    const EsrFile file = readOk(content, EsrRecordType::Type4, EsrSeparation::Fixed);
    ASSERT_EQ(file.credits.size(), 2u);
    // In fixed files the number is the record's position, not a line.
    EXPECT_EQ(file.credits[1].line, 2);  // the record's number
    EXPECT_TRUE(file.credits[0].reversal);
    EXPECT_EQ(file.credits[0].amount, Money::fromCents(-5025));
    ASSERT_EQ(file.totals.size(), 1u);
    EXPECT_EQ(file.totals[0].amount, Money::fromCents(-5125));
    EXPECT_EQ(file.totals[0].currency, QStringLiteral("EUR"));
    EXPECT_EQ(file.totals[0].created, QDate(2025, 3, 16));
    EXPECT_EQ(file.totals[0].charges, Money::fromCents(240));
}

TEST(EsrFileReader, ATotalWithoutDateEndsBeforeIt)
{
    // A type-3 total is 87 characters; left(63) keeps the code, participant, reference, amount and
    // count and drops the date and charges, and the six spaces stand where the date would begin.
    const QByteArray type3 = type3Credit("002", kRef1, 100, "250314") + type3Total("999", 100, 1, "250315", 0).left(63);
    const EsrFile file3 = readOk(type3 + "      ", EsrRecordType::Type3, EsrSeparation::Fixed);
    ASSERT_EQ(file3.totals.size(), 1u);
    EXPECT_FALSE(file3.totals[0].created);
    EXPECT_TRUE(file3.totals[0].charges.isZero());

    // The type-4 total cut to 69 characters is followed by 22 blanks, the width of its date,
    // currency and charges (8 + 3 + 11), so neither a date nor a currency is read.
    const QByteArray type4 = type4Credit("011", kRef1, 100, "20250314") + "\n" + type4Total("999", 100, 1, "20250316", "CHF", 9).left(69)
                           + QByteArray(22, ' ') + "\n";
    const EsrFile file4 = readOk(type4, EsrRecordType::Type4, EsrSeparation::Lines);
    ASSERT_EQ(file4.totals.size(), 1u);
    EXPECT_FALSE(file4.totals[0].created);
    EXPECT_EQ(file4.totals[0].currency, QString());
}

TEST(EsrFileReader, FaultsRefuseTheWholeFileNamingTheLineOrRecord)
{
    const QByteArray credit = type3Credit("002", kRef1, 12000, "250314");
    const QByteArray total = type3Total("999", 12000, 1, "250315", 0);
    // Index 38 is the last of the 39 characters of code, participant and reference, the check
    // digit; it is bumped by one, with 9 wrapping to 0, so it never stays correct.
    QByteArray badCheckDigit = credit;
    badCheckDigit[38] = badCheckDigit[38] == '9' ? '0' : char(badCheckDigit[38] + 1);
    struct Case {
        const char* name;
        QByteArray content;
        EsrSeparation separation;
        int line;
        const char* reason;
    };
    // The amount field is the 10 characters from index 39 and the credit date the 6 from index 71
    // (39 + 10 + 22), which is where the replacements land.
    const Case cases[] = {
        {"short record", credit.left(80) + "\n" + total, EsrSeparation::Lines, 1, "der Record ist zu kurz (80 statt 100 Zeichen)."},
        {"non-digit amount", QByteArray(credit).replace(39, 10, "00001x0000") + "\n" + total, EsrSeparation::Lines, 1,
         "Betrag \"00001x0000\" ist keine Zahl."},
        {"check digit", badCheckDigit + "\n" + total, EsrSeparation::Lines, 1, "die Prüfziffer der Referenznummer"},
        {"invalid date", QByteArray(credit).replace(71, 6, "251332") + "\n" + total, EsrSeparation::Lines, 1,
         "Gutschriftsdatum \"251332\" ist kein gültiges Datum."},
        {"no total", credit + "\n" + credit + "\n", EsrSeparation::Lines, 2, "der Totalrecord fehlt."},
        {"credits after the last total", credit + "\n" + total + "\n" + credit + "\n", EsrSeparation::Lines, 3,
         "der Totalrecord fehlt."},
        {"empty file", QByteArray(), EsrSeparation::Lines, 1, "der Totalrecord fehlt."},
        {"count", credit + "\n" + credit + "\n" + type3Total("999", 24000, 1, "250315", 0), EsrSeparation::Lines, 3,
         "der Totalrecord nennt 1 Transaktionen, gelesen wurden 2."},
        {"amount", credit + "\n" + type3Total("999", 12001, 1, "250315", 0), EsrSeparation::Lines, 2,
         "der Totalrecord nennt den Betrag 120.01, die Gutschriften ergeben 120.00."},
        {"two participants", credit + "\n" + type3Credit("002", kRef2, 100, "250314", "010009999") + "\n"
                                 + type3Total("999", 12100, 2, "250315", 0),
         EsrSeparation::Lines, 2, "die Teilnehmernummer 010009999 weicht von 010001628 ab."},
        {"junk after the total", credit + total + "XYZ", EsrSeparation::Fixed, 3, "der Record ist zu kurz (3 statt 100 Zeichen)."},
        {"cut inside the total", credit + "\n" + total.left(50), EsrSeparation::Lines, 2,
         "der Record ist zu kurz (50 statt 63 Zeichen)."},
        {"cut inside a credit", credit + credit.left(40), EsrSeparation::Fixed, 2, "der Record ist zu kurz (40 statt 100 Zeichen)."},
        {"CR LF read as fixed records", credit + "\r\n" + credit + "\r\n" + type3Total("999", 24000, 2, "250315", 0),
         EsrSeparation::Fixed, 2, "Transaktionscode \"??0\" ist keine Zahl."},
    };
    // Every case must be refused; the reason is checked only as a prefix, so the reader may add
    // detail after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readEsrFile(c.content, EsrRecordType::Type3, c.separation);
        ASSERT_TRUE(std::holds_alternative<EsrFault>(read));
        const EsrFault& fault = std::get<EsrFault>(read);
        EXPECT_EQ(fault.line, c.line);
        EXPECT_TRUE(fault.reason.startsWith(QString::fromUtf8(c.reason))) << fault.reason.toStdString();
    }
    // Read as lines, the same CR LF file is sound.
    EXPECT_EQ(readOk(credit + "\r\n" + credit + "\r\n" + type3Total("999", 24000, 2, "250315", 0), EsrRecordType::Type3,
                     EsrSeparation::Lines)
                  .credits.size(),
              2u);
    // One byte over kMaxEsrFileBytes is refused on size alone, before any record is parsed.
    const auto tooLarge = readEsrFile(QByteArray(kMaxEsrFileBytes + 1, ' '), EsrRecordType::Type3, EsrSeparation::Fixed);
    ASSERT_TRUE(std::holds_alternative<EsrFault>(tooLarge));
    EXPECT_EQ(std::get<EsrFault>(tooLarge).reason, QStringLiteral("die Datei ist grösser als 64 MB."));
}

// Random bytes and mutations of good files of both types and layouts: every outcome is a file or a
// refusal with its line.
TEST(EsrFileReader, NeverCrashesOnRandomInput)
{
    // A fixed seed keeps every round repeatable, so a failing input can be reproduced.
    std::mt19937 random(44);
    const QByteArray goods[] = {
        type3Credit("002", kRef1, 12000, "250314") + "\r\n" + type3Total("999", 12000, 1, "250315", 150) + "\r\n",
        type4Credit("012", kRef1, 5025, "20250314") + type4Total("992", 5025, 1, "20250316", "EUR", 240),
    };
    // round % 5 picks the damage: 0 replaces the file with up to 299 random bytes, 1 truncates it,
    // and the other three rounds in five overwrite one to four bytes.
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = goods[round % 2];
        if (round % 5 == 0) {
            bytes.resize(static_cast<qsizetype>(random() % 300));
            for (char& b : bytes)
                b = static_cast<char>(random() % 256);
        } else if (round % 5 == 1) {
            // The good files are never empty, so the modulo has no zero divisor, and the new
            // length runs from 0 to one less than the whole.
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        } else {
            for (int k = 0; k < 1 + round % 4; ++k)
                bytes[static_cast<qsizetype>(random() % bytes.size())] = "9 \r\n\0\x1a" "0123456789x"[random() % 17];
        }
        // Type and separation follow other moduli than the chosen good file, so files are also
        // read as the wrong type or layout.
        const auto type = round % 3 ? EsrRecordType::Type3 : EsrRecordType::Type4;
        const auto separation = round % 4 < 2 ? EsrSeparation::Lines : EsrSeparation::Fixed;
        const auto read = readEsrFile(bytes, type, separation);
        // Only refusals are checked: each must name a line of at least 1 and give a reason; a file
        // that reads does not have to match anything.
        if (const auto* fault = std::get_if<EsrFault>(&read)) {
            EXPECT_GE(fault->line, 1) << fault->reason.toStdString();
            EXPECT_FALSE(fault->reason.isEmpty());
        }
    }
}

}  // namespace
