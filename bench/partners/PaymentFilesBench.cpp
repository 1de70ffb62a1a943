// The payment files at their sizes: a credit-transfer file of 10,000 orders on three banks against a
// bare QXmlStreamReader pass over the file written; a type-3 ESR file of 100,000 credits (or the
// number given as argument) read and checked against a bare pass over its records, and staged
// through the posting engine against bare inserts of the same pending rows. Prints each ratio as
// the median of five rounds after a warm-up.
//
// The staging ratio once read 3.91 and then 1.38: the bare inserts went into the bookkeeping the
// staging had just filled, behind its 100,000 unwritten rows. Each round now stages into a fresh
// bookkeeping and inserts into another, with the disk's dirty pages written out before each side
// and the side timed first alternating.

#include "partners/EsrRecords.h"  // tests/partners: the records of both types

#include "common/BookSize.h"
#include "common/EngineWork.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "books/datamodule/CBuchungRow.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "partners/payments/CreditTransferExport.h"
#include "partners/payments/EsrFileReader.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/TESRImport.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

namespace {

using benchsupport::Aim;
using benchsupport::Rounds;
using Books = testsupport::InSession<testsupport::PostingBookkeeping>;
using namespace paymenttests;

// The order count serves as the insert loop's bound, as the number the export must report, and as
// the divisor for the engine work per order.
constexpr benchsupport::Sized kOrders{10000, 100};

// The orders the export writes: 10,000 on three banks, in a fresh bookkeeping (the export marks
// the orders it wrote).
void openOrders(Books& books)
{
    platform::db::Connection& connection = books.connection();
    // All bank and order rows go in under one transaction, committed once after the last order.
    platform::db::TransactionGuard transaction(connection);
    // There are three paying accounts, 1020 to 1022; the third carries an account number in
    // Bankkonto_Nr instead of an IBAN.
    books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, IBAN, SWIFT) values (1020, 'CH9300762011623852957', 'UBSWCHZH80A')"));
    books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, IBAN, SWIFT) values (1021, 'CH5604835012345678009', 'CRESCHZZ80A')"));
    books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, Bankkonto_Nr, SWIFT) values (1022, '80-2-2', 'POFICHBEXXX')"));
    // One prepared statement is rebound for each order; only the account, item number, name and
    // amount change, while the partner and its bank details are the same in every row.
    platform::db::Statement order(connection, QStringLiteral(
        "insert into ZahlBuchungenKredi (Konto_Nr, OP_Nr, DK_Nr, DK_Name, Ort, LaenderCode, BIC, IBAN, Betrag, Waehrung, DTA) "
        "values (:Konto_Nr, :OP_Nr, 200001, :Name, 'Zürich', 'CH', 'UBSWCHZH80A', 'CH9300762011623852957', :Betrag, 'CHF', 1)"));
    // op % 3 spreads the orders over the banks: op 1 goes to 1021, op 2 to 1022 and op 3 to 1020,
    // so 1021 gets 3,334 of the 10,000 and the others 3,333 each. Amounts run from 10.01 (op 1) to
    // 110.00 (op 10,000), and each name holds an ampersand and an umlaut.
    for (int op = 1; op <= kOrders; ++op)
        order.setInt(QStringLiteral("Konto_Nr"), 1020 + op % 3).setInt(QStringLiteral("OP_Nr"), op)
            .setString(QStringLiteral("Name"), QStringLiteral("Lieferant %1 & Söhne").arg(op))
            .setMoney(QStringLiteral("Betrag"), platform::Money::fromCents(1000 + op)).execute();
    transaction.commit();
}

