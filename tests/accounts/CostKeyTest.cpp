/*
 * Tests the distribution-key dialog. Lines are checked against the key's total, kept in the dialog
 * until it is saved, and written together with the key. The fixture shows the dialog and names the
 * key "Energie". run feeds Steps through line() and checks, for each one, whether it was taken and
 * which message came back. savedLines reads the stored lines of the key number the dialog
 * currently holds.
 */
#include "CostBook.h"

#include "accounts/costs/TKostenVerteilungsVerwaltung.h"

namespace coststest {

namespace {

struct Step {
    // A number of 0 in either field means no choice was made in that combo box.
    int stelle;          // 0: none chosen
    int traeger;         // 0: none chosen
    const char* menge;
    QString message;     // empty: taken
};

}  // namespace

class CostKeyTest : public CostBook {
public:
    CostKeyTest()
    {
        keyDialog().FormShow();
        keyDialog().eBezeichnung = QStringLiteral("Energie");
    }

    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.menge);
            prompts().clearMessages();
            // line() must return true exactly when the step expects no message.
            EXPECT_EQ(line(step.stelle, step.traeger, step.menge), step.message.isEmpty());
            EXPECT_EQ(prompts().messages(), step.message.isEmpty() ? QStringList{} : QStringList{step.message});
        }
    }
    QStringList savedLines()
    {
        // After a save this number is still the saved key's, so the saved key's lines can be read
        // back.
        return rowsOf(QStringLiteral(
            "select l.KostenStelle_Nr, l.KostenStelle, l.KostenTraeger_Nr, l.KostenTraeger, l.Menge "
            "from KostenVerteilung_Lists l where l.KostenVerteilungs_Nr = %1 order by l.ID").arg(keyDialog().AktKostenVerteilungs_Nr));
    }
};

