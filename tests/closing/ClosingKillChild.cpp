// The child process of the closing's kill tests: opens a closed-year bookkeeping, runs the closing
// as the program does and stops at one of its progress steps, saying so, to be killed there.
//
//     closing_kill_child <bookkeeping> <folder of new periods> <call number | last | last-1>

#include "support/KilledChild.h"
#include "support/TestSession.h"

#include "app/Session.h"
#include "app/print/YearEndCommands.h"
#include "closing/YearEnd.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"

#include <QApplication>

#include <cstdio>

namespace {

// Stops the process at the chosen step until it is killed.
class StopAt final : public platform::Progress {
public:
    explicit StopAt(QString where) : where_(std::move(where)) {}
    void start(const QString&, std::int64_t total) override { total_ = total; }
    void step(std::int64_t done) override
    {
        ++calls_;
        // "last" is the last step, "last-1" the one before it; a number counts the calls.
        const bool here = where_.startsWith(QStringLiteral("last")) ? done == total_ + where_.mid(4).toInt()
                                                                    : calls_ == where_.toInt();
        if (here)
            testsupport::stopUntilKilled();
    }
    void finish() override {}

private:
    QString where_;
    std::int64_t total_ = 0;
    int calls_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4)
        return 2;
    testsupport::TestSession test;
    if (!test.openOrSay(args[1]))
        return 3;
    app::Session& session = *test.session;
    closing::YearEndShell shell = app::yearEndShell(session, session.CreationShell());
    const QString folder = args[2];
    shell.databaseFolder = [folder] { return folder; };
    closing::YearEnd yearEnd(session, std::move(shell));
    yearEnd.setProgress(std::make_unique<StopAt>(args[3]));
    session.dialogs().bind(yearEnd.NewPeriod(), [](closing::TNewPeriod& dialog) {
        dialog.cxComboBox1.selectText(QStringLiteral("2970 Gewinnvortrag"));
        dialog.cxCurrencyEdit2.setValue(dialog.cxCurrencyEdit1);
        dialog.cxButton1Click();
    });
    session.dialogs().bind(yearEnd.NewPhase(), [](closing::TNewPhase& dialog) {
        dialog.cxTextEdit2 = QStringLiteral("Muster Treuhand GmbH");
        dialog.cxTextEdit1 = QStringLiteral("Geschäftsjahr 2026");
        dialog.cxDateEdit1 = QDate(2026, 1, 1);
        dialog.cxDateEdit2 = QDate(2026, 12, 31);
        dialog.cxDateEdit3 = QDate(2026, 1, 1);
        dialog.cxButton1Click();
    });
    test.prompts.expectInput(QStringLiteral("Folgejahr"));
    test.prompts.expectInput(QStringLiteral("2025"));
    yearEnd.NeueBuchungsperiode1Click();
    std::printf("FINISHED %s\n", qPrintable(test.prompts.messages().join(u'|')));
    return 1;
}
