// The CSV export: each file byte for byte in the layout the importers read, one snapshot for all,
// each file replaced whole or kept; and the round trip of a bookkeeping through the export and the
// imports into a fresh one.

#include "CsvImportBook.h"

#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVExport.h"
#include "platform/db/Statement.h"
#include "posting/VatAmounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using exchange::CsvExportFile;
using testsupport::m;

// An unreadable or missing file gives an empty array, so callers cannot tell it from an empty file
// by the bytes alone.
QByteArray readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Each test gets its own temporary folder, removed with the fixture, so exports never see files
// from another test.
class CsvExportTest : public testsupport::WithCsvImports<testsupport::PostingBookkeeping>, public testing::Test {
protected:
    exchange::TCSVExport& exporter() { return imports().CSVExport(); }
    QString folder() const { return dir_.path(); }
    // The file is looked up under the name the export itself uses for that enum value.
    QByteArray exported(CsvExportFile file) { return readFile(QDir(folder()).filePath(exchange::fileNameOf(file))); }
    // Ticks exactly the given files and exports them; returns the messages.
    QStringList exportFiles(std::initializer_list<CsvExportFile> files)
    {
        // All boxes are reset first so ticks from an earlier call in the same test do not carry
        // over; the enum value is the box index.
        exporter().cxCheckBox = {};
        for (CsvExportFile file : files)
            exporter().cxCheckBox[static_cast<std::size_t>(file)] = true;
        // Clearing first makes the returned list hold only this export's messages.
        prompts().clearMessages();
        exporter().exportInto(folder());
        return prompts().messages();
    }
    // A journal row as the writers leave it, with the columns the export reads.
    void journalRow(int nr, const char* dates, const QString& text, int soll, int haben, const char* betrag,
                    const char* basis, const char* beleg, const char* opBeleg = "", const char* code = "e",
                    const char* mwstTyp = "", const char* typ = " ")
    {
        // dates holds "BelegDatum|BuchungsDatum" in dd.MM.yyyy; both parts must be present, since
        // d[1] is read unchecked.
        const QStringList d = QString::fromLatin1(dates).split(QLatin1Char('|'));
        // The row is inserted directly, bypassing posting, so the columns hold exactly the values
        // given; the defaults are code "e" and type " ".
        platform::db::Statement insert(connection(), QStringLiteral(
            "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, Betrag, "
            "BasisBetrag, Beleg_Nr, OPBeleg_Nr, MwSt_Code, MwSt_Typ, BuchungsTyp) values (:Nr, :BD, :BuD, :T, :S, :H, "
            ":Betrag, :Basis, :Beleg, :OPBeleg, :Code, :MwStTyp, :Typ)"));
        insert.setInt(QStringLiteral("Nr"), nr)
            .setDate(QStringLiteral("BD"), QDate::fromString(d[0], QStringLiteral("dd.MM.yyyy")))
            .setDate(QStringLiteral("BuD"), QDate::fromString(d[1], QStringLiteral("dd.MM.yyyy")))
            .setString(QStringLiteral("T"), text)
            .setInt(QStringLiteral("S"), soll)
            .setInt(QStringLiteral("H"), haben)
            .setMoney(QStringLiteral("Betrag"), m(betrag))
            .setMoney(QStringLiteral("Basis"), m(basis))
            .setString(QStringLiteral("Beleg"), QString::fromLatin1(beleg))
            .setString(QStringLiteral("OPBeleg"), QString::fromLatin1(opBeleg))
            .setString(QStringLiteral("Code"), QString::fromLatin1(code))
            .setString(QStringLiteral("MwStTyp"), QString::fromLatin1(mwstTyp))
            .setString(QStringLiteral("Typ"), QString::fromLatin1(typ))
            .execute();
    }
    // Positions belong to the journal row named by bookingNr and give the counter account, text
    // and amounts of a split booking.
    void position(int id, int bookingNr, int gegenKonto, const QString& text, const char* betrag, const char* basis)
    {
        platform::db::Statement insert(connection(), QStringLiteral(
            "insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, Text, Betrag, BasisBetrag) "
            "values (:ID, :B, :G, :T, :Betrag, :Basis)"));
        insert.setInt(QStringLiteral("ID"), id)
            .setInt(QStringLiteral("B"), bookingNr)
            .setInt(QStringLiteral("G"), gegenKonto)
            .setString(QStringLiteral("T"), text)
            .setMoney(QStringLiteral("Betrag"), m(betrag))
            .setMoney(QStringLiteral("Basis"), m(basis))
            .execute();
    }

private:
    QTemporaryDir dir_;
};

