// The payment files at their sizes: a credit-transfer file of 10,000 orders on three banks against a
// bare QXmlStreamReader pass over the file written; a type-3 ESR file of 100,000 credits (or the
// number given as argument) read and checked against a bare pass over its records, and staged
// through the posting engine against bare inserts of the same pending rows. Prints times and ratios.

#include "partners/EsrRecords.h"  // tests/partners: the records of both types

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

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
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>

namespace {

using testsupport::timed;
using namespace paymenttests;

constexpr int kOrders = 10000;

void ratio(const char* what, qint64 work, qint64 bare)
{
    std::printf("%-56s %8.2f\n", what, bare > 0 ? static_cast<double>(work) / static_cast<double>(bare) : 0.0);
}

// Steps too short for whole milliseconds: the time in microseconds, returned in nanoseconds.
qint64 timedFinely(const char* step, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%-56s %8lld us\n", step, static_cast<long long>(elapsed / 1000));
    std::fflush(stdout);
    return elapsed;
}

void creditTransfer(testsupport::InSession<testsupport::PostingBookkeeping>& books, const QString& folder)
{
    platform::db::Connection& connection = books.connection();
    {
        platform::db::TransactionGuard transaction(connection);
        books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, IBAN, SWIFT) values (1020, 'CH9300762011623852957', 'UBSWCHZH80A')"));
        books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, IBAN, SWIFT) values (1021, 'CH5604835012345678009', 'CRESCHZZ80A')"));
        books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr, Bankkonto_Nr, SWIFT) values (1022, '80-2-2', 'POFICHBEXXX')"));
        platform::db::Statement order(connection, QStringLiteral(
            "insert into ZahlBuchungenKredi (Konto_Nr, OP_Nr, DK_Nr, DK_Name, Ort, LaenderCode, BIC, IBAN, Betrag, Waehrung, DTA) "
            "values (:Konto_Nr, :OP_Nr, 200001, :Name, 'Zürich', 'CH', 'UBSWCHZH80A', 'CH9300762011623852957', :Betrag, 'CHF', 1)"));
        for (int op = 1; op <= kOrders; ++op)
            order.setInt(QStringLiteral("Konto_Nr"), 1020 + op % 3).setInt(QStringLiteral("OP_Nr"), op)
                .setString(QStringLiteral("Name"), QStringLiteral("Lieferant %1 & Söhne").arg(op))
                .setMoney(QStringLiteral("Betrag"), platform::Money::fromCents(1000 + op)).execute();
        transaction.commit();
    }
    partners::payments::CreditTransferResult result;
    const qint64 exported = timed("export 10,000 transfers on three banks", [&] {
        result = partners::payments::CreditTransferExport(connection).run(
            {QDir(testsupport::programDir()).filePath(QStringLiteral("CT.xml")), folder, {1020, 1021, 1022},
             QStringLiteral("Bench"), QDate(2025, 3, 20), QDateTime(QDate(2025, 3, 15), QTime(12, 0)), QStringLiteral("Muster AG")});
    });
    if (result.kind != partners::payments::CreditTransferResult::Kind::Written || result.transfers != kOrders)
        std::printf("  the export did not write every order: %s\n", qPrintable(result.message));
    int elements = 0;
    const qint64 bare = timed("bare QXmlStreamReader pass over the file", [&] {
        QFile file(result.filePath);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement)
                ++elements;
    });
    std::printf("  %d elements, %lld bytes\n", elements, static_cast<long long>(QFileInfo(result.filePath).size()));
    ratio("export / bare pass", exported, bare);
}

void esr(testsupport::InSession<testsupport::PostingBookkeeping>& books, const QString& folder, int credits)
{
    QByteArray content;
    content.reserve(static_cast<qsizetype>(credits + 1) * 102);
    for (int n = 1; n <= credits; ++n)
        content += type3Credit("002", esrReference(100001, n % 10000), 1000 + n % 500, "250314") + "\r\n";
    long long total = 0;
    for (int n = 1; n <= credits; ++n)
        total += 1000 + n % 500;
    content += type3Total("999", total, credits, "250315", 0) + "\r\n";
    const QString path = QDir(folder).filePath(QStringLiteral("esr.v11"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(content);
    out.close();

    const qint64 read = timedFinely("read and check the ESR file", [&] {
        const auto file = partners::payments::readEsrFile(content, partners::payments::EsrRecordType::Type3,
                                                          partners::payments::EsrSeparation::Lines);
        if (!std::holds_alternative<partners::payments::EsrFile>(file))
            std::printf("  the file was refused\n");
    });
    // The same fields taken from each record, without a check.
    long long sum = 0;
    std::vector<partners::payments::EsrCredit> taken;
    const qint64 bareRead = timedFinely("bare pass over its records (fields taken, unchecked)", [&] {
        taken.reserve(static_cast<std::size_t>(credits));
        for (qsizetype at = 0; at + 100 <= content.size(); at += 102) {
            const QByteArrayView record(content.constData() + at, 100);
            if (record[0] == '9')
                continue;
            partners::payments::EsrCredit credit;
            credit.participant = QString::fromLatin1(record.sliced(3, 9));
            credit.reference = QString::fromLatin1(record.sliced(12, 27));
            credit.amount = platform::Money::fromCents(record.sliced(39, 10).toLongLong());
            credit.creditDate = QDate(2000 + record.sliced(71, 2).toInt(), record.sliced(73, 2).toInt(), record.sliced(75, 2).toInt());
            sum += credit.amount.isZero() ? 0 : 1;
            taken.push_back(std::move(credit));
        }
    });
    std::printf("  %lld credits taken\n", sum);
    ratio("reader / bare pass", read, bareRead);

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
    const qint64 staged = timed("stage the credits through the posting engine", [&] {
        if (!import.bImportESRClick())
            std::printf("  the import did not stage\n");
    });
    const books::CBuchungRow model = books.session().DataModule1().PendingBookings().readAll().front();
    const qint64 bare = timed("bare inserts of the same pending rows", [&] {
        platform::db::TransactionGuard transaction(books.connection());
        books::PendingBookingStore& store = books.session().DataModule1().PendingBookings();
        for (int n = 0; n < credits; ++n) {
            books::CBuchungRow row = model;
            row.CBuchung_Nr = books::GetNextID(books.connection(), books::Generator::CBuchungNr);
            store.insert(row);
        }
        transaction.commit();
    });
    std::printf("  %d credits, %d unstaged\n", credits, import.ECount);
    ratio("staging / bare inserts", staged, bare);
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int credits = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir folder;
    testsupport::InSession<testsupport::PostingBookkeeping> books;
    creditTransfer(books, folder.path());
    esr(books, folder.path(), credits > 0 ? credits : 100000);
    return 0;
}
