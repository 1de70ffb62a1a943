// The child process of the batch kill test: opens a bookkeeping as the program does, says when
// "Stapel buchen" has committed its first rows, and goes on posting until it is killed.
//
//     batch_kill_child <bookkeeping>

#include "support/TestSession.h"

#include "app/Session.h"
#include "books/BooksChanged.h"
#include "journal/BatchPosting.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 2)
        return 2;
    testsupport::TestSession test;
    if (!test.openOrSay(args[1]))
        return 3;
    app::Session& session = *test.session;
    bool told = false;
    session.booksChanged().listen([&told](const books::BooksChange&) {
        if (!told)
            std::printf("POSTING\n");
        std::fflush(stdout);
        told = true;
    });
    session.Batch().bBookingOutClick();
    std::printf("FINISHED %s\n", qPrintable(test.prompts.messages().join(u'|')));
    return 1;
}
