// The imports of accounts, debtors and creditors and open items:
// each file checked whole, written in one transaction, its skipped lines listed, and the books
// sound afterwards; every refusal leaves the tables as they were.

#include "CsvMasterDataFixture.h"

#include "support/BookInvariants.h"

#include "exchange/AccountImportLines.h"
#include "exchange/CostImportLines.h"
#include "exchange/CsvImportForms.h"
#include "exchange/CsvImportTexts.h"
#include "exchange/CsvImports.h"
#include "exchange/OpenItemImportLines.h"
#include "exchange/PartnerImportLines.h"
#include "books/datamodule/StatusIcons.h"
#include "partners/PartnerEntryCurrencies.h"
#include "partners/PartnerSide.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using testsupport::m;

// Binds the fixture to CsvImportBook, which supplies the file, importWith, rows, execute and post
// helpers the tests below use.
class CsvMasterDataImportTest : public testsupport::CsvMasterDataFixtureOn<testsupport::CsvImportBook> {};

// --- Accounts --------------------------------------------------------------------------------

const QByteArray kKontenHeader = "Konto_Nr;Kontoname;Kontokategorie;Kontoklasse\r\n";

// Imports the same account file under chart 10 and chart 14. It checks the notes for skipped
// lines, the classes and groups each new account gets per chart, and that reading stops at the
// first empty line.
TEST_F(CsvMasterDataImportTest, IntegrationMarksItsAccountsByTheChartType)
{
    // `closing` is empty for chart 10 and holds the EUR code text for chart 14, so the number of
    // returned messages differs per chart.
    struct Case {
        int chart;
        const char* asset;     // the new asset's row: class name, super-group, group, EueR_Code
        const char* expense;
        QStringList closing;   // what follows the success message
    };
    // Under chart 10 the new asset gets super-group 1 "Neu" and group 1 "Importierte Konten",
    // while the expense gets only the group. Under chart 14 neither gets a group and both get EueR
    // code 9999.
    const Case cases[] = {
        {10, "Aktiven|1|Neu|1|Importierte Konten|0", "Aufwand|0||1|Importierte Konten|0", {}},
        {14, "Aktiven|0||0||9999", "Aufwand|0||0||9999", {exchange::kEuerCodesText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        setChart(c.chart);
        // The first case inserts these three accounts, so they are deleted before each case;
        // otherwise the second chart would skip them as existing.
        execute(QStringLiteral("delete from Konto where Konto_Nr in (1010, 4400, 9100)"));
        const QString path = file(QStringLiteral("konten.csv"), kKontenHeader +
            "1010;Postkonto;124;1\r\n"
            "0;Flüssige Mittel;0;1\r\n"          // a group row of an export: skipped
            "100001;Kunde;0;6\r\n"               // a personal account: skipped
            "1020;Bank;124;1\r\n"                // the chart has it: skipped
            "4400;Werkzeug;0;3\r\n"
            "9100;Eröffnung neu;0;5\r\n"
            "\r\n"                               // the end of the accounts
            "4500;Nach der Leerzeile;0;3\r\n");
        // The first returned message is the success text with one line appended for each skipped
        // row, in file order.
        const QStringList said = importWith(imports().CSVKontoImportA(), path);
        // Asserted rather than expected, so the indexing below never reads past the list.
        ASSERT_EQ(said.size(), 1 + c.closing.size()) << lines(said).toStdString();
        EXPECT_EQ(said[0], QStringLiteral("Konten wurden erfolgreich importiert\n"
                                          "Zeile 3: Konto Nr 0 (Gruppenzeile) wird übersprungen.\n"
                                          "Zeile 4: Konto 100001 ist ein Personenkonto und wird übersprungen.\n"
                                          "Zeile 5: Konto Nr: 1020 existiert bereits in Kontenrahmen!"));
        EXPECT_EQ(said.mid(1), c.closing);
        const QString columns = QStringLiteral("select Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
                                               "EueR_Code from Konto where Konto_Nr = :Nr");
        // Both rows are read with the same six-column select, with the account number bound to
        // :Nr.
        EXPECT_EQ(row(columns, 1010), QString::fromLatin1(c.asset));
        EXPECT_EQ(row(columns, 4400), QString::fromLatin1(c.expense));
        // Class 5 in the file becomes Spalten_Nr 5 named "Neutral", with category 0 as given.
        EXPECT_EQ(row(QStringLiteral("select Spalten_Nr, Spalten_Name, Kategorie from Konto where Konto_Nr = 9100")),
                  QStringLiteral("5|Neutral|0"));
        // 4500 follows the empty line, so its absence shows the import stops there rather than
        // skipping the blank.
        EXPECT_EQ(rows("Konto where Konto_Nr = 4500"), 0) << "read up to the empty line";
        // The session's account collection finds 4400 only if it was reloaded after the import
        // wrote the row.
        EXPECT_TRUE(session().ContoCollection()->FindKonto(4400)) << "the lists were loaded again";
    }
    // Checked once, after both charts have been imported over the same database.
    expectSoundBooks();
}

// Each faulty file must be refused whole: the message names the fault and the Konto table keeps
// its row count.
TEST_F(CsvMasterDataImportTest, AccountFilesWithFaultsWriteNothing)
{
    setChart(10);
    struct Case {
        const char* name;
        QByteArray content;
        // Overrides passed to importWith. Mapping "Kontoklasse" to an empty name leaves that field
        // without a column, which yields the mapping text alone, without the refusal prefix.
        std::map<QString, QString> columns;
        QString said;
    };
    const QString refused = QStringLiteral("Die Datei „konten.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n");
    const Case cases[] = {
        {"a field without column", kKontenHeader + "1010;Postkonto;124;1\r\n", {{QStringLiteral("Kontoklasse"), QString()}},
         exchange::kAlleFelderZuordnenText},
        {"class 7", kKontenHeader + "1010;Postkonto;124;7\r\n", {},
         refused + QStringLiteral("Zeile 2, Spalte 4 („Kontoklasse“): Kontoklasse 7 ist nicht erlaubt!")},
        {"unknown category", kKontenHeader + "1010;Postkonto;999;1\r\n", {},
         refused + QStringLiteral("Zeile 2, Spalte 3 („Kontokategorie“): Kategorie 999 ist nicht vorhanden!")},
        {"empty name", kKontenHeader + "1010;Postkonto;124;1\r\n1011;;124;1\r\n", {},
         refused + QStringLiteral("Zeile 3, Spalte 2 („Kontoname“): Sie haben nicht alle Werte bei Konto Name gesetzt!")},
    };
    // Counted once for all cases, so a partial write in any case also breaks the comparisons of
    // every later one.
    const int before = rows("Konto");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList said = importWith(imports().CSVKontoImportA(), file(QStringLiteral("konten.csv"), c.content), c.columns);
        EXPECT_EQ(said, QStringList{c.said});
        EXPECT_EQ(rows("Konto"), before);
    }
}

// CSVKontoImport replaces the chart. It is refused while any booking exists; once the books are
// emptied it rebuilds the chart, keeping the personal accounts and recreating 9000.
TEST_F(CsvMasterDataImportTest, RecreationReplacesTheChartButNotItsPartnersAndNeverOverBookings)
{
    setChart(10);
    // This header adds super-group and subgroup columns. 3400 appears twice, so the second
    // occurrence is skipped as existing and reported as "Zeile 4".
    const QByteArray content = "Konto_Nr;Kontoname;Kontokategorie;Kontoklasse;Supergruppe Nr;Supergruppe Name;"
                               "Subgruppe Nr;Subgruppe Name\r\n"
                               "1000;Kasse neu;124;1;10;Umlaufvermögen;100;Flüssige Mittel\r\n"
                               "3400;Dienstleistungen;0;4;30;Betriebsertrag;340;Erlöse\r\n"
                               "3400;Doppelt;0;4;30;Betriebsertrag;340;Erlöse\r\n";
    const QString path = file(QStringLiteral("neu.csv"), content);
    // Not while the books hold a booking.
    post(request(1000, 1020, "10.00"));
    const int before = rows("Konto");
    EXPECT_EQ(importWith(imports().CSVKontoImport(), path), QStringList{exchange::kNeuimportGesperrtText});
    EXPECT_EQ(rows("Konto"), before);

    // Positions, bookings and balances are cleared so nothing blocks the replacement. 9000 is
    // deleted to show the import creates it again.
    execute(QStringLiteral("delete from KontoPosition"));
    execute(QStringLiteral("delete from Buchung"));
    execute(QStringLiteral("update Konto set Saldo = 0, FW_Saldo = 0"));
    execute(QStringLiteral("delete from Konto where Konto_Nr = 9000"));
    const QStringList said = importWith(imports().CSVKontoImport(), path);
    EXPECT_EQ(said, QStringList{QStringLiteral("Konten wurden erfolgreich importiert\n"
                                               "Zeile 4: Konto Nr: 3400 existiert bereits in Kontenrahmen!")});
    // Only 1000 and 3400 from the file remain in classes 1 to 4, so every previous chart account
    // was removed.
    EXPECT_EQ(rows("Konto where Spalten_Nr between 1 and 4"), 2) << "the old chart accounts are gone";
    EXPECT_EQ(row(QStringLiteral("select Name, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr from Konto "
                                 "where Konto_Nr = 1000")),
              QStringLiteral("Kasse neu|Aktiv|10|Umlaufvermögen|100"));
    EXPECT_EQ(row(QStringLiteral("select Spalten_Name, StructA_Nr, StructA_Name, StructAB_Name from Konto "
                                 "where Konto_Nr = 3400")),
              QStringLiteral("Ertrag|0||Erlöse")) << "only the balance classes keep a super-group";
    EXPECT_EQ(row(QStringLiteral("select Name, Spalten_Nr, Spalten_Name from Konto where Konto_Nr = 9000")),
              QStringLiteral("Saldovortrag Sachkonten|5|Neutral"));
    // Every class 6 account matches a debtor or a creditor, so the replacement left the personal
    // accounts alone.
    EXPECT_EQ(rows("Konto where Spalten_Nr = 6"), rows("Debitoren") + rows("Kreditoren"))
        << "the personal accounts stay";
    // Asserted first so the dereference on the next line cannot hit a null account.
    ASSERT_TRUE(session().ContoCollection()->FindKonto(3400));
    EXPECT_EQ(session().ContoCollection()->FindKonto(1000)->Konto_Name, QStringLiteral("Kasse neu"));
}

// --- Debtors and creditors --------------------------------------------------------------------

TEST_F(CsvMasterDataImportTest, PartnersAreInsertedWithTheirAccountsAndUpdatedInTheMappedColumnsOnly)
{
    // 100002 is kept in EUR; a dunning stop and a pending-payment icon must survive an update.
    execute(QStringLiteral("update Debitoren set MahnStop = 1, Ort = 'Bern', StatusVerbuchen = 'SP' where Debitor_Nr = 100002"));
    // 100010 is new with every field, 100011 is new with only number and name, and 100002 already
    // exists and is updated.
    const QString path = file(QStringLiteral("debitoren.csv"),
        "Debitor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort\r\n"
        "100010;Müller AG;30;10;2.5;Bahnhofstrasse 1;8000;Zürich\r\n"
        "100011;Leer GmbH;;;;;;\r\n"
        "100002;Euro-Kunde neu;45;;;;;\r\n");
    // The town is not mapped: an update keeps it.
    const QStringList said = importWith(imports().CSVDebitorenImport(), path, {{QStringLiteral("Ort"), QString()}});
    // A single message with nothing appended means no line was skipped.
    ASSERT_EQ(said, QStringList{QStringLiteral("Debitoren wurden erfolgreich importiert")});
    // The same select serves all three partners, with the number bound to :Nr.
    const QString partner = QStringLiteral("select Name, MahnenNach, SkontoTage, SkontoSatz, Strasse, PLZ, Ort, Waehrung, "
                                           "MahnStop from Debitoren where Debitor_Nr = :Nr");
    // The file gives "Zürich", but Ort is unmapped, so the new partner reads "e" like the empty
    // text fields below. The currency defaults to CHF and MahnStop to 0.
    EXPECT_EQ(row(partner, 100010), QStringLiteral("Müller AG|30|10|2.5|Bahnhofstrasse 1|8000|e|CHF"
                                                       "|0"));
    // Empty numeric fields are stored as 0 and empty text fields as "e".
    EXPECT_EQ(row(partner, 100011), QStringLiteral("Leer GmbH|0|0|0|e|e|e|CHF|0"));
    // The update writes the mapped columns even when empty: SkontoTage and SkontoSatz become 0,
    // and Strasse and PLZ become "e". The unmapped Ort keeps "Bern", and the currency EUR and
    // MahnStop 1 are kept.
    EXPECT_EQ(row(partner, 100002), QStringLiteral("Euro-Kunde neu|45|0|0|e|e|Bern|EUR|1"));
    // The icons are loaded from the program folder so the stored blob can be compared byte for
    // byte.
    books::StatusIcons icons(session().programFolder());
    // A new partner's StatusVerbuchen is set to the Empty icon, while the updated partner keeps
    // the "SP" written at the start.
    EXPECT_EQ(blob(QStringLiteral("select StatusVerbuchen from Debitoren where Debitor_Nr = 100010")),
              icons.icon(books::StatusIcons::Empty));
    EXPECT_EQ(blob(QStringLiteral("select StatusVerbuchen from Debitoren where Debitor_Nr = 100002")), QByteArray("SP"));
    // Each new debtor gets a class 6 Konto carrying its name.
    EXPECT_EQ(row(QStringLiteral("select Name, Spalten_Nr from Konto where Konto_Nr = 100010")), QStringLiteral("Müller AG|6"));
    // The update renames the partner's Konto and leaves its Fremdwaehrung at EUR.
    EXPECT_EQ(row(QStringLiteral("select Name, Fremdwaehrung from Konto where Konto_Nr = 100002")),
              QStringLiteral("Euro-Kunde neu|EUR"));
    // Found only if the debtor list was reloaded after the write.
    ASSERT_TRUE(session().ContoCollection()->FindDebitorKonto(100010)) << "the debtor list was loaded again";

    // The same file again changes nothing.
    const int partners = rows("Debitoren");
    // Counts before the second import. Equal counts afterwards show the repeat updates in place
    // and inserts nothing.
    const int konten = rows("Konto");
    // A repeat run returns the same messages as the first.
    EXPECT_EQ(importWith(imports().CSVDebitorenImport(), path, {{QStringLiteral("Ort"), QString()}}), said);
    EXPECT_EQ(rows("Debitoren"), partners);
    EXPECT_EQ(rows("Konto"), konten);
    expectSoundBooks();
}

TEST_F(CsvMasterDataImportTest, PartnerLinesThatCannotBeWrittenRefuseTheFile)
{
    const QString refused = QStringLiteral("Die Datei „kreditoren.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n");
    const QByteArray header = "Kreditor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort\r\n";
    struct Case {
        const char* line;
        QString said;
    };
    // 1020 is a chart account and 100001 a debtor account, so both numbers are already taken. The
    // remaining cases cover the number 0, negative dunning days (-1), a discount rate of 120 and
    // an empty name.
    const Case cases[] = {
        {"1020;Bank als Kreditor;;;;;;", refused + QStringLiteral("Zeile 3, Spalte 1 („Kreditor_Nr“): ") + partners::kKontoVergebenText},
        {"100001;Debitor als Kreditor;;;;;;", refused + QStringLiteral("Zeile 3, Spalte 1 („Kreditor_Nr“): ") + partners::kKontoVergebenText},
        {"0;Null;;;;;;", refused + QStringLiteral("Zeile 3, Spalte 1 („Kreditor_Nr“): ") + exchange::kPartnerNummerText},
        {"200010;Negativ;-1;;;;;", refused + QStringLiteral("Zeile 3, Spalte 3 („Mahn-Tage“): ") + exchange::kPartnerTageText},
        {"200010;Zu viel;;;120;;;", refused + QStringLiteral("Zeile 3, Spalte 5 („Skonto-Satz“): ") + exchange::kPartnerSkontoSatzText},
        {"200010;;;;;;;", refused + QStringLiteral("Zeile 3, Spalte 2 („Name“): Sie haben nicht alle Werte bei Kreditor Name gesetzt!")},
    };
    // Counted once; each case must leave the Kreditoren count unchanged.
    const int before = rows("Kreditoren");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = file(QStringLiteral("kreditoren.csv"), header + "200009;Gut;;;;;;\r\n" + c.line + QByteArray("\r\n"));
        EXPECT_EQ(importWith(imports().CSVKreditorenImport(), path), QStringList{c.said});
        EXPECT_EQ(rows("Kreditoren"), before);
    }
}

