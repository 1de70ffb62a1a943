// The ESR import: credits staged as pending bookings of the batch, what is refused before anything
// is staged, a file imported twice, an error in the middle, and the batch posting settling the
// debtors' items afterwards.

#include "EsrRecords.h"

#include "support/BatchBookkeeping.h"

#include "app/TForm1.h"
#include "journal/BatchPosting.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/TESRImport.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace paymenttests;
using partners::payments::TESRImport;
using partners::payments::TESRResult;
using platform::Money;
using testsupport::m;

// Each test starts with one ESR profile, "Post", whose debtor field of 6 characters at position 11
// and invoice field of 4 at position 23 match what esrReference writes; it is selected in the
// session state. The result dialog is answered automatically, and its figures and unstaged lines
// are kept for the assertions.
class EsrImportTest : public testsupport::BatchBookkeeping, public testing::Test {
protected:
    EsrImportTest()
    {
        execute(QStringLiteral(
            "insert into ESR (Code, RecordType, Teilnehmer_Nr, RecordsSeparation, Positio_Debi, Zeichen_Debi, Positio_Re, "
            "Zeichen_Re, Gegenkonto) values ('Post', 1, '01-162-8', 1, 11, 6, 23, 4, '1020 Bank')"));
        session().State().ESR_Code = QStringLiteral("Post");
        // shownResult keeps the six fields in the order later compared: transactions, rate, total,
        // creation date, charges, unknown debtors. The unstaged lines follow, and OK closes the
        // dialog.
        session().dialogs().bind(esr().ESRResult(), [this](TESRResult& result) {
            ++resultsShown;
            shownResult = {result.eATransaktionen, result.eTransKurs, result.eGesamtBetrag, result.eErstellungsDatum,
                           result.eTaxes, result.eEDebitor};
            shownResult += result.Unstaged;
            result.bOKClick();
        });
        esr().FormShow();
    }

    TESRImport& esr() { return session().PaymentFiles().ESRImport(); }

    // The file is truncated on open, so a second write under the same name replaces the content
    // instead of appending to it.
    QString write(const QByteArray& content, const QString& name = QStringLiteral("esr.v11"))
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    // Sets the chosen path as the dialog's file and presses the import button; the bool is what
    // that button returns.
    bool import(const QByteArray& content, const QString& name = QStringLiteral("esr.v11"))
    {
        esr().cxButtonEdit1 = write(content, name);
        return esr().bImportESRClick();
    }

    // A type-3 file of line-separated records: the credits and one total over them.
    static QByteArray type3File(const std::vector<QByteArray>& credits, long long totalCents, long long charges = 0)
    {
        QByteArray content;
        for (const QByteArray& credit : credits)
            content += credit + "\r\n";
        // The total counts exactly the credits passed and always carries the creation date 250315.
        return content + type3Total("999", totalCents, static_cast<int>(credits.size()), "250315", charges) + "\r\n";
    }

    // Counts the imported files the books remember; a file is recorded only when its import goes
    // through.
    int recordedFiles() { return rows("ESR_Dateien"); }

    QTemporaryDir files;
    int resultsShown = 0;
    QStringList shownResult;
};