TEST_F(CostKeyTest, LinesAreRefusedInOrderAndTheLastOneThatCompletesTheTotalSwitchesInsertOff)
{
    struct Case {
        const char* name;
        const char* total;
        std::vector<Step> steps;
        const char* sum;
        bool insertEnabled;
    };
    const QString over = accounts::kMengeUebersteigtText;
    const QString centre = accounts::kKostenstelleAuswaehlenText;
    const QString menge = accounts::kMengeWaehlenText;
    // Worked cases. 120 is refused as over the total before the missing centre is reported. 0.1 +
    // 0.2 must reach 0.3 exactly to complete a total of 0.3. 1000 + 250.25 gives 1250.25, which is
    // below 1250.5, so insert stays on.
    const Case cases[] = {
        {"60 and 40 of 100", "100", {{10, 500, "60", {}}, {20, 0, "40", {}}}, "100", false},
        {"70 after 60 exceeds, 40 then fits", "100", {{10, 0, "60", {}}, {20, 0, "70", over}, {20, 0, "40", {}}}, "100", false},
        {"the sum is checked before the centre", "100", {{0, 0, "120", over}, {0, 0, "50", centre}}, "0", true},
        {"an object alone is no line", "100", {{0, 500, "50", centre}}, "0", true},
        {"zero and negative quantities", "100", {{10, 0, "0", menge}, {10, 0, "-5", menge}, {10, 0, "abc", menge}}, "0", true},
        {"thirds of 100", "100", {{10, 0, "33.33", {}}, {20, 0, "33.33", {}}, {30, 0, "33.34", {}}}, "100", false},
        {"tenths a binary sum misses", "0.3", {{10, 0, "0.1", {}}, {20, 0, "0.2", {}}}, "0.3", false},
        {"kilowatt hours", "1250.5", {{10, 500, "1000", {}}, {20, 510, "250.25", {}}}, "1250.25", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shows the dialog again before setting its own total.
        keyDialog().FormShow();
        keyDialog().ceGesamtMenge.setText(QString::fromLatin1(c.total));
        const QStringList before = costTables();
        run(c.steps);
        EXPECT_EQ(keyDialog().SumMenge, m(c.sum));
        EXPECT_EQ(keyDialog().bInsertEnabled, c.insertEnabled);
        // Lines stay in the dialog until "Speichern".
        EXPECT_EQ(costTables(), before);
    }
}

TEST_F(CostKeyTest, SaveWritesTheCompleteKeyWithItsLinesAndStartsTheNextKey)
{
    keyDialog().cbBezugsgroesse = QStringLiteral("kWh");
    keyDialog().ceGesamtMenge.setText(QStringLiteral("1000"));
    run({{10, 500, "600", {}}, {20, 0, "400", {}}});
    ASSERT_TRUE(keyDialog().cxButton1Click());
    // The key gets number 2 because the fixture left the key generator at 1.
    EXPECT_EQ(keyDialog().AktKostenVerteilungs_Nr, 2);
    EXPECT_EQ(rowsOf(QStringLiteral("select Bezeichnung, GesamtMenge, BezugsGroesse from KostenVerteilung "
                                    "where KostenVerteilungs_Nr = 2")),
              QStringList{"Energie|1000.0000|kWh"});
    // A line without an object is stored with 0 and an empty name; quantities are stored with four
    // decimals.
    EXPECT_EQ(savedLines(), (QStringList{"10|Werkstatt|500|Produkt A|600.0000", "20|Verwaltung|0||400.0000"}));
    // The next key starts empty with the total of 100.
    EXPECT_TRUE(keyDialog().New);
    EXPECT_TRUE(keyDialog().Lines.empty());
    EXPECT_TRUE(keyDialog().eBezeichnung.isEmpty());
    // After a save the dialog starts the next key with a total of 100, an empty name and no lines.
    EXPECT_EQ(keyDialog().ceGesamtMenge.Value(), m("100"));
    EXPECT_TRUE(keyDialog().bInsertEnabled);
    EXPECT_TRUE(keyDialog().ceGesamtMenge.Enabled);
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

TEST_F(CostKeyTest, TheTotalIsFixedByTheFirstLine)
{
    run({{10, 0, "60", {}}});
    // The first line fixes the total, so the total field is disabled from then on.
    EXPECT_FALSE(keyDialog().ceGesamtMenge.Enabled);
    // Setting the text anyway does not change the total: the key is still stored with 100.
    keyDialog().ceGesamtMenge.setText(QStringLiteral("60"));
    run({{20, 0, "40", {}}});
    ASSERT_TRUE(keyDialog().cxButton1Click());
    EXPECT_EQ(rowsOf(QStringLiteral("select GesamtMenge from KostenVerteilung where KostenVerteilungs_Nr = 2")),
              QStringList{"100.0000"});
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

TEST_F(CostKeyTest, AnIncompleteKeyIsNotSavedAndClosingAsksBeforeDroppingIt)
{
    const QStringList before = costTables();
    // An empty key, and below it 60 of 100, is refused because the lines do not reach the total.
    EXPECT_FALSE(keyDialog().cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), accounts::kMengeKleinerText);
    run({{10, 0, "60", {}}});
    EXPECT_FALSE(keyDialog().cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), accounts::kMengeKleinerText);

    // Answering no to the question keeps the dialog open with its one line.
    prompts().expectQuestion(false, accounts::kVerteilungUnvollstaendigFrage);
    EXPECT_FALSE(keyDialog().FormClose());
    EXPECT_EQ(keyDialog().Lines.size(), 1u);
    prompts().expectQuestion(true, accounts::kVerteilungUnvollstaendigFrage);
    // Answering yes discards the lines without writing anything.
    EXPECT_TRUE(keyDialog().FormClose());
    EXPECT_TRUE(keyDialog().Lines.empty());
    EXPECT_EQ(costTables(), before);
    // An empty key closes without a question.
    EXPECT_TRUE(keyDialog().FormClose());
    EXPECT_TRUE(prompts().unexpected().isEmpty());
}

TEST_F(CostKeyTest, ClosingSavesACompleteKey)
{
    // A key that reaches 100 of 100 is complete, so closing saves it without a question.
    run({{10, 0, "100", {}}});
    EXPECT_TRUE(keyDialog().FormClose());
    EXPECT_EQ(savedLines(), QStringList{"10|Werkstatt|0||100.0000"});
    EXPECT_TRUE(prompts().questionsAsked().isEmpty());
}

TEST_F(CostKeyTest, AnInstanceDeletedMeanwhileRefusesTheSave)
{
    run({{40, 0, "100", {}}});
    // The instance is deleted after its line was taken, so the save has to check the instances
    // again.
    execute(QStringLiteral("delete from Kosten_ST where KS_Nr = 40"));
    const QStringList before = costTables();
    EXPECT_FALSE(keyDialog().cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), accounts::kKostenstelleAuswaehlenText);
    EXPECT_EQ(costTables(), before);
}

TEST_F(CostKeyTest, EachShowingOffersEveryInstanceOnceInNumberOrder)
{
    // Showing twice must not list any entry twice.
    keyDialog().FormShow();
    keyDialog().FormShow();
    EXPECT_EQ(keyDialog().cbKostenStelle.texts(),
              (QStringList{"10 Werkstatt", "20 Verwaltung", "30 Lager", "40 Kantine"}));
    EXPECT_EQ(keyDialog().cbKostenTraeger.texts(), (QStringList{"500 Produkt A", "510 Produkt B", "520 Produkt C"}));
}

TEST_F(CostKeyTest, TheKeyListShowsASavedKeyWithItsLines)
{
    auto& list = costs().KostenVerteilungsVerwaltung();
    list.KostenverteilungClick();
    // Only the fixture's key 1 is listed at first.
    EXPECT_EQ(list.KostenVerteilung->rowCount(), 1);
    run({{10, 0, "100", {}}});
    ASSERT_TRUE(keyDialog().cxButton1Click());
    // The list picks up the new key without being clicked again, and shows three lines in all: two
    // from key 1 and one from the new key.
    EXPECT_EQ(list.KostenVerteilung->rowCount(), 2);
    EXPECT_EQ(list.KostenVerteilungLists->rowCount(), 3);
}

}  // namespace coststest
