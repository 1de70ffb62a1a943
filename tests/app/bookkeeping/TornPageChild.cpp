// The child process of the torn-page tests: makes a posting bookkeeping from the template of the
// chosen page size, with forced writes on as a bookkeeping has them, and posts a run of bookings
// through the engine, recording every write the engine makes to the bookkeeping's file as it makes
// it (support/DiskWrites.h): the test rebuilds from that record the file a power cut at any write
// leaves on the disk.
//
//     torn_page_child <page size> <log file> <rounds>
//
// The book is listed as open (books::OpenSessions), so the program checks the books of every file a
// cut leaves as it opens it. Marks in the log: "SETUP" once the book is made (its chart, partners
// and settings), then the
// voucher of each booking once the engine has committed it. Exits 0 after the run.

#include "support/DiskWrites.h"
#include "support/PostingBookkeeping.h"
#include "support/TempDatabase.h"

#include "books/integrity/OpenSessions.h"
#include "posting/PostingOutcome.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <strings.h>
#include <unistd.h>

namespace {

int logFd = -1;
std::mutex logMutex;
// The bookkeeping's file: the first file with the extension ".FDB" the engine writes to.
char databasePath[PATH_MAX] = {};

bool isDatabase(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    if (databasePath[0] != '\0')
        return std::strcmp(path, databasePath) == 0;
    if (length < 4 || strcasecmp(path + length - 4, ".fdb") != 0)
        return false;
    std::strcpy(databasePath, path);
    return true;
}

void mark(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const std::lock_guard lock(logMutex);
    testsupport::appendDiskWrite(logFd, testsupport::DiskWrite::Kind::Mark, 0, static_cast<std::uint64_t>(bytes.size()),
                                 bytes.constData());
}

template <class Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The engine writes its pages with pwrite64 and extends its file with fallocate64. This program
// exports its own of both (ENABLE_EXPORTS), which the engine's library, loaded later, binds to:
// each write to the bookkeeping's file goes to the log once it is made, in the order made.
extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t bytes, off64_t offset)
{
    static const auto write = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (logFd < 0)
        return write(fd, buffer, bytes, offset);
    const std::lock_guard lock(logMutex);
    if (!isDatabase(fd))
        return write(fd, buffer, bytes, offset);
    const ssize_t written = write(fd, buffer, bytes, offset);
    if (written > 0)
        testsupport::appendDiskWrite(logFd, testsupport::DiskWrite::Kind::Write, static_cast<std::uint64_t>(offset),
                                     static_cast<std::uint64_t>(written), buffer);
    return written;
}

extern "C" int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    static const auto allocate = next<int (*)(int, int, off64_t, off64_t)>("fallocate64");
    if (logFd < 0)
        return allocate(fd, mode, offset, length);
    const std::lock_guard lock(logMutex);
    if (!isDatabase(fd))
        return allocate(fd, mode, offset, length);
    const int result = allocate(fd, mode, offset, length);
    if (result == 0)
        testsupport::appendDiskWrite(logFd, testsupport::DiskWrite::Kind::Extend, static_cast<std::uint64_t>(offset),
                                     static_cast<std::uint64_t>(length), nullptr);
    return result;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4)
        return 2;
    logFd = ::open(QFile::encodeName(args[2]).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (logFd < 0)
        return 2;
    testsupport::setPageSize(args[1].toInt());
    testsupport::setForcedWrites(true);
    testsupport::PostingBookkeeping book;
    // Open as the program holds a bookkeeping open: every file of a cut is one it did not close.
    books::OpenSessions(book.connection()).enter();
    mark(QStringLiteral("SETUP"));

    const auto post = [&](posting::Booking booking, const QString& voucher) {
        booking.Beleg_Nr = voucher;
        const posting::PostingOutcome outcome = book.post(booking);
        if (!outcome.committed()) {
            std::printf("REFUSED %s: %s\n", qPrintable(voucher), qPrintable(book.prompts().lastMessage()));
            std::exit(3);
        }
        mark(voucher);
    };
    // Each round: a plain booking, a sale with VAT, a debtor's invoice and its payment in part, a
    // creditor's invoice with input tax and its payment.
    for (int round = 1; round <= args[3].toInt(); ++round) {
        const QString n = QString::number(round);
        post(book.request(1000, 1020, "250.00"), QStringLiteral("K-") + n);
        post(book.request(1020, 3200, "107.70", QStringLiteral("V77")), QStringLiteral("V-") + n);
        post(book.invoiceRequest(100001, QStringLiteral("R-") + n, platform::Money::fromCents(53850), QStringLiteral("V77")),
             QStringLiteral("R-") + n);
        post(book.payment(100001, QStringLiteral("R-") + n, "200.00"), QStringLiteral("Z-R-") + n);
        post(book.invoiceRequest(200001, QStringLiteral("E-") + n, platform::Money::fromCents(32310), QStringLiteral("E77")),
             QStringLiteral("E-") + n);
        post(book.payment(200001, QStringLiteral("E-") + n, "323.10"), QStringLiteral("Z-E-") + n);
    }
    return 0;
}
