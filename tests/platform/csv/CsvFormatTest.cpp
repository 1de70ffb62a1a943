// The CSV format: records as the reader splits them (header shapes, empty and missing values,
// quoting, line ends, encodings), refusals with their place, the writer read back, the conversions.

#include "platform/csv/CsvError.h"
#include "platform/csv/CsvReader.h"
#include "platform/csv/CsvValues.h"
#include "platform/csv/CsvWriter.h"
#include "platform/csv/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform::csv;
using platform::Money;

// Reads every record and keeps only the fields. next fills the record and returns false once the
// input is used up; a CsvError propagates to the caller.
std::vector<QStringList> records(QByteArrayView bytes)
{
    CsvReader reader(bytes);
    std::vector<QStringList> all;
    for (CsvRecord record; reader.next(record);)
        all.push_back(record.fields);
    return all;
}

struct SplitCase {
    const char* name;
    QByteArray bytes;
    std::vector<QStringList> expected;
};

TEST(CsvReader, SplitsRecordsAsWritten)
{
    // A quote opens a quoted value only at the start of a field. A doubled quote inside stands for
    // one quote, and text after the closing quote is appended to the value.
    const std::vector<SplitCase> cases{
        {"header with a final separator has an empty last name", "Beleg;Text;\r\nR-1;Miete\r\n",
         {{"Beleg", "Text", ""}, {"R-1", "Miete"}}},
        {"header that begins with its line end has one empty name", "\r\nR-1\r\n", {{""}, {"R-1"}}},
        {"header without line end ends at the end of the file", "Beleg;Text", {{"Beleg", "Text"}}},
        {"empty values between, before and after separators", ";a;;b;\n", {{"", "a", "", "b", ""}}},
        {"LF, CR and CR LF each end a line", "a\nb\rc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"a blank line is a record of one empty value", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"quoted separators, line breaks and doubled quotes", "\"Miete; März\";\"zwei\r\nZeilen\";\"sagt \"\"ja\"\"\"\r\n",
         {{"Miete; März", "zwei\r\nZeilen", "sagt \"ja\""}}},
        {"a quote inside an unquoted value is taken as it stands", "5\" Rohr;x\r\n", {{"5\" Rohr", "x"}}},
        {"text after a closing quote belongs to the value", "\"ab\"cd;e\r\n", {{"abcd", "e"}}},
        {"an empty quoted value", "\"\";x\r\n", {{"", "x"}}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(records(c.bytes), c.expected) << c.name;
}

TEST(CsvReader, CountsLinesFieldsAndValues)
{
    // Record 2 is the quoted a-CR-LF-b followed by two empty fields, and record 3 is ;;x;; with
    // five fields. Both are read keeping at most two fields.
    CsvReader reader("H1;H2\r\n\"a\r\nb\";;\r\n;;x;;\r\n");
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    ASSERT_TRUE(reader.next(record, 2));
    EXPECT_EQ(record.line, 2);
    EXPECT_EQ(record.fieldCount, 3);
    // valueCount counts fields up to the last non-empty one: 1 here, since only the first holds
    // text, and 3 below, where x is the third of five.
    EXPECT_EQ(record.valueCount, 1);
    ASSERT_TRUE(reader.next(record, 2));
    EXPECT_EQ(record.line, 4) << "the quoted line break counts as a line of the file";
    EXPECT_EQ(record.fields, (QStringList{"", ""})) << "at most the limit is kept";
    EXPECT_EQ(record.fieldCount, 5);
    EXPECT_EQ(record.valueCount, 3);
    EXPECT_FALSE(reader.next(record));
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    CsvEncoding encoding;
    QString text;
};

TEST(CsvReader, ReadsWindows1252AndUtf8)
{
    // A UTF-8 byte-order mark, or bytes that decode fully as UTF-8, give Utf8. Anything else,
    // plain ASCII included, is read as Windows-1252.
    const std::vector<EncodingCase> cases{
        {"plain ASCII", "Kasse", CsvEncoding::Windows1252, "Kasse"},
        {"Windows-1252 with umlaut and euro", "Z\xfcrich \x80", CsvEncoding::Windows1252, "Zürich €"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFZ\xC3\xBCrich", CsvEncoding::Utf8, "Zürich"},
        {"valid UTF-8 with a multi-byte sequence", "Gen\xC3\xA8ve \xE2\x82\xAC", CsvEncoding::Utf8, "Genève €"},
        {"bytes that are no UTF-8 read as Windows-1252", "Z\xfcrich \xC3", CsvEncoding::Windows1252, "Zürich Ã"},
    };
    for (const EncodingCase& c : cases) {
        CsvReader reader(c.bytes);
        CsvRecord record;
        ASSERT_TRUE(reader.next(record)) << c.name;
        EXPECT_EQ(reader.encoding(), c.encoding) << c.name;
        EXPECT_EQ(record.fields.value(0), c.text) << c.name;
    }
}

struct RefusalCase {
    const char* name;
    QByteArray bytes;
    CsvFault fault;
    int line;
    int column;
};

TEST(CsvReader, RefusesWithThePlaceOfTheFault)
{
    // Empty input reports line and column 0. Other faults name a 1-based file line, counting lines
    // inside quoted values, and a field number. The explicit lengths keep the NUL bytes at which a
    // plain literal would end.
    const std::vector<RefusalCase> cases{
        {"no bytes", "", CsvFault::Empty, 0, 0},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF", CsvFault::Empty, 0, 0},
        {"UTF-16 LE mark", "\xFF\xFE" "a\0;\0", CsvFault::BadEncoding, 1, 1},
        {"UTF-16 BE mark", "\xFE\xFF\0a", CsvFault::BadEncoding, 1, 1},
        {"UTF-32 BE mark", QByteArray("\0\0\xFE\xFF", 4), CsvFault::BadEncoding, 1, 1},
        {"a NUL in line 2, field 3", QByteArray("a;b;c\r\nd;e;f\0g\r\n", 16), CsvFault::BadEncoding, 2, 3},
        {"an undefined Windows-1252 byte", "a;b\r\nc;d\x81\r\n", CsvFault::BadEncoding, 2, 2},
        {"broken UTF-8 after a byte-order mark", "\xEF\xBB\xBF" "a;b\r\nx;\xC3(\r\n", CsvFault::BadEncoding, 2, 2},
        {"a bad byte inside a quoted line break", "a\r\n\"x\r\ny\x81\"\r\n", CsvFault::BadEncoding, 3, 1},
        {"an unclosed quote", "a;b\r\nc;\"d;e\r\nf\r\n", CsvFault::UnclosedQuote, 2, 2},
        {"a file cut inside a quoted field", "a;b\r\nc;\"d", CsvFault::UnclosedQuote, 2, 2},
        {"a file cut after an opening quote", "a;b\r\n\"", CsvFault::UnclosedQuote, 2, 1},
    };
    for (const RefusalCase& c : cases) {
        try {
            std::vector<QStringList> all = records(c.bytes);
            ADD_FAILURE() << c.name << ": read " << all.size() << " records";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.name;
            EXPECT_EQ(error.line(), c.line) << c.name;
            EXPECT_EQ(error.column(), c.column) << c.name;
        }
    }
}

TEST(CsvReader, RefusesALargeFileUnreadAndAMissingOne)
{
    QTemporaryDir dir;
    QFile sparse(dir.filePath("gross.csv"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // resize extends the file to 1 GB without the test writing its contents, so the refusal must
    // come from the size check before reading. This only holds while kMaxFileSize is below 1 GB.
    ASSERT_TRUE(sparse.resize(1024LL * 1024 * 1024));
    sparse.close();
    try {
        CsvReader::fromFile(sparse.fileName());
        ADD_FAILURE() << "a 1 GB file was read";
    } catch (const CsvError& error) {
        EXPECT_EQ(error.fault(), CsvFault::TooLarge);
        EXPECT_EQ(error.limit(), CsvReader::kMaxFileSize);
    }
    try {
        CsvReader::fromFile(dir.filePath("fehlt.csv"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const CsvError& error) {
        EXPECT_EQ(error.fault(), CsvFault::CannotOpen);
        EXPECT_FALSE(error.detail().isEmpty());
    }
}

TEST(CsvWriter, KeepsOrdinaryFilesPlainAndQuotesOnlyWhatNeedsIt)
{
    // Fields are joined with ; and records end with CR LF. Only a value holding ; or a quote is
    // quoted, and the output stays Windows-1252 while every character fits it.
    CsvWriter writer;
    writer.value("Beleg").value("Text").value("Betrag").endRecord();
    writer.value("R-1").text("Miete März").value("-1250.00").endRecord();
    writer.value("R-2").text("Miete; \"Büro\"").value("").endRecord();
    EXPECT_EQ(writer.encoding(), CsvEncoding::Windows1252);
    EXPECT_EQ(writer.bytes(), QByteArray("Beleg;Text;Betrag\r\nR-1;Miete M\xe4rz;-1250.00\r\nR-2;\"Miete; \"\"B\xfcro\"\"\";\r\n"));
}

TEST(CsvWriter, AwkwardTextsComeBackAsWritten)
{
    const QStringList texts{
        "=SUMME(A1:A9)", "+41 44 000 00 00", "-5% Rabatt", "@Zürich", "\tEingerückt", "\rWagenrücklauf",
        "'=schon markiert", "''+zweimal", "'Apostroph", "zwei\r\nZeilen", "\"Zitat\"", ";", "", "€ 5", "Łódź",
    };
    CsvWriter writer;
    for (const QString& text : texts)
        writer.text(text).endRecord();
    // One character outside Windows-1252 switches the whole output to UTF-8 with a byte-order
    // mark, which the reader then recognises.
    EXPECT_EQ(writer.encoding(), CsvEncoding::Utf8) << "Łódź needs UTF-8";
    EXPECT_TRUE(writer.bytes().startsWith("\xEF\xBB\xBF"));
    CsvReader reader(writer.bytes());
    EXPECT_EQ(reader.encoding(), CsvEncoding::Utf8);
    for (const QString& text : texts) {
        CsvRecord record;
        ASSERT_TRUE(reader.next(record));
        // Texts come back equal only after unguardedText undoes what text added. guardedText("=1")
        // gives '=1, while an apostrophe before ordinary text is left as it is.
        EXPECT_EQ(unguardedText(record.fields.value(0)), text);
    }
    EXPECT_EQ(guardedText("=1"), "'=1");
    EXPECT_EQ(unguardedText("'Apostroph"), "'Apostroph");
}

TEST(CsvWriter, Windows1252RoundTripsEveryDefinedByte)
{
    QByteArray all;
    // Byte 0 and the five skipped bytes are left out. Every other byte must decode with no
    // undefined position and encode back to itself, while Łódź can't be encoded at all.
    for (int b = 1; b < 256; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all.append(static_cast<char>(b));
    }
    const Decoded1252 decoded = decodeWindows1252(all);
    EXPECT_EQ(decoded.firstUndefined, -1);
    EXPECT_EQ(encodeWindows1252(decoded.text), all);
    EXPECT_FALSE(encodeWindows1252(QStringLiteral("Łódź")));
}

TEST(CsvValues, ConvertWithoutTheMachinesLocale)
{
    // toInteger trims outer spaces and takes only signed decimal digits within int range:
    // 2147483647 passes, while 2147483648, grouping, decimals and hex are refused.
    EXPECT_EQ(toInteger(" 1020 "), 1020);
    EXPECT_EQ(toInteger("-7"), -7);
    EXPECT_EQ(toInteger("2147483647"), 2147483647);
    for (const char* bad : {"", "10a", "1.5", "2147483648", "1 020", "0x10"})
        EXPECT_FALSE(toInteger(bad)) << bad;

    EXPECT_EQ(toAmount("1'234.50"), Money::parse("1234.50"));
    EXPECT_EQ(toAmount("1234,5"), Money::parse("1234.50"));
    EXPECT_EQ(toAmount("-0.05"), Money::fromCents(-5));
    for (const char* bad : {"abc", "12.3.4x", "1e5"})
        EXPECT_FALSE(toAmount(bad)) << bad;
    // Past the cents, which rounding would hide (100.00001 parses as 100.0000).
    for (const char* subCent : {"100.005", "12,3456", "100.00001", "-0.001"})
        EXPECT_TRUE(hasSubCentDigits(subCent)) << subCent;
    // Trailing zeros past the cents don't count, so 100.5000 has no sub-cent digits.
    for (const char* cents : {"100", "100.5", "100.50", "100.5000", " 1'234.05 ", "-0.05"})
        EXPECT_FALSE(hasSubCentDigits(cents)) << cents;

    const QDate march5(2025, 3, 5);
    // toDate takes day.month.year with one or two digits, or an ISO date, each optionally followed
    // by a time. A two-digit year, a bad time or an impossible day makes it fail.
    for (const char* good : {"5.3.2025", "05.03.2025", "2025-03-05", "05.03.2025 14:30", "2025-03-05T14:30:00",
                             " 5.3.2025 00:00:00 "})
        EXPECT_EQ(toDate(good), march5) << good;
    for (const char* bad : {"31.02.2025", "5/3/2025", "2025-3-5", "05.03.25", "05.03.2025 25:00", "heute", "20250305"})
        EXPECT_FALSE(toDate(bad)) << bad;
}

// Random bytes and mutations of a good file: every outcome is records or a refusal with a place.
TEST(CsvReader, NeverCrashesOnRandomInput)
{
    // A fixed seed makes all 3000 rounds repeat identically, so a failing input can be reproduced.
    std::mt19937 random(34);
    const QByteArray good = "Belegdatum;Text;Betrag\r\n05.03.2025;\"Miete; M\xe4rz\";1250.00\r\n";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Every third round replaces the file with up to 199 random bytes. The other rounds change
        // one to five bytes of the good file to quotes, separators, line ends, NUL or bytes that
        // the refusal cases above treat as faults.
        if (round % 3 == 0) {
            bytes.resize(static_cast<qsizetype>(random() % 200));
            for (char& b : bytes)
                b = static_cast<char>(random() % 256);
        } else {
            for (int k = 0; k < 1 + round % 5; ++k)
                bytes[static_cast<qsizetype>(random() % bytes.size())] = "\";\"\r\n\0\x81\xC3"[random() % 7];
        }
        try {
            CsvReader reader(bytes);
            // No record may keep more than the limit of 11 fields, whatever its fieldCount says.
            for (CsvRecord record; reader.next(record, 11);)
                EXPECT_LE(record.fields.size(), 11);
        } catch (const CsvError& error) {
            // Only the empty-input refusal may report line and column 0.
            if (error.fault() != CsvFault::Empty) {
                EXPECT_GE(error.line(), 1);
                EXPECT_GE(error.column(), 1);
            }
        }
    }
}

}  // namespace
