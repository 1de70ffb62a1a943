// The child process of the kill tests: runs one backup or restore as the program does and is
// killed by its parent in the middle.
//
//     exchange_kill_child backup <folder> <backup folder>
//     exchange_kill_child restore <archive> <folder>
//
// The password comes as the first line of standard input, never on the command line.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TRestore.h"
#include "platform/ui/ModalDialogs.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4)
        return 2;
    QTextStream input(stdin);
    const QString password = input.readLine();
    const QString mode = args[1];
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    exchange::DataExchange& exchange = book.session().Exchange();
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