TEST_F(EsrImportTest, CreditsAndReversalsBecomePendingBookingsOfTheBatch)
{
    // A first group of one credit of 120.00 with 1.50 charges, then a reversal group of 20.00.
    const QByteArray content = type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314")}, 12000, 150)
                             + type3Credit("105", esrReference(45, 4712), 2000, "250313") + "\r\n"
                             + type3Total("995", 2000, 1, "250315", 0);
    ASSERT_TRUE(import(content));

    const std::vector<books::CBuchungRow> staged = pendingRows();
    ASSERT_EQ(staged.size(), 2u);
    // The document number comes from the reference's invoice digits and the credited account from
    // its debtor digits, so 100001 and 45 are debited to no one but credited.
    struct Expected { const char* beleg; QDate date; const char* text; int haben; const char* amount; };
    const Expected expected[] = {
        {"4711", QDate(2025, 3, 14), "ESR Gutschrift", 100001, "120.00"},
        {"4712", QDate(2025, 3, 13), "ESR Storno", 45, "-20.00"},
    };
    for (std::size_t i = 0; i < staged.size(); ++i) {
        SCOPED_TRACE(expected[i].beleg);
        const books::CBuchungRow& row = staged[i];
        EXPECT_EQ(row.Beleg_Nr, QString::fromLatin1(expected[i].beleg));
        EXPECT_EQ(row.OPBeleg_Nr, QString::fromLatin1(expected[i].beleg));
        EXPECT_EQ(row.BelegDatum, expected[i].date);
        // The posting date is the totals' creation date, 15.03.2025, while each document date is
        // its own credit date.
        EXPECT_EQ(row.BuchungsDatum, QDate(2025, 3, 15));
        EXPECT_EQ(row.Text1, QString::fromLatin1(expected[i].text));
        EXPECT_EQ(row.SollKonto_Nr, 1020);
        EXPECT_EQ(row.Soll, label(1020));
        EXPECT_EQ(row.HabenKonto_Nr, expected[i].haben);
        EXPECT_EQ(row.Haben, label(expected[i].haben));
        EXPECT_EQ(row.BasisBetrag, m(expected[i].amount));
        // For a debtor in the base currency only BasisBetrag carries the amount, and FremdWaehrung
        // is "e"; the foreign debtor below shows the other case.
        EXPECT_TRUE(row.Betrag.isZero());
        EXPECT_EQ(row.FremdWaehrung, QStringLiteral("e"));
        EXPECT_EQ(row.MwSt_Code, QString());
        EXPECT_TRUE(row.MwStBetrag.isZero());
    }
    EXPECT_EQ(label(45), QStringLiteral("0045 Kleinkunde"));

    // The total nets the groups: 120.00 less the reversal's 20.00 gives 100.00, and the charges of
    // 1.50 come from the 150 cents on the first total.
    EXPECT_EQ(esr().BetragCurr, m("100.00"));
    EXPECT_EQ(esr().TaxesCurr, m("1.50"));
    EXPECT_EQ(esr().ATransaktionen_I, 2);
    EXPECT_EQ(esr().Erstellungsdatum, QStringLiteral("15.03.25"));
    EXPECT_EQ(esr().TransKurs, QString());
    EXPECT_EQ(esr().ECount, 0);
    EXPECT_EQ(resultsShown, 1);
    // The rate is empty because no credit was in a foreign currency, and the last "0" is the count
    // of unknown debtors.
    EXPECT_EQ(shownResult, (QStringList{"2", "", "100.00", "15.03.25", "1.50", "0"}));
    EXPECT_EQ(recordedFiles(), 1);
    // Importing does not touch the check box of the window "Buchungen erfassen".
    EXPECT_FALSE(engine().cxCheckBox1);
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('\n').toStdString();
}

TEST_F(EsrImportTest, AnUnknownDebtorIsCountedAndListedAndAForeignDebtorPaysInItsCurrency)
{
    // Debtor 999999 has no account, so its 50.00 is not staged but counted and listed with its
    // line and reference.
    const QString unknown = esrReference(999999, 1);
    ASSERT_TRUE(import(type3File({type3Credit("002", unknown, 5000, "250314"),
                                  type3Credit("002", esrReference(100002, 4713), 10000, "250314")},
                                 15000)));
    const std::vector<books::CBuchungRow> staged = pendingRows();
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].HabenKonto_Nr, 100002);
    EXPECT_EQ(staged[0].Betrag, m("100.00"));
    EXPECT_EQ(staged[0].FremdWaehrung, QStringLiteral("EUR"));
    // 100.00 paid in EUR is staged with a base amount of 108.00, so the conversion applied to this
    // debtor is 1.08.
    EXPECT_EQ(staged[0].BasisBetrag, m("108.00"));
    EXPECT_EQ(esr().ECount, 1);
    ASSERT_EQ(esr().Unstaged.size(), 1u);
    EXPECT_EQ(esr().Unstaged[0].line, 1);
    EXPECT_EQ(esr().Unstaged[0].reference, unknown);
    // The first five fields are the totals; what remains is the count of unknown debtors and one
    // text line per unstaged credit.
    EXPECT_EQ(shownResult.mid(5), (QStringList{"1", "Zeile 1: Referenz " + unknown + ", Betrag 50.00"}));
}