TEST_F(CsvExportTest, WritesTheJournalAsTheBookingImportReadsIt)
{
    // The text holds a semicolon and an umlaut: the export quotes the field and writes the umlaut
    // as the Latin-1 byte. With Betrag 0, BETRAG carries the base amount 1250.50, written as
    // 1250.5, and code "e" is written as 0.
    journalRow(1, "05.03.2025|06.03.2025", QStringLiteral("Miete; März"), 1000, 1020, "0", "1250.50", "M-1");
    journalRow(2, "05.03.2025|05.03.2025", QStringLiteral("Verkauf"), 1020, 3200, "0", "107.70", "V-1", "", "V77");
    // Input tax with a non-deductible share: the main row carries the code, its share row is left out.
    journalRow(3, "05.03.2025|05.03.2025", QStringLiteral("Material"), 4000, 1020, "0", "107.70", "E-1", "", "NA77", "TAB");
    // This KursDiffBuchung row of type TAB has no line in the expected output.
    journalRow(4, "05.03.2025|05.03.2025", QStringLiteral("Material"), 6510, 1170, "0", "1.54", "", "", "e", "TAB",
               "KursDiffBuchung");
    // With an open-item voucher set, BELEG carries R-7 and the row's own voucher Z-1 moves to
    // BUCHUNGSBELEG.
    journalRow(5, "20.03.2025|20.03.2025", QStringLiteral("Zahlung"), 1020, 100001, "0", "500", "Z-1", "R-7");
    journalRow(6, "21.03.2025|21.03.2025", QStringLiteral("Zahlung Lieferant"), 200001, 1020, "0", "80", "Z-2", "E-5");
    // Betrag 100 is the foreign amount: BETRAG is 100, with BASISBETRAG 108 and KURS filled.
    journalRow(7, "22.03.2025|22.03.2025", QStringLiteral("Euro-Einlage"), 1025, 1020, "100", "108", "F-1");
    // A merged split booking: one line per position, with the row's voucher and dates.
    journalRow(8, "23.03.2025|24.03.2025", QStringLiteral("Sammelbeleg"), 0, 1020, "0", "42.50", "S-1");
    // The row's Soll account is 0, so each position gives its own line with its counter account as
    // Soll, its base amount, and the row's dates and voucher in both BELEG and BUCHUNGSBELEG.
    position(1, 8, 4000, QStringLiteral("Werkzeug"), "0", "30");
    position(2, 8, 6510, QStringLiteral("Porto"), "0", "12.50");
    // A text that starts with "=" is written with a leading apostrophe, as '=SUMME(A1).
    journalRow(9, "25.03.2025|25.03.2025", QStringLiteral("=SUMME(A1)"), 1000, 1020, "0", "0.05", "X-1");
    // A net-based code is entered by the net amount.
    journalRow(10, "26.03.2025|26.03.2025", QStringLiteral("Verkauf netto"), 1020, 3200, "0", "107.70", "V-2", "", "V77N");
    execute(QStringLiteral("update Buchung set Netto = 100, MwSt = 7.7 where Buchung_Nr = 10"));
    // A code naming both tax accounts keeps the net as the amount: the gross is net + VAT.
    journalRow(11, "27.03.2025|27.03.2025", QStringLiteral("Bezug"), 4000, 1020, "0", "100", "B-1", "", "B77");
    execute(QStringLiteral("update Buchung set Netto = 100, MwSt = 7.7 where Buchung_Nr = 11"));
    // The foreign amount keeps the rate it was converted at; a revaluation moves the base amount alone.
    execute(QStringLiteral("update Buchung set Kurs = 0.9259259259259258 where Buchung_Nr = 7"));
    // A row with no foreign amount but a base amount on the foreign-currency account 1025: BETRAG
    // 0, BASISBETRAG 170, KURS empty.
    journalRow(12, "31.03.2025|31.03.2025", QStringLiteral("Bewertung"), 6940, 1025, "0", "170", "RV-1");

    // ASSERT stops the test before the byte comparison if the export reported anything but
    // success.
    ASSERT_EQ(exportFiles({CsvExportFile::Buchungen}), QStringList{exchange::kCsvExportiertText});
    EXPECT_EQ(exported(CsvExportFile::Buchungen),
              QByteArray("BELEGDATUM;BUCHUNGSDATUM;TEXT;SOLLKONTO;HABENKONTO;BETRAG;BELEG;MWSTCODE;BUCHUNGSBELEG;BASISBETRAG;KURS\r\n"
                         "05.03.2025;06.03.2025;\"Miete; M\xe4rz\";1000;1020;1250.5;M-1;0;;;\r\n"
                         "05.03.2025;05.03.2025;Verkauf;1020;3200;107.7;V-1;V77;;;\r\n"
                         "05.03.2025;05.03.2025;Material;4000;1020;107.7;E-1;NA77;;;\r\n"
                         "20.03.2025;20.03.2025;Zahlung;1020;100001;500;R-7;0;Z-1;;\r\n"
                         "21.03.2025;21.03.2025;Zahlung Lieferant;200001;1020;80;E-5;0;Z-2;;\r\n"
                         "22.03.2025;22.03.2025;Euro-Einlage;1025;1020;100;F-1;0;;108;0.9259259259259258\r\n"
                         "23.03.2025;24.03.2025;Werkzeug;4000;1020;30;S-1;0;S-1;;\r\n"
                         "23.03.2025;24.03.2025;Porto;6510;1020;12.5;S-1;0;S-1;;\r\n"
                         "25.03.2025;25.03.2025;'=SUMME(A1);1000;1020;0.05;X-1;0;;;\r\n"
                         "26.03.2025;26.03.2025;Verkauf netto;1020;3200;100;V-2;V77N;;;\r\n"
                         "27.03.2025;27.03.2025;Bezug;4000;1020;107.7;B-1;B77;;;\r\n"
                         "31.03.2025;31.03.2025;Bewertung;6940;1025;0;RV-1;0;;170;\r\n"));
    // Only after a successful export is the folder handed to the desktop to be shown.
    EXPECT_EQ(desktop().documents, QStringList{folder()}) << "the folder is shown";
}