// Times the export against a bare read of the file it wrote. elements, bytes and work live outside
// the rounds, so the last round's values reach the printout after them.
void creditTransfer(Rounds& rounds, const QString& folder)
{
    int elements = 0;
    qint64 bytes = 0;
    benchsupport::EngineWork work;
    rounds.run([&](int) {
        Books books;
        openOrders(books);
        // Writes out the pages the inserts left dirty, so their flushing does not fall into the
        // export's time.
        benchsupport::settleDisk();
        partners::payments::CreditTransferResult result;
        // These are the engine counters before the export; their difference after it, divided by
        // the order count, gives the work per transfer.
        const benchsupport::EngineWork before = benchsupport::EngineWork::of(books.connection());
        const benchsupport::Timing exported = benchsupport::timingOf([&] {
            // The file goes into the temporary folder and covers the three banks' orders; result
            // names the file and counts the transfers.
            result = partners::payments::CreditTransferExport(books.connection()).run(
                {QDir(testsupport::programDir()).filePath(QStringLiteral("CT.xml")), folder, {1020, 1021, 1022},
                 QStringLiteral("Bench"), QDate(2025, 3, 20), QDateTime(QDate(2025, 3, 15), QTime(12, 0)), QStringLiteral("Muster AG")});
        });
        // A failed or short export ends the round without recording anything, so no ratio rests on
        // a file that lacks orders.
        if (!rounds.check(result.kind == partners::payments::CreditTransferResult::Kind::Written && result.transfers == kOrders,
                          "the export writes every order: " + result.message.toStdString()))
            return;
        work = (benchsupport::EngineWork::of(books.connection()) - before).per(kOrders);
        // Reset each round, since the counter is captured by reference and would otherwise add up
        // over the rounds.
        elements = 0;
        // Reads the whole file once and counts only start elements, keeping nothing; this is the
        // floor the export is measured against.
        const benchsupport::Timing bare = benchsupport::timingOf([&] {
            QFile file(result.filePath);
            file.open(QIODevice::ReadOnly);
            QXmlStreamReader reader(&file);
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    ++elements;
        });
        // The size is taken before the file is removed; removing it keeps the rounds' files from
        // piling up in the folder.
        bytes = QFileInfo(result.filePath).size();
        QFile::remove(result.filePath);
        rounds.record("export 10,000 transfers on three banks", exported.ms);
        rounds.record("bare QXmlStreamReader pass over the file", bare.ms);
        // Ratios are recorded per round, for wall and processor time alike, so the printed median
        // is a median of ratios, not a ratio of median times.
        rounds.record("export / bare pass", exported.ms / bare.ms);
        rounds.record("export / bare pass, processor time", exported.cpuMs / bare.cpuMs);
    });
    std::printf("credit transfers: %d elements, %lld bytes\n", elements, static_cast<long long>(bytes));
    std::printf("per transfer exported: %s\n", work.describe().c_str());
    rounds.print("export 10,000 transfers on three banks", Aim::none(), "ms");
    rounds.print("bare QXmlStreamReader pass over the file", Aim::none(), "ms");
    rounds.print("export / bare pass", Aim::none());
    rounds.print("export / bare pass, processor time", Aim::none());
}

QByteArray esrFile(int credits)
{
    QByteArray content;
    // Each record is 100 characters plus CRLF, 102 bytes, and the total record adds one more. The
    // cast makes the product a qsizetype, so large counts do not overflow int.
    content.reserve(static_cast<qsizetype>(credits + 1) * 102);
    long long total = 0;
    for (int n = 1; n <= credits; ++n) {
        // References cycle every 10,000 credits, so 100,000 credits use each one ten times;
        // amounts run from 1,000 to 1,499 cents.
        content += type3Credit("002", esrReference(100001, n % 10000), 1000 + n % 500, "250314") + "\r\n";
        total += 1000 + n % 500;
    }
    // total is the sum of the amounts in cents. For 100,000 credits, n % 500 runs through 0 to 499
    // exactly 200 times, so the total is 100,000 × 1,000 + 200 × 124,750 = 124,950,000.
    content += type3Total("999", total, credits, "250315", 0) + "\r\n";
    return content;
}