// A currency must be one the bookkeeping knows (base, second or a rate's), compared as the rate
// table's window compares codes, and a partner with bookings keeps its currency: the file may
// change nothing the partner windows forbid. Every refusal names line, field and value.
TEST_F(CsvMasterDataImportTest, PartnerCurrenciesAreCheckedAsTheWindowsCheckThem)
{
    // An invoice each gives 100001 and 200001 bookings, which locks their currency.
    invoice(100001, QStringLiteral("R-1"), "100.00");
    invoice(200001, QStringLiteral("K-1"), "100.00");
    struct Case {
        const char* name;
        books::AccountKind side;
        const char* line;
        // `problem` is built from the same texts the partner windows use, so a refusal here reads
        // as it does there.
        QString problem;   // after "Zeile 3, Spalte 9 („Währung“): "
    };
    // The currency refusal quotes the new and the old code. For "EUR'--" the whole field is named,
    // so text after a known code is not cut off into a match. USD is refused because it has no
    // rate.
    const Case cases[] = {
        {"another currency for a debtor with bookings", books::AccountKind::Debtor, "100001;Muster AG;;;;;;;EUR",
         partners::debtorSide().currencyChangeRefusal + QStringLiteral(" („EUR“ statt „CHF“)")},
        {"another currency for a creditor with bookings", books::AccountKind::Creditor, "200001;Lieferant AG;;;;;;;EUR",
         partners::creditorSide().currencyChangeRefusal + QStringLiteral(" („EUR“ statt „CHF“)")},
        {"a code nobody knows", books::AccountKind::Debtor, "100010;Neu AG;;;;;;;XYZ",
         partners::kWaehrungUnbekanntText.arg(QStringLiteral("XYZ"))},
        {"a code with more after it", books::AccountKind::Debtor, "100010;Neu AG;;;;;;;EUR'--",
         partners::kWaehrungUnbekanntText.arg(QStringLiteral("EUR'--"))},
        {"a currency without a rate", books::AccountKind::Creditor, "200010;Neu AG;;;;;;;USD",
         partners::kWaehrungUnbekanntText.arg(QStringLiteral("USD"))},
    };
    // Takes a snapshot of the partner and account counts plus the currency of both booked
    // partners. Comparing it after each case shows a refusal changed none of them.
    const auto state = [this] {
        return QStringList{QString::number(rows("Debitoren")), QString::number(rows("Kreditoren")), QString::number(rows("Konto")),
                           row(QStringLiteral("select d.Waehrung, k.Fremdwaehrung from Debitoren d join Konto k "
                                              "on k.Konto_Nr = d.Debitor_Nr where d.Debitor_Nr = 100001")),
                           row(QStringLiteral("select c.Waehrung, k.Fremdwaehrung from Kreditoren c join Konto k "
                                              "on k.Konto_Nr = c.Kreditor_Nr where c.Kreditor_Nr = 200001"))};
    };
    const QStringList before = state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool debtors = c.side == books::AccountKind::Debtor;
        const QString name = debtors ? QStringLiteral("debitoren.csv") : QStringLiteral("kreditoren.csv");
        const QByteArray header = debtors ? "Debitor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort;Währung\r\n"
                                          : "Kreditor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort;Währung\r\n";
        const QByteArray good = debtors ? "100009;Gut;;;;;;;CHF\r\n" : "200009;Gut;;;;;;;CHF\r\n";
        const QString path = file(name, header + good + c.line + "\r\n");
        // Casting the first branch to the base reference gives both branches of the conditional
        // one type, so either form binds to `form`.
        exchange::CsvImportForm& form = debtors ? static_cast<exchange::CsvImportForm&>(imports().CSVDebitorenImport())
                                                : imports().CSVKreditorenImport();
        EXPECT_EQ(importWith(form, path),
                  QStringList{QStringLiteral("Die Datei „%1“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                             "Zeile 3, Spalte 9 („Währung“): ").arg(name) + c.problem});
        EXPECT_EQ(state(), before);
    }

    // Codes as the rate table keeps them: in capitals, trimmed; the same currency is no change.
    const QString path = file(QStringLiteral("debitoren.csv"),
        "Debitor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort;Währung\r\n"
        "100010;Klein AG;;;;;;;eur\r\n100011;Gross AG;;;;;;; chf \r\n100001;Muster AG;;;;;;;chf\r\n");
    ASSERT_EQ(importWith(imports().CSVDebitorenImport(), path), QStringList{QStringLiteral("Debitoren wurden erfolgreich importiert")});
    const QString currency = QStringLiteral("select d.Waehrung, k.Fremdwaehrung from Debitoren d join Konto k "
                                            "on k.Konto_Nr = d.Debitor_Nr where d.Debitor_Nr = :Nr");
    // Only the foreign-currency partner gets a Fremdwaehrung on its Konto; partners in CHF read
    // "e" there.
    EXPECT_EQ(row(currency, 100010), QStringLiteral("EUR|EUR"));
    EXPECT_EQ(row(currency, 100011), QStringLiteral("CHF|e"));
    EXPECT_EQ(row(currency, 100001), QStringLiteral("CHF|e"));
    expectSoundBooks();
}

// Without foreign currencies a partner is kept in the base currency: a file naming another code,
// unknown ("XYZ") or of the rate table ("EUR"), is refused like every currency error, not imported
// in the base currency unseen.
TEST_F(CsvMasterDataImportTest, WithoutForeignCurrenciesAPartnerFileMayNameOnlyTheBaseCurrency)
{
    // Turns off foreign currencies in the session, so only the base currency CHF is accepted.
    session().State().KPandFW = false;
    const QByteArray header = "Debitor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort;Währung\r\n";
    const int before = rows("Debitoren");
    // An unknown code (XYZ) and a code of the rate table (EUR) get the same refusal, which names
    // the code and the base currency.
    for (const char* code : {"XYZ", "EUR"}) {
        SCOPED_TRACE(code);
        const QString path = file(QStringLiteral("debitoren.csv"),
                                  header + "100009;Gut;;;;;;;CHF\r\n100010;Neu AG;;;;;;;" + QByteArray(code) + "\r\n");
        EXPECT_EQ(importWith(imports().CSVDebitorenImport(), path),
                  QStringList{QStringLiteral("Die Datei „debitoren.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                             "Zeile 3, Spalte 9 („Währung“): Die Buchhaltung führt keine Fremdwährungen: "
                                             "die Währung „%1“ ist nicht die Basiswährung CHF!").arg(QLatin1String(code))});
        EXPECT_EQ(rows("Debitoren"), before);
    }
    // " chf " still passes, because it is trimmed and uppercased before the comparison with the
    // base currency.
    const QString path = file(QStringLiteral("debitoren.csv"), header + "100010;Neu AG;;;;;;; chf \r\n");
    ASSERT_EQ(importWith(imports().CSVDebitorenImport(), path), QStringList{QStringLiteral("Debitoren wurden erfolgreich importiert")});
    EXPECT_EQ(row(QStringLiteral("select d.Waehrung, k.Fremdwaehrung from Debitoren d join Konto k "
                                 "on k.Konto_Nr = d.Debitor_Nr where d.Debitor_Nr = 100010")),
              QStringLiteral("CHF|e"));
}

// --- Open items ------------------------------------------------------------------------------

TEST_F(CsvMasterDataImportTest, OpenItemsTakeTheirDefaultsAndAnItemIsNeverImportedTwice)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    const QString path = file(QStringLiteral("op.csv"),
        "Debitor_Nr;Datum;Beleg;Text;Skontodatum;Mahndatum;UStKonto_Nr;Betrag\r\n"
        "100001;01.03.2025;R-1;schon da;;;;100.00\r\n"         // the invoice's item
        "100001;02.03.2025;R-10;Altbestand;;;2200;250.50\r\n"  // R-1 is not a prefix of R-10
        "999999;03.03.2025;R-11;;15.03.2025;31.03.2025;;80\r\n" // an unknown debtor all the same
        "100001;04.03.2025;R-10;doppelt;;;;1.00\r\n");
    // Counted before the import; exactly two items (R-10 and R-11) may be added.
    const int items = rows("Debitoren_OP");
    const QStringList said = importWith(imports().CSVDOPImport(), path);
    EXPECT_EQ(said, QStringList{QStringLiteral("Offene Posten Debitoren wurden erfolgreich importiert\n"
                                               "Zeile 2: Offener Posten R-1 existiert bereits!\n"
                                               "Zeile 5: Offener Posten R-10 existiert bereits!")});
    EXPECT_EQ(rows("Debitoren_OP"), items + 2);
    const QDate today = clock().today();
    // Empty Skontodatum and Mahndatum take today's date from the test clock. Tax account 2200 and
    // the amount 250.50 are kept as given, and Status_Sign stays null.
    EXPECT_EQ(row(QStringLiteral("select BelegDatum, Text1, SkontoDatum, MahnDatum, MwSt_Konto_Nr, "
                                 "cast(OffenerBetrag as varchar(20)), coalesce(Status_Sign, '') from Debitoren_OP "
                                 "where Beleg = 'R-10'")),
              QStringLiteral("02.03.2025|Altbestand|%1|%1|2200|250.50|").arg(today.toString(QStringLiteral("dd.MM.yyyy"))));
    // The unknown debtor 999999 is still imported. Its empty text reads "e", its given dates are
    // kept, and its empty tax account becomes 0.
    EXPECT_EQ(row(QStringLiteral("select Debitor_Nr, Text1, SkontoDatum, MahnDatum, MwSt_Konto_Nr from Debitoren_OP "
                                 "where Beleg = 'R-11'")),
              QStringLiteral("999999|e|15.03.2025|31.03.2025|0"));
    books::StatusIcons icons(session().programFolder());
    // New items carry the Empty icon bytes loaded from the program folder.
    EXPECT_EQ(blob(QStringLiteral("select Status from Debitoren_OP where Beleg = 'R-10'")), icons.icon(books::StatusIcons::Empty));
    // The existing R-1 keeps its own open amount rather than being rewritten from the file.
    EXPECT_EQ(row(QStringLiteral("select cast(OffenerBetrag as varchar(20)) from Debitoren_OP where Beleg = 'R-1'")), QStringLiteral("100.00"));

    // Again: nothing new.
    importWith(imports().CSVDOPImport(), path);
    // The repeated import skips every line, so the count stays at two above the start.
    EXPECT_EQ(rows("Debitoren_OP"), items + 2);

    // A creditor file with an empty amount refuses with the field's text.
    const QStringList refused = importWith(imports().CSVKOPImport(), file(QStringLiteral("kop.csv"),
        "Kreditor_Nr;Datum;Beleg;Text;Skontodatum;Mahndatum;UStKonto_Nr;Betrag\r\n200001;01.03.2025;E-1;;;;;\r\n"));
    // An empty amount is refused with the field's own text, and the file is not imported.
    EXPECT_EQ(refused, QStringList{QStringLiteral("Die Datei „kop.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                                  "Zeile 2, Spalte 8 („Betrag“): Sie haben nicht alle Werte bei Betrag gesetzt!")});
    // No creditor item existed before, so zero shows the refused file wrote nothing.
    EXPECT_EQ(rows("Kreditoren_OP"), 0);
    // An amount past the cents is refused, not rounded, and nothing of the file is written.
    const QStringList subCent = importWith(imports().CSVKOPImport(), file(QStringLiteral("kop.csv"),
        "Kreditor_Nr;Datum;Beleg;Text;Skontodatum;Mahndatum;UStKonto_Nr;Betrag\r\n200001;01.03.2025;E-1;;;;;50.00\r\n"
        "200001;01.03.2025;E-2;;;;;12.3456\r\n"));
    EXPECT_EQ(subCent, QStringList{QStringLiteral("Die Datei „kop.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                                  "Zeile 3, Spalte 8 („Betrag“): „12.3456“ hat mehr als zwei Nachkommastellen.")})
        << subCent.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows("Kreditoren_OP"), 0);
}

// An item of the open-item import stands in base currency for what it is worth and holds what each
// of its rates holds, as an item of an older file is given it: with no lines of it in the book, the
// rate the codes book on its tax account (2205, only U81X at 8.1 %; 1175, only V81X) or none, its
// net on the discount account. Paid in time less 2 % (or in full), it settles as an invoice of the
// book would: the discount falls on its rate, and no exchange difference is booked.
struct ImportedItem {
    // Names the instantiated test through PrintTo and the name generator.
    const char* name;
    // Numbers below 200000 are debtors and are imported through the debtor form.
    int partner;
    const char* taxAccount;   // USTKONTOID, "" for none
    const char* amount;       // in the partner's currency
    // Compared as text, so the expected value is written with two decimals.
    const char* base;         // OffenerBasisBetrag after the import
    // One entry per held row, ordered by account number; " parked" is appended when IstVKonto_Nr
    // is not 0.
    QStringList held;         // what it holds: "Konto_Nr BasisBetrag MwSt_Prozent"
    const char* paid;         // in the partner's currency, dated 20.03.2025
    // Expected balance per account after the payment, compared as money text.
    std::map<int, const char*> balances;
};

// Lets gtest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const ImportedItem& item, std::ostream* out)
{
    *out << item.name;
}

// Runs the same settlement check once for each ImportedItem in the instantiation.
class CsvImportedOpenItemTest : public testsupport::CsvMasterDataFixtureOn<testsupport::CsvImportBook>,
                                public testing::WithParamInterface<ImportedItem> {};

TEST_P(CsvImportedOpenItemTest, SettlesAsAnInvoiceOfTheBook)
{
    const ImportedItem& c = GetParam();
    const bool debtor = c.partner < 200000;
    // Two extra tax accounts and codes are added so an item can name a tax account with exactly
    // one rate: 8.1 % for both.
    addKonto(2205, QStringLiteral("Geschuldete MWST Export"), 2);
    addKonto(1175, QStringLiteral("Vorsteuer Export"), 1);
    addCodeAt(8.1, QStringLiteral("U81X"), 0, 2205);
    addCodeAt(8.1, QStringLiteral("V81X"), 1175, 0);
    setTerms(c.partner, {10, 2.0, 30, 0.0});
    // Reloads so the import and the payment see the new accounts, codes and terms.
    ASSERT_TRUE(reload());
    // The item is dated 10.03.2025 with discount date 25.03.2025, so the payment on 20.03.2025
    // falls within the discount period.
    const QString path = file(QStringLiteral("op.csv"),
        QByteArray(debtor ? "Debitor_Nr" : "Kreditor_Nr") + ";Datum;Beleg;Text;Skontodatum;Mahndatum;UStKonto_Nr;Betrag\r\n"
        + QByteArray::number(c.partner) + ";10.03.2025;A-1;Altbestand;25.03.2025;;" + c.taxAccount + ";" + c.amount + "\r\n");
    // One message means success without skipped lines. On failure the prompts shown are printed.
    ASSERT_EQ(importWith(debtor ? imports().CSVDOPImport() : imports().CSVKOPImport(), path).size(), 1)
        << lines(prompts().messages()).toStdString();
    const QString table = debtor ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP");
    EXPECT_EQ(row(QStringLiteral("select cast(OffenerBasisBetrag as varchar(20)) from %1 where Beleg = 'A-1'").arg(table)),
              QString::fromLatin1(c.base));
    QStringList held;
    // Reads each row the item holds: account, base amount, rate and parking account.
    // toShortestString prints 8.1 rather than 8.10, and 0 for no rate.
    platform::db::Statement holdings(connection(), QStringLiteral(
        "select h.Konto_Nr, h.BasisBetrag, h.MwSt_Prozent, h.IstVKonto_Nr from %1 h join %2 o on o.OP_Nr = h.OP_Nr "
        "where o.Beleg = 'A-1' order by 1").arg(debtor ? QStringLiteral("DOP_IstV") : QStringLiteral("KOP_IstV"), table));
    for (holdings.execute(); holdings.next();)
        held << QStringLiteral("%1 %2 %3%4").arg(holdings.getInt(0)).arg(holdings.getMoney(1).toString(),
                                                   holdings.getMoney(2).toShortestString(),
                                                   holdings.getInt(3) == 0 ? QString() : QStringLiteral(" parked"));
    EXPECT_EQ(held, c.held);

    // Created before the payment; its violations are checked once the payment is posted.
    const testsupport::BookInvariants invariants(connection());
    // Pays the item by its document number, in the partner's currency.
    const posting::PostingOutcome paid = post(payment(c.partner, QStringLiteral("A-1"), c.paid));
    ASSERT_TRUE(paid.committed()) << paid.message.toStdString();
    // No item left under A-1 means the payment, discount included, closed it fully.
    EXPECT_FALSE(item(c.partner, QStringLiteral("A-1"))) << "the payment settles the item";
    for (const auto& [konto, saldo] : c.balances)
        EXPECT_EQ(this->saldo(konto).toString(), m(saldo).toString()) << "account " << konto;
    EXPECT_EQ(invariants.violations(), QStringList());
}

// Each case pays 98 % of the item: 1'081.00 − 21.62 = 1'059.38. The expected balances carry the
// discount's share on each account, and the further listed accounts stay at 0.00.
INSTANTIATE_TEST_SUITE_P(
    Items, CsvImportedOpenItemTest,
    testing::Values(
        // 1'081.00 holds 1'000.00 + 81.00 at 8.1 %; 1'059.38 paid, the discount 21.62 is 20.00 + 1.62.
        ImportedItem{"DebtorAtTheRateOfItsTaxAccount", 100001, "2205", "1081.00", "1081.00",
                     {"2205 81.00 8.1", "3800 1000.00 8.1"}, "1059.38",
                     {{3800, "-20.00"}, {2205, "-1.62"}, {6950, "0.00"}, {6940, "0.00"}}},
        ImportedItem{"DebtorWithoutATaxAccount", 100001, "", "1081.00", "1081.00", {"3800 1081.00 0"}, "1059.38",
                     {{3800, "-21.62"}, {2205, "0.00"}, {6950, "0.00"}, {6940, "0.00"}}},
        ImportedItem{"CreditorAtTheRateOfItsTaxAccount", 200001, "1175", "1081.00", "1081.00",
                     {"1175 81.00 8.1", "4900 1000.00 8.1"}, "1059.38",
                     {{4900, "-20.00"}, {1175, "-1.62"}, {6950, "0.00"}, {6940, "0.00"}}},
        // EUR 1'000.00 at the table's 1.08 stands for CHF 1'080.00; EUR 980.00 paid at the same
        // rate, the discount EUR 20.00 is CHF 21.60.
        ImportedItem{"DebtorInEuros", 100002, "", "1000.00", "1080.00", {"3800 1080.00 0"}, "980.00",
                     {{3800, "-21.60"}, {6950, "0.00"}, {6940, "0.00"}}}),
    [](const testing::TestParamInfo<ImportedItem>& info) { return std::string(info.param.name); });

// An item of a partner kept in euros needs the table's rate to be worth something in francs: a
// file holding one where the table has none is refused whole.
TEST_F(CsvMasterDataImportTest, AForeignItemWithoutTheTablesRateIsRefused)
{
    // Removes every rate, so no foreign-currency item can be valued.
    execute(QStringLiteral("delete from Wechselkurs"));
    const QString path = file(QStringLiteral("op.csv"),
        "Debitor_Nr;Datum;Beleg;Text;Skontodatum;Mahndatum;UStKonto_Nr;Betrag\r\n"
        "100001;10.03.2025;A-1;;;;;100.00\r\n100002;10.03.2025;A-2;;;;;100.00\r\n");
    const int items = rows("Debitoren_OP");
    EXPECT_EQ(importWith(imports().CSVDOPImport(), path),
              QStringList{QStringLiteral("Die Datei „op.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                         "Zeile 3, Spalte 8 („Betrag“): Wechselkurs ist nicht in Tabelle enthalten!")});
    EXPECT_EQ(rows("Debitoren_OP"), items);
}

// --- Cost centres and cost bookings --------------------------------------------------------------

}  // namespace