// The amount a line carries is the one the booking was entered by, in base and in foreign currency.
TEST(CsvExportAmounts, EachCodeTypeGivesTheAmountItWasEnteredBy)
{
    using exchange::ExportedVatCode;
    using exchange::StoredAmounts;
    // The same 7.7 % rate backs all four code kinds below.
    const platform::Money rate = posting::VatRate(7.7);
    // The first flag marks a net-based code and the second a code naming both tax accounts, as the
    // failure texts below spell out.
    const ExportedVatCode net{true, false, rate};
    const ExportedVatCode gross{false, false, rate};
    const ExportedVatCode grossBoth{false, true, rate};
    const ExportedVatCode netBoth{true, true, rate};
    // The three stored values are amount, net and VAT; without a code the stored amount is
    // returned unchanged.
    EXPECT_EQ(exchange::enteredAmount({m("250.00"), {}, {}}, nullptr), m("250.00")) << "no code";
    EXPECT_EQ(exchange::enteredAmount({m("107.70"), m("100.00"), m("7.70")}, &gross), m("107.70")) << "gross";
    EXPECT_EQ(exchange::enteredAmount({m("100.00"), m("100.00"), m("7.70")}, &grossBoth), m("107.70"))
        << "a gross code naming both tax accounts keeps the net";
    EXPECT_EQ(exchange::enteredAmount({m("107.70"), m("100.00"), m("7.70")}, &net), m("100.00")) << "net";
    // With net and VAT empty, the gross code falls back to the stored amount.
    EXPECT_EQ(exchange::enteredAmount({m("107.70"), {}, {}}, &gross), m("107.70")) << "a row without its parts";
    // Converted at four decimals (112.056 net gives 8.6283 VAT): the cents, never a sub-cent amount
    // the import would refuse; the foreign amount at the line's rate gives the parts again.
    EXPECT_EQ(exchange::enteredAmount({m("120.68"), m("112.06"), m("8.62")}, &net), m("112.06"));
    EXPECT_EQ(exchange::enteredAmount({m("-120.68"), m("-112.06"), m("-8.62")}, &net), m("-112.06"));
    // The gross code naming both accounts returns net + VAT = 104.04 + 8.02 = 112.06, whatever the
    // stored amount is.
    EXPECT_EQ(exchange::enteredAmount({m("104.04"), m("104.04"), m("8.02")}, &grossBoth), m("112.06"));
    // When the parts disagree with the stored amount, the parts win: 100.00 + 9.99 = 109.99.
    EXPECT_EQ(exchange::enteredAmount({m("107.70"), m("100.00"), m("9.99")}, &gross), m("109.99"))
        << "parts no amount gives: net + VAT";

    // 100.05 + 7.70 (7.7 % of 100.05 is 7.70385): the one net whose gross is 107.75.
    EXPECT_EQ(exchange::enteredForeignAmount(m("107.75"), &net), m("100.05"));
    // At 0.01 the VAT rounds to zero, so net and gross are the same.
    EXPECT_EQ(exchange::enteredForeignAmount(m("0.01"), &net), m("0.01"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("-107.75"), &net), m("-100.05"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("107.75"), &gross), m("107.75"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("100.05"), &netBoth), m("100.05")) << "keeps the net";
    // 100.05 gross is 92.8969 net; 100.06 would give 92.91.
    EXPECT_EQ(exchange::enteredForeignAmount(m("92.90"), &grossBoth), m("100.05"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("-92.90"), &grossBoth), m("-100.05"));
    // 100.07 and 100.08 share the net 92.92; at 1.12 they were booked as 112.08 and 112.09.
    const double kurs = 1.0 / 1.12;
    EXPECT_EQ(exchange::enteredForeignAmount(m("92.92"), &grossBoth, {{kurs, m("112.09")}}), m("100.08"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("92.92"), &grossBoth, {{kurs, m("112.08")}}), m("100.07"));
    EXPECT_EQ(exchange::enteredForeignAmount(m("-92.92"), &grossBoth, {{kurs, m("-112.09")}}), m("-100.08"));
    // Without a code the foreign amount is returned as given.
    EXPECT_EQ(exchange::enteredForeignAmount(m("107.75"), nullptr), m("107.75"));
}

