// The child process of the kill tests: runs one backup or restore as the program does and is
// killed by its parent in the middle.
//
//     exchange_kill_child backup <folder> <backup folder> [halt]
//     exchange_kill_child restore <archive> <folder> [halt]
//
// The password comes as the first line of standard input, never on the command line. With "halt"
// the run stops for good at its first step of progress, when the archive's temporary file or the
// restore's work folder already holds data: the parent's kill then always meets it in the middle,
// however slowly the parent is scheduled.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TRestore.h"
#include "platform/ui/ModalDialogs.h"

#include "platform/ui/Progress.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

class HaltingProgress final : public platform::Progress {
public:
    void start(const QString&, std::int64_t) override {}
    void step(std::int64_t) override
    {
        // Tells the parent that the kill now meets the run in the middle.
        std::puts("halted");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    void finish() override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4 && !(args.size() == 5 && args[4] == QLatin1String("halt")))
        return 2;
    QTextStream input(stdin);
    const QString password = input.readLine();
    const QString mode = args[1];
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    exchange::DataExchange& exchange = book.session().Exchange();
    if (args.size() == 5)
        exchange.setProgress(std::make_unique<HaltingProgress>());
    if (mode == QLatin1String("backup")) {
        book.session().dialogs().bind(exchange.Backup(), [&](exchange::TBackup& dialog) {
            dialog.FormShow();
            dialog.eSave = QStringLiteral("Firma");
            dialog.tvSource = args[2];
            dialog.tvDestination = args[3];
            dialog.ePassword = password;
            dialog.bOKClick();
        });
        exchange.mBackupClick();
    } else {
        book.session().dialogs().bind(exchange.Restore(), [&](exchange::TRestore& dialog) {
            dialog.FormShow();
            dialog.tvSource = args[2];
            dialog.tvDestination = args[3];
            dialog.ePassword = password;
            dialog.bOKClick();
        });
        book.prompts().expectQuestion(true);
        exchange.mRestoreClick();
    }
    std::puts(qPrintable(book.prompts().messages().join(QLatin1Char('\n'))));
    return 0;
}
