// Two users at once through the Firebird server on 127.0.0.1:3050: exporting the orders of one
// bank, and importing one ESR file. Each order and each credit is taken once.

#include "EsrRecords.h"
#include "PaymentFilesFixture.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TestServer.h"

#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "partners/payments/CreditTransferExport.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/TESRImport.h"
#include "partners/payments/TZahlungsListeISOXML.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <barrier>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace paymenttests;

// The arrays of per-user results, the barrier count and the thread loop all size themselves by
// this constant.
constexpr int kUsers = 2;

// Runs `work` for each user at the same moment, each with a session of its own on the server copy.
void atOnce(const platform::db::ConnectionParams& database, const books::BuchhaltungRow& settings,
            const std::function<void(int user, testsupport::TestSession& test)>& work,
            const std::function<QString(int user)>& programFolder = {})
{
    // Each thread completes its own setup (attach, settings, LoadInCS) before the barrier, so the
    // timed work of both users starts together.
    std::barrier start(kUsers);
    std::vector<std::thread> threads;
    for (int user = 0; user < kUsers; ++user) {
        // The barrier, parameters and callbacks are captured by reference and stay valid until the
        // joins below; user is copied so each thread keeps its own index.
        threads.emplace_back([&, user] {
            // Without a programFolder callback all users share the program directory. The export
            // test passes one folder per user so their CT_Export output stays apart.
            testsupport::TestSession test(programFolder ? programFolder(user) : testsupport::programDir());
            app::Session& session = *test.session;
            // Each thread attaches its own connection, so the two users are separate clients of
            // the server.
            session.UniDBConnection1().attach(database);
            books::readSettingsRow(settings, session.State());
            session.State().BH_Opened = true;
            session.ContoLoader().LoadInCS();
            // Without this wait one user could finish its work before the other had even attached,
            // and the race would not be exercised.
            start.arrive_and_wait();
            work(user, test);
            session.UniDBConnection1().detach();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Forty orders of one bank exported by two users at once must end in exactly one valid file
// holding all forty transfers, whichever user gets them.
TEST(PaymentServerTest, TwoUsersExportingOneBankWriteEachOrderOnce)
{
    const auto server = testsupport::TestServer::find();
    // The test fails with the server's message when no Firebird server is found.
    ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
    QString databaseFile;
    constexpr int kOrders = 40;
    {
        PaymentFilesBook book;
        book.addBank(1020, QStringLiteral("CH9300762011623852957"), QStringLiteral("UBSWCHZH80A"));
        for (int op = 1; op <= kOrders; ++op)
            book.addOrder({.opNr = op});
        databaseFile = book.connection().params().database;
        // The local database is detached before copying; the users then share the server copy, not
        // this file.
        book.connection().detach();
        testsupport::ServerDatabaseCopy copy(*server, databaseFile);
        ASSERT_TRUE(copy.copied());

        // One program folder per user, each with its own CT.xml, so the files each user writes are
        // counted separately.
        QTemporaryDir folders[kUsers];
        QStringList messages[kUsers];
        for (const QTemporaryDir& folder : folders)
            ASSERT_TRUE(QFile::copy(QDir(testsupport::programDir()).filePath("CT.xml"), QDir(folder.path()).filePath("CT.xml")));
        atOnce(copy.params(), testsupport::SettingsRow(), [&](int user, testsupport::TestSession& test) {
            auto& list = test.session->PaymentFiles().ZahlungsListeISOXML();
            list.reload();
            list.SelectedBanks = {1020};
            list.dValuta = QDate(2025, 3, 20);
            list.bCTClick();
            // Each user's messages are stored from inside its thread and checked after both
            // threads have joined.
            messages[user] = test.prompts.messages();
        }, [&](int user) { return folders[user].path(); });

        int transfers = 0;
        int files = 0;
        for (int user = 0; user < kUsers; ++user) {
            SCOPED_TRACE(user);
            const QDir exported(QDir(folders[user].path()).filePath("CT_Export"));
            for (const QString& name : exported.entryList(QDir::Files)) {
                ++files;
                const QString path = exported.filePath(name);
                EXPECT_EQ(schemaErrors(path), QString());
                // One InstrId line per transfer, so the sum over all files should be 40.
                transfers += static_cast<int>(linesUnder(flattenXml(path), "Document/CstmrCdtTrfInitn/PmtInf/CdtTrfTxInf/PmtId/InstrId=").size());
            }
            // Each user sees exactly one message: success for the user that exported, and
            // "exported meanwhile" or "no pending orders" for the other.
            ASSERT_EQ(messages[user].size(), 1);
            EXPECT_TRUE(messages[user].front().startsWith(QStringLiteral("Export erfolgreich!\n"))
                        || messages[user].front() == partners::payments::kExportedMeanwhileText
                        || messages[user].front() == partners::payments::kNoPendingOrdersText)
                << messages[user].front().toStdString();
        }
        // Only one file in total across both folders shows that no order went into two files.
        EXPECT_EQ(files, 1);
        EXPECT_EQ(transfers, kOrders);
        platform::db::Connection check;
        check.attach(copy.params());
        // On the server every order ends marked DTA_erstellt = 1 with a non-empty InstrID.
        EXPECT_EQ(testsupport::scalar(check, "select count(*) from ZahlBuchungenKredi where DTA_erstellt = 1 and InstrID <> ''"),
                  kOrders);
        check.detach();
    }
}

// Two users importing the same ESR file at once: exactly one imports it, and its credits and its
// file record exist once.
TEST(PaymentServerTest, TwoUsersImportingOneEsrFileStageItsCreditsOnce)
{
    const auto server = testsupport::TestServer::find();
    ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
    testsupport::InSession<testsupport::PostingBookkeeping> book;
    // Profile "Post" gives the positions and lengths of the debtor and reference fields; the
    // import below selects it by this code.
    book.execute(QStringLiteral("insert into ESR (Code, RecordType, RecordsSeparation, Positio_Debi, Zeichen_Debi, "
                                "Positio_Re, Zeichen_Re, Gegenkonto) values ('Post', 1, 1, 11, 6, 23, 4, '1020 Bank')"));
    constexpr int kCredits = 200;
    QByteArray content;
    // 200 type-3 credits of 1000 each for debtor 100001 follow, then a total record whose amount
    // 1000 × 200 = 200000 and count 200 match them.
    for (int n = 1; n <= kCredits; ++n)
        content += type3Credit("002", esrReference(100001, n), 1000, "250314") + "\n";
    content += type3Total("999", 1000LL * kCredits, kCredits, "250315", 0) + "\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("esr.v11");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QString databaseFile = book.databaseParams().database;
    // Detached for copying and reattached at the end, so the fixture is attached again when the
    // test finishes.
    book.connection().detach();
    testsupport::ServerDatabaseCopy copy(*server, databaseFile);
    ASSERT_TRUE(copy.copied());

    bool imported[kUsers] = {};
    QStringList messages[kUsers];
    atOnce(copy.params(), testsupport::PostingBookkeeping::settings(), [&](int user, testsupport::TestSession& test) {
        // A no-op handler is bound for the result window, so the import does not wait on a dialog.
        test.session->dialogs().bind(test.session->PaymentFiles().ESRImport().ESRResult(),
                                     [](partners::payments::TESRResult&) {});
        // A user who finds the file imported already does not import it again.
        test.prompts.expectQuestion(false);
        auto& esr = test.session->PaymentFiles().ESRImport();
        esr.cbCode = QStringLiteral("Post");
        esr.cbCodePropertiesEditValueChanged();
        esr.cxButtonEdit1 = path;
        // The click's return value records whether this user imported the file.
        imported[user] = esr.bImportESRClick();
        // Messages and questions asked are joined, so a failing check prints each user's whole
        // exchange.
        messages[user] = test.prompts.messages() + test.prompts.questionsAsked();
    });
    // Equal values would mean both users imported, or neither did.
    EXPECT_NE(imported[0], imported[1]) << messages[0].join('\n').toStdString() << messages[1].join('\n').toStdString();
    platform::db::Connection check;
    check.attach(copy.params());
    // Exactly 200 staged credits and one ESR_Dateien row show that the second user staged nothing.
    EXPECT_EQ(testsupport::scalar(check, "select count(*) from CBuchung"), kCredits);
    EXPECT_EQ(testsupport::scalar(check, "select count(*) from ESR_Dateien"), 1);
    check.detach();
    book.connection().attach(book.databaseParams());
}

}  // namespace