TEST_F(CsvExportTest, WritesPartnersAccountsAndOpenItems)
{
    // Only debtor 100001 gets an address and terms; 100002 keeps empty fields, which are written
    // as empty text and zeros.
    execute(QStringLiteral("update Debitoren set Strasse = 'Hauptgasse 3', PLZ = '3011', Ort = 'Bern', MahnenNach = 30, "
                           "SkontoTage = 10, SkontoSatz = 2.5 where Debitor_Nr = 100001"));
    invoice(100001, QStringLiteral("R-7"), "200.00");
    // Clearing SkontoDatum leaves that column empty, and account 2200 appears as USTKONTOID.
    execute(QStringLiteral("update Debitoren_OP set SkontoDatum = null, MwSt_Konto_Nr = 2200 where Beleg = 'R-7'"));
    ASSERT_EQ(exportFiles({CsvExportFile::Debitoren, CsvExportFile::Sachkonten, CsvExportFile::OPDebitoren,
                           CsvExportFile::OPKreditoren}),
              QStringList{exchange::kCsvExportiertText});
    EXPECT_EQ(exported(CsvExportFile::Debitoren), QByteArray("DEBITORID;NAME;STRASSE;PLZ;ORT;MAHNENNACH;SKONTOTAGE;SKONTOSATZ;WAEHRUNG\r\n"
                                                             "100001;Muster AG;Hauptgasse 3;3011;Bern;30;10;2.5;CHF\r\n"
                                                             "100002;Euro GmbH;;;;0;0;0;EUR\r\n"));
    const QByteArray konten = exported(CsvExportFile::Sachkonten);
    // The chart is only probed for a header and two sample rows.
    EXPECT_TRUE(konten.startsWith("KONTOID;NAME;KATEGORIE;KLASSE\r\n")) << konten.toStdString();
    EXPECT_TRUE(konten.contains("\r\n1020;Bank;124;1\r\n"));
    // The debtor's personal account is exported with category 0 and class 6.
    EXPECT_TRUE(konten.contains("\r\n100001;Muster AG;0;6\r\n")) << "every row of the chart, personal accounts too";
    // Text and reminder date are read back from the stored item, since the invoice helper sets
    // them itself.
    EXPECT_EQ(exported(CsvExportFile::OPDebitoren),
              "DEBITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG\r\n100001;10.03.2025;R-7;"
                  + item(100001, QStringLiteral("R-7"))->Text1.toLatin1() + ";;"
                  + item(100001, QStringLiteral("R-7"))->MahnDatum.value_or(QDate()).toString(QStringLiteral("dd.MM.yyyy")).toLatin1()
                  + ";2200;200\r\n");
    EXPECT_EQ(exported(CsvExportFile::OPKreditoren),
              QByteArray("KREDITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG\r\n"))
        << "an empty table gives its header";
    // Files that were not ticked are not written at all.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("Buchungen.csv")))) << "only the ticked files";
}

