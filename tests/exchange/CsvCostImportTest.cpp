// The import of cost centres and cost bookings, which go through the session's cost booking dialog.

#include "CsvImportShellBook.h"
#include "CsvMasterDataFixture.h"

#include "exchange/AccountImportLines.h"
#include "exchange/CostImportLines.h"
#include "exchange/CsvImportForms.h"
#include "exchange/CsvImportTexts.h"
#include "exchange/CsvImports.h"
#include "exchange/OpenItemImportLines.h"
#include "exchange/PartnerImportLines.h"
#include "books/datamodule/StatusIcons.h"
#include "journal/costs/CostDistribution.h"
#include "journal/costs/TKostenBuchungsErfassung.h"
#include "partners/PartnerSide.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::m;

// The fixture adds nothing of its own; execute, importWith, file, row, rows, session and
// expectSoundBooks all come from the master-data fixture on the shell import book.
class CsvMasterDataImportTest : public testsupport::CsvMasterDataFixtureOn<testsupport::ShellCsvImportBook> {};

TEST_F(CsvMasterDataImportTest, CostCentresThenCostBookingsThroughTheCostDialog)
{
    // Centre 90 is stored with ST = 1, which the "a cost object" case below refuses to book on;
    // centre 10 already exists, so the centre import has to report it as a duplicate.
    execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (90, 'Produkt A', 1)"));
    execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
    // Reload so the imports see the two rows inserted directly by SQL.
    ASSERT_TRUE(reloadCollection());
    const QStringList centres = importWith(imports().CSVKostenstellenImport(), file(QStringLiteral("ks.csv"),
        "Kostenstellen-Nr;Bezeichnung\r\n10;Werkstatt doppelt\r\n20;Verkauf\r\n20;Nochmals\r\n"));
    EXPECT_EQ(centres, QStringList{QStringLiteral("Kostenstellen wurden erfolgreich importiert\n"
                                                  "Zeile 2: Kostenstelle 10 existiert bereits!\n"
                                                  "Zeile 4: Kostenstelle 20 existiert bereits!")});
    EXPECT_EQ(row(QStringLiteral("select KS_Name, ST from Kosten_ST where KS_Nr = 20")), QStringLiteral("Verkauf|0"));

    const QByteArray header = "Belegdatum;Kostenart;Beleg;Kostenstelle;Betrag\r\n";
    const QString refused = QStringLiteral("Die Datei „kb.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n");
    struct Case {
        const char* name;
        const char* line;
        QString said;
    };
    const Case cases[] = {
        {"a leading zero", "05.03.2025;04000;K-1;20;100.00", refused + QStringLiteral("Zeile 2: ") + journal::kDatenVervollstaendigenText},
        {"amount 0", "05.03.2025;4000;K-1;20;0", refused + QStringLiteral("Zeile 2: ") + journal::kDatenVervollstaendigenText},
        {"a cost object", "05.03.2025;4000;K-1;90;10.00", refused + QStringLiteral("Zeile 2: ") + journal::kDatenVervollstaendigenText},
        {"not a cost type", "05.03.2025;1020;K-1;20;10.00", refused + QStringLiteral("Zeile 2: ") + journal::kDatenVervollstaendigenText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList said = importWith(*imports().CSVKostenBuchungenImport(),
                                            file(QStringLiteral("kb.csv"), header + c.line + QByteArray("\r\n")));
        EXPECT_EQ(said, QStringList{c.said});
        // A refused file writes no cost booking at all.
        EXPECT_EQ(rows("KostenBuchung"), 0);
    }

    // The centre imported a moment ago is there for the bookings.
    const QStringList said = importWith(*imports().CSVKostenBuchungenImport(), file(QStringLiteral("kb.csv"), header +
        "05.03.2025;4000;K-1;20;120.50\r\n"
        "06.03.2025;3200;;10;-30.00\r\n"));
    // The second line has no voucher and a negative amount; both lines are accepted.
    EXPECT_EQ(said, QStringList{QStringLiteral("Kostenbuchungen wurden erfolgreich importiert")});
    // row() yields the first row here, so this checks the first line's booking with Stapel 0.
    EXPECT_EQ(row(QStringLiteral("select KostenArt_Nr, BelegDatum, Beleg_Nr, cast(GesamtBetrag as varchar(20)), Stapel "
                                 "from KostenBuchung order by KBuchung_Nr")),
              QStringLiteral("4000|05.03.2025|K-1|120.50|0"));
    // The empty voucher of the second line is stored as "e".
    EXPECT_EQ(row(QStringLiteral("select Beleg_Nr from KostenBuchung where KostenArt_Nr = 3200")), QStringLiteral("e"));
    // One position per booking: 120.50 + (-30.00) = 90.50 over 2 rows.
    EXPECT_EQ(row(QStringLiteral("select cast(sum(Betrag) as varchar(20)), count(*) from Kosten_ST_Positionen")), QStringLiteral("90.50|2"));
    EXPECT_EQ(row(QStringLiteral("select Kosten_ST_Nr, cast(Betrag as varchar(20)) from Kosten_ST_Positionen where KostenArt_Nr = 4000")),
              QStringLiteral("20|120.50"));
    // The dialog's current booking number is back to 0 once the import is done.
    EXPECT_EQ(session().KostenBuchungsErfassung().AktKBuchungs_Nr, 0) << "nothing left unfinished";
    expectSoundBooks();
}

}  // namespace