TEST_F(EsrImportTest, RefusalsBeforeStagingStageNothing)
{
    const QByteArray good = type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314")}, 12000);
    struct Case {
        const char* name;
        std::function<void(TESRImport&)> change;
        QByteArray content;
        QString message;  // the start of the one message shown
    };
    // Each case changes one input before pressing import and expects a single message, no staged
    // row, no recorded file and the batch window unchanged.
    const Case cases[] = {
        {"no file", [](TESRImport& e) { e.cxButtonEdit1.clear(); }, good, "Bitte wählen Sie ein ESR-File aus!"},
        {"position not a number", [](TESRImport& e) { e.ePositionDeNr = "x"; }, good, "'x' ist kein gültiger Integerwert."},
        {"position beyond the reference", [](TESRImport& e) { e.ePositionDeNr = "28"; }, good,
         "Die Position der Debitor-Nr muss zwischen 1 und 27 liegen!"},
        {"no characters", [](TESRImport& e) { e.eZeichenReNr = "0"; }, good,
         "Die Anzahl Zeichen der Rechnungs-Nr muss mindestens 1 sein!"},
        {"record type", [](TESRImport& e) { e.eRecordType = "Typ 5"; }, good,
         "Bitte wählen Sie als Record Typ \"Gutschriftsrecord Typ 3\" oder \"Gutschriftsrecord Typ 4\"!"},
        {"unknown counter account", [](TESRImport& e) { e.eGegenkonto = "1099 Nirgends"; }, good,
         "Das Gegenkonto \"1099 Nirgends\" ist nicht im Kontenplan!"},
        {"partner as counter account", [](TESRImport& e) { e.eGegenkonto = "100001 Kunde"; }, good,
         "Das Gegenkonto \"100001 Kunde\" ist nicht im Kontenplan!"},
        {"faulty file", {}, good.left(150), "Die ESR-Datei %1 ist fehlerhaft (Zeile 2): der Record ist zu kurz"},
    };
    // FormShow and a fresh write restore the dialog before each case, so a change from one case
    // does not carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        esr().FormShow();
        esr().cxButtonEdit1 = write(c.content);
        if (c.change)
            c.change(esr());
        prompts().clearMessages();
        EXPECT_FALSE(esr().bImportESRClick());
        ASSERT_EQ(prompts().messages().size(), 1);
        // Where a message names the file, %1 is replaced by the path just written.
        EXPECT_TRUE(prompts().messages().front().startsWith(c.message.contains("%1") ? c.message.arg(esr().cxButtonEdit1) : c.message))
            << prompts().messages().front().toStdString();
        EXPECT_EQ(rows("CBuchung"), 0);
        EXPECT_EQ(recordedFiles(), 0);
        EXPECT_FALSE(engine().cxCheckBox1);
    }
    // A renamed counter account is still found by its number.
    esr().FormShow();
    esr().eGegenkonto = QStringLiteral("1020 Alte Bank");
    ASSERT_TRUE(import(good));
    ASSERT_EQ(pendingRows().size(), 1u);
    EXPECT_EQ(pendingRows()[0].SollKonto_Nr, 1020);
}

TEST_F(EsrImportTest, AFileImportedBeforeIsStagedAgainOnlyWhenTheBookkeeperSaysSo)
{
    const QByteArray lines = type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314")}, 12000);
    ASSERT_TRUE(import(lines));
    // The same records with other line ends and under another name are the same file.
    QByteArray unixLines = lines;
    // Only the line ends and the file name differ, so whether a file was imported before depends
    // on its records, not on how they are separated.
    unixLines.replace("\r\n", "\n");
    // Declining the question leaves the first import's one booking and one recorded file; agreeing
    // stages the records a second time and records the file again.
    prompts().expectQuestion(false);
    EXPECT_FALSE(import(unixLines, QStringLiteral("kopie.v11")));
    EXPECT_EQ(prompts().questionsAsked(),
              QStringList{QStringLiteral("Die ESR-Datei %1 wurde bereits am 15.03.2025 importiert. Trotzdem nochmals importieren?")
                              .arg(files.filePath("kopie.v11"))});
    EXPECT_EQ(rows("CBuchung"), 1);
    EXPECT_EQ(recordedFiles(), 1);
    prompts().expectQuestion(true);
    EXPECT_TRUE(import(unixLines, QStringLiteral("kopie.v11")));
    EXPECT_EQ(rows("CBuchung"), 2);
    EXPECT_EQ(recordedFiles(), 2);
    // Every answer prepared for a question must have been used.
    EXPECT_TRUE(prompts().pendingExpectations().isEmpty());
}

TEST_F(EsrImportTest, AnErrorInTheMiddleStagesNothing)
{
    // The trigger refuses any insert of a reversal row, so the second of three credits fails after
    // the first was staged; the total of 13'000 cents is 12'000 - 2'000 + 3'000, which lets the
    // file pass the reader first.
    execute(QStringLiteral("create exception E_KEIN_STORNO 'Storno gesperrt'"));
    execute(QStringLiteral("create trigger T_KEIN_STORNO for CBuchung before insert as begin "
                           "if (new.Text1 = 'ESR Storno') then exception E_KEIN_STORNO; end"));
    const QByteArray content = type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314"),
                                          type3Credit("105", esrReference(100001, 4712), 2000, "250314"),
                                          type3Credit("002", esrReference(45, 4713), 3000, "250314")},
                                         13000);
    EXPECT_FALSE(import(content));
    EXPECT_EQ(prompts().messages(), QStringList{books::messages::kDbErrorRollback});
    // The failure rolls back the credit already staged, and the result dialog is never shown.
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(recordedFiles(), 0);
    EXPECT_EQ(resultsShown, 0);
    EXPECT_FALSE(engine().cxCheckBox1);
}