TEST_F(CsvExportTest, AFileThatCannotBeWrittenKeepsItsOldOneAndStops)
{
    // Nothing ticked still reports success.
    EXPECT_EQ(exportFiles({}), QStringList{exchange::kCsvExportiertText});

    // "Debitoren.csv" cannot be replaced: the journal before it is written, the creditors after it are not.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Debitoren.csv")));
    // A prior creditor file with the content "alt" shows whether a later file is replaced.
    QFile old(QDir(folder()).filePath(QStringLiteral("Kreditoren.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
    old.close();
    // Cleared so the check below shows the folder is not opened after a failure.
    desktop().documents.clear();
    const QStringList said = exportFiles({CsvExportFile::Buchungen, CsvExportFile::Debitoren, CsvExportFile::Kreditoren});
    // The error is the only message, with no success text next to it.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: ")
                                       .arg(QDir(folder()).filePath(QStringLiteral("Debitoren.csv")))))
        << said[0].toStdString();
    // The journal, written before the failing file, stays in place; the creditor file after it
    // keeps its old content.
    EXPECT_TRUE(exported(CsvExportFile::Buchungen).startsWith("BELEGDATUM;"));
    EXPECT_EQ(exported(CsvExportFile::Kreditoren), QByteArray("alt"));
    EXPECT_TRUE(desktop().documents.isEmpty());

    // A missing folder is not created.
    prompts().clearMessages();
    // The target folder does not exist; the export reports a file error and does not create the
    // folder.
    exporter().exportInto(QDir(folder()).filePath(QStringLiteral("fehlt")));
    ASSERT_EQ(prompts().messages().size(), 1);
    EXPECT_TRUE(prompts().messages()[0].startsWith(QStringLiteral("Die Datei „"))) << prompts().messages()[0].toStdString();
    EXPECT_FALSE(QDir(QDir(folder()).filePath(QStringLiteral("fehlt"))).exists());
}

}  // namespace

namespace {

// The columns are the ones the window proposes for the export's names.
TEST(CsvRoundTripTest, TheExportedChartIntegratesIntoAnImportChart)
{
    // Two separate bookkeepings: a exports its chart and b imports it.
    testsupport::CsvImportBook a;
    testsupport::CsvImportBook b;
    QTemporaryDir dir;
    exchange::TCSVExport& exporter = a.imports().CSVExport();
    // Only the fourth box is ticked, which writes Sachkonten.csv.
    exporter.cxCheckBox = {false, false, false, true};
    exporter.exportInto(dir.path());
    // B: a chart-10 bookkeeping whose chart is still empty.
    b.session().State().Kontenplan_ID = books::chartTypeFromDatabase(10);
    // Columns 1 to 4 of b's chart are emptied so that every account has to come from the file.
    b.execute(QStringLiteral("delete from Konto where Spalten_Nr between 1 and 4"));
    const QStringList said = b.importWith(b.imports().CSVKontoImportA(),
                                          QDir(dir.path()).filePath(QStringLiteral("Sachkonten.csv")));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Konten wurden erfolgreich importiert\n"))) << said[0].toStdString();
    // Personal accounts and accounts already in the chart frame are skipped with a note each, not
    // refused.
    EXPECT_TRUE(said[0].contains(QStringLiteral("Konto 100001 ist ein Personenkonto und wird übersprungen.")));
    EXPECT_TRUE(said[0].contains(QStringLiteral("Konto Nr: 9000 existiert bereits in Kontenrahmen!")));
    // Lists the accounts in columns 1 to 4, without account 0, ordered by number, as text for
    // comparing both books.
    const auto chart = [](testsupport::CsvImportBook& book) {
        platform::db::Statement select(book.connection(), QStringLiteral(
            "select Konto_Nr, Name, Kategorie, Spalten_Nr from Konto where Spalten_Nr between 1 and 4 and Konto_Nr <> 0 "
            "order by Konto_Nr"));
        QStringList rows;
        for (select.execute(); select.next();)
            rows << QStringLiteral("%1|%2|%3|%4").arg(select.getString(0), select.getString(1), select.getString(2),
                                                       select.getString(3));
        return rows.join(QLatin1Char('\n')).toStdString();
    };
    // After the import, b holds the same chart rows as a.
    EXPECT_EQ(chart(b), chart(a));
    // No imported account in b sits under a structure named other than "Importierte Konten".
    EXPECT_EQ(b.rows("Konto where Spalten_Nr between 1 and 4 and StructAB_Name <> 'Importierte Konten'"), 0);
}

}  // namespace