// The same fields the reader takes from each record, without a check.
std::vector<partners::payments::EsrCredit> bareRecords(const QByteArray& content)
{
    std::vector<partners::payments::EsrCredit> taken;
    // Steps 102 bytes at a time, relying on the 100-character records and CRLF that esrFile
    // writes; the bound stops before any trailing piece shorter than a record.
    for (qsizetype at = 0; at + 100 <= content.size(); at += 102) {
        const QByteArrayView record(content.constData() + at, 100);
        // Records beginning with '9' are skipped, so only the other records become credits.
        if (record[0] == '9')
            continue;
        partners::payments::EsrCredit credit;
        // Fixed columns: participant at 3–11, reference at 12–38, amount in cents at 39–48, and
        // credit date as year, month and day at 71–76, with the year read as 2000 plus two digits.
        credit.participant = QString::fromLatin1(record.sliced(3, 9));
        credit.reference = QString::fromLatin1(record.sliced(12, 27));
        credit.amount = platform::Money::fromCents(record.sliced(39, 10).toLongLong());
        credit.creditDate = QDate(2000 + record.sliced(71, 2).toInt(), record.sliced(73, 2).toInt(), record.sliced(75, 2).toInt());
        taken.push_back(std::move(credit));
    }
    return taken;
}

void esrRead(Rounds& rounds, const QByteArray& content, int credits)
{
    // Both sides read the same bytes in memory, so no disk access is timed. The checks follow both
    // timings and do not end the round, so the ratios are recorded even when one check fails.
    rounds.run([&](int) {
        bool read = false;
        const benchsupport::Timing reader = benchsupport::timingOf([&] {
            // Success means the returned variant holds an EsrFile; any other alternative counts as
            // a failed read.
            read = std::holds_alternative<partners::payments::EsrFile>(partners::payments::readEsrFile(
                content, partners::payments::EsrRecordType::Type3, partners::payments::EsrSeparation::Lines));
        });
        std::size_t taken = 0;
        const benchsupport::Timing bare = benchsupport::timingOf([&] { taken = bareRecords(content).size(); });
        rounds.check(read, "the reader takes the ESR file");
        rounds.check(taken == static_cast<std::size_t>(credits), "the bare pass takes every credit");
        rounds.record("read and check the ESR file", reader.ms);
        rounds.record("bare pass over its records (fields taken, unchecked)", bare.ms);
        rounds.record("reader / bare pass", reader.ms / bare.ms);
        rounds.record("reader / bare pass, processor time", reader.cpuMs / bare.cpuMs);
    });
    rounds.print("read and check the ESR file", Aim::none(), "ms");
    rounds.print("bare pass over its records (fields taken, unchecked)", Aim::none(), "ms");
    rounds.print("reader / bare pass", Aim::none());
    rounds.print("reader / bare pass, processor time", Aim::none());
}

// Stages the credits of the file at `path` through "Importieren"; the credits it could not stage.
int stage(Books& books, const QString& path, bool& staged)
{
    // Fills the import form's fields as a user would and presses the import button, with the
    // result dialog bound to an empty handler before the click.
    partners::payments::TESRImport& import = books.session().PaymentFiles().ESRImport();
    books.session().dialogs().bind(import.ESRResult(), [](partners::payments::TESRResult&) {});
    import.cxButtonEdit1 = path;
    import.eRecordType = partners::payments::TESRImport::kRecordType3;
    import.rgRecords = 1;
    import.ePositionDeNr = QStringLiteral("11");
    import.eZeichenDeNr = QStringLiteral("6");
    import.ePositionReNr = QStringLiteral("23");
    import.eZeichenReNr = QStringLiteral("4");
    import.eGegenkonto = QStringLiteral("1020 Bank");
    staged = import.bImportESRClick();
    return import.ECount;
}

void insertBare(Books& books, const books::CBuchungRow& model, int count)
{
    // One transaction covers all rows and is committed once after the last insert.
    platform::db::TransactionGuard transaction(books.connection());
    books::PendingBookingStore& store = books.session().DataModule1().PendingBookings();
    for (int n = 0; n < count; ++n) {
        // Each row copies the model and takes a fresh number from the CBuchungNr generator, so the
        // rows differ only in CBuchung_Nr.
        books::CBuchungRow row = model;
        row.CBuchung_Nr = books::GetNextID(books.connection(), books::Generator::CBuchungNr);
        store.insert(row);
    }
    transaction.commit();
}

int pendingRows(Books& books)
{
    return static_cast<int>(testsupport::scalar(books.connection(), QStringLiteral("select count(*) from CBuchung")));
}