// Presses "Abbrechen" once the given number of credits has been staged.
class CancellingProgress final : public platform::Progress {
public:
    explicit CancellingProgress(std::int64_t after) : after_(after) {}
    void start(const QString&, std::int64_t) override {}
    void step(std::int64_t done) override { done_ = done; }
    void finish() override {}
    bool cancelled() const override { return done_ >= after_; }

private:
    std::int64_t after_;
    std::int64_t done_ = 0;
};

TEST_F(EsrImportTest, AbbrechenWhileStagingStagesNothing)
{
    // Two means the cancel comes after the second of the three credits; the total of 17'000 cents
    // is 12'000 + 2'000 + 3'000.
    CancellingProgress progress(2);
    esr().setProgress(progress);
    const QByteArray content = type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314"),
                                          type3Credit("002", esrReference(100001, 4712), 2000, "250314"),
                                          type3Credit("002", esrReference(45, 4713), 3000, "250314")},
                                         17000);
    EXPECT_FALSE(import(content));
    EXPECT_EQ(prompts().messages(),
              QStringList{QStringLiteral("Der Import der ESR-Datei %1 wurde abgebrochen, es wurde nichts gebucht.")
                              .arg(files.filePath("esr.v11"))});
    // The two credits already staged are gone too, so a cancelled import leaves nothing behind.
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(recordedFiles(), 0);
    EXPECT_EQ(resultsShown, 0);
    EXPECT_FALSE(engine().cxCheckBox1);
}

TEST_F(EsrImportTest, TheBatchPostingSettlesTheDebtorsItemsWithTheBooksSound)
{
    // Invoices of 120.00 and 80.00; the second reference carries 815, which the four-digit invoice
    // field pads to "0815", the number of the second invoice.
    invoice(100001, QStringLiteral("4711"), "120.00");
    invoice(100001, QStringLiteral("0815"), "80.00");
    ASSERT_TRUE(import(type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314"),
                                  type3Credit("002", esrReference(100001, 815), 3000, "250314")},
                                 15000)));
    const auto posted = session().Batch().bBookingOutClick();
    ASSERT_EQ(posted.size(), 2u);
    for (const journal::RowPosting& row : posted)
        EXPECT_TRUE(row.outcome.committed()) << row.outcome.message.toStdString();
    // The 120.00 credit settles 4711 completely, so its item is gone, while 80.00 less the 30.00
    // received leaves 50.00 open on 0815.
    EXPECT_FALSE(item(100001, QStringLiteral("4711")));
    ASSERT_TRUE(item(100001, QStringLiteral("0815")));
    EXPECT_EQ(item(100001, QStringLiteral("0815"))->OffenerBetrag, m("50.00"));
    // Posting consumes the staged rows, so none are left pending.
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(bookViolations(), QStringList());
}

TEST_F(EsrImportTest, TheMenuEntryShowsTheProfileAndStagingEndsWithTheDialog)
{
    const QString path = write(type3File({type3Credit("002", esrReference(100001, 4711), 12000, "250314")}, 12000));
    int shown = 0;
    // The menu shows the dialog with an empty file and the profile's values; RecordType 1 appears
    // as kRecordType3 and separation 1 as rgRecords 1.
    session().dialogs().bind(esr(), [&](TESRImport& dialog) {
        ++shown;
        EXPECT_EQ(dialog.cxButtonEdit1, QString());
        EXPECT_EQ(dialog.cbCodeItems, QStringList{"Post"});
        EXPECT_EQ(dialog.cbCode, QStringLiteral("Post"));
        EXPECT_EQ(dialog.eRecordType, TESRImport::kRecordType3);
        EXPECT_EQ(dialog.rgRecords, 1);
        EXPECT_EQ(dialog.eTeilnehmer_Nr, QStringLiteral("01-162-8"));
        EXPECT_EQ(dialog.ePositionDeNr, QStringLiteral("11"));
        EXPECT_EQ(dialog.eZeichenReNr, QStringLiteral("4"));
        EXPECT_EQ(dialog.eGegenkonto, QStringLiteral("1020 Bank"));
        dialog.cxButtonEdit1 = path;
        EXPECT_TRUE(dialog.bImportESRClick());
    });
    // A stale path is set first, to prove the menu entry clears it.
    esr().cxButtonEdit1 = QStringLiteral("alt.v11");
    session().Form1().run(books::Command::mESRImportClick);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(rows("CBuchung"), 1);
    // The import stages through a poster of its own: the window "Buchungen erfassen" stays as it was.
    EXPECT_FALSE(engine().cxCheckBox1);
}

}  // namespace