void esrStaging(Rounds& rounds, const QString& path, int credits)
{
    // The model row comes out of staging, so the bare side cannot run until one staging has
    // succeeded; stagingWork and bareWork keep the last round's figures for the printout.
    std::optional<books::CBuchungRow> model;   // the first row staged in the warm-up, inserted bare
    int unstaged = 0;
    benchsupport::EngineWork stagingWork;   // of the last round
    benchsupport::EngineWork bareWork;
    rounds.run([&](int round) {
        Books staging;
        Books bare;
        benchsupport::Timing stagingTime;
        benchsupport::Timing bareTime;
        bool staged = false;
        const auto timeStaging = [&] {
            benchsupport::settleDisk();
            const benchsupport::EngineWork before = benchsupport::EngineWork::of(staging.connection());
            stagingTime = benchsupport::timingOf([&] { unstaged = stage(staging, path, staged); });
            // Divided by all credits, including any that did not stage.
            stagingWork = (benchsupport::EngineWork::of(staging.connection()) - before).per(credits);
            // Taken once, from the first round that stages; later rounds reuse it.
            if (!model && staged)
                model = staging.session().DataModule1().PendingBookings().readAll().front();
        };
        const auto timeBare = [&] {
            // Without a model there is nothing to copy, so bareTime stays as it is and the check
            // below ends the round.
            if (!model)
                return;
            benchsupport::settleDisk();
            const benchsupport::EngineWork before = benchsupport::EngineWork::of(bare.connection());
            // Inserts as many rows as were staged, so both sides write the same count.
            bareTime = benchsupport::timingOf([&] { insertBare(bare, *model, credits - unstaged); });
            bareWork = (benchsupport::EngineWork::of(bare.connection()) - before).per(credits);
        };
        // The first round stages first: its first row is the bare side's model.
        if (model) {
            // bothInTurn uses the round number to choose which side runs first.
            benchsupport::bothInTurn(round, timeBare, timeStaging);
        } else {
            timeStaging();
            timeBare();
        }
        // A round without a staged import or a model records nothing.
        if (!rounds.check(staged && model, "the import stages the credits"))
            return;
        // The staging books must hold one pending row per staged credit.
        rounds.check(staged && pendingRows(staging) == credits - unstaged, "every staged credit is a pending row");
        rounds.record("stage the credits through the posting engine", stagingTime.ms);
        rounds.record("bare inserts of the same pending rows", bareTime.ms);
        rounds.record("staging / bare inserts", stagingTime.ms / bareTime.ms);
        rounds.record("staging / bare inserts, processor time", stagingTime.cpuMs / bareTime.cpuMs);
    });
    // Printed after the rounds, so unstaged and the work figures are those of the last round.
    std::printf("ESR staging: %d credits, %d unstaged\n", credits, unstaged);
    std::printf("per credit staged: %s\n", stagingWork.describe().c_str());
    std::printf("per credit inserted bare: %s\n", bareWork.describe().c_str());
    rounds.print("stage the credits through the posting engine", Aim::none(), "ms");
    rounds.print("bare inserts of the same pending rows", Aim::none(), "ms");
    rounds.print("staging / bare inserts", Aim::none());
    rounds.print("staging / bare inserts, processor time", Aim::none());
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    // An optional first argument sets the number of credits; a missing, non-numeric or
    // non-positive one gives 0 or less and falls back to the default size, so "abc" or "-5" run
    // the default.
    const int asked = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    const int credits = asked > 0 ? asked : benchsupport::Sized{100000, 500};
    // The temporary folder, with the files written into it, is removed when main returns.
    QTemporaryDir folder;
    Rounds rounds;
    creditTransfer(rounds, folder.path());

    // Built once and shared: the read benchmark uses these bytes directly, and the staging reads
    // the copy written to disk at path.
    const QByteArray content = esrFile(credits);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("esr.v11"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(content);
    out.close();
    esrRead(rounds, content, credits);
    esrStaging(rounds, path, credits);
    // The exit code comes from the rounds, after all three parts have run.
    return rounds.exitCode();
}
