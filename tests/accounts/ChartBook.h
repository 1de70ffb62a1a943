#pragma once

#include "support/TemplateBookkeeping.h"

#include "accounts/ChartOfAccounts.h"
#include "accounts/KontoPlanShell.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace accountstest {

using accounts::ChartElement;

// The main window as the chart editor's closing sees it: the page shown last and the commands run.
class RecordingKontoPlanShell final : public accounts::KontoPlanShell {
public:
    QString page;
    std::vector<books::Command> commands;
    int chartCommandEnabled = 0;
    QString LastTS() const override { return page; }
    void run(books::Command command) override { commands.push_back(command); }
    void enableChartCommand() override { ++chartCommandEnabled; }
};

// A bookkeeping made from the template with a chart written row by row, its collection loaded
// and the editor opened on it. The dialogs are played by functions the test sets.
class ChartBook : public testsupport::TemplateBookkeeping {
public:
    explicit ChartBook(const books::BuchhaltungRow& settings = testsupport::SettingsRow());

    accounts::ChartOfAccounts& chart() { return chart_; }
    accounts::TKontoPlan& editor() { return chart_.KontoPlan(); }
    RecordingKontoPlanShell& shell() { return shell_; }

    // One row of `Konto` with its whole path; account 0 is a placeholder.
    void row(int spalte, int superGroup, const QString& superGroupName, int group, const QString& groupName,
             int konto, const QString& name);
    // Assets: super-group 1 "Umlaufvermögen" with group 10 "Flüssige Mittel" (1000 Kasse, 1020 Bank),
    // the direct account 1090 Transfer and the empty group 11 "Wertschriften"; the empty super-group
    // 2 "Anlagevermögen"; the root group 5 "Lager" with 1200 Vorräte; the root account 1900 Durchlauf.
    // Liabilities: super-group 26 "Fremdkapital", group 20 "Kurzfristig" with 2000 Kreditoren.
    // Expense: root group 40 "Material" with 4000 Materialaufwand. Revenue: super-group 30 "Ertrag",
    // group 30 "Erlöse" with 3000 Warenerlöse.
    void writeShapes();
    // Loads the collection and opens the editor on `Konto`.
    void open();

    // The tree made current by a click and the node selected in it.
    accounts::ChartNode& select(int tag, ChartElement typ, int nr);
    accounts::ChartNode* find(int tag, ChartElement typ, int nr);

    // The scripted user of the dialogs.
    void choosePosition(int tag);
    void answerKonto(std::function<void(accounts::TKontoSet&)> fill);
    void answerGroup(accounts::GroupDialog& dialog, const QString& name, int nr);
    void cancelGroup(accounts::GroupDialog& dialog);

    // The trees as labels, indented by level.
    QStringList labels(int tag);
    // The trees with their node data, against a fresh load of the same database.
    QStringList trees();
    QStringList freshTrees();
    // The rows of the four tree classes as text, and each class list of the collection against a
    // fresh load.
    QStringList kontoRows();
    QStringList classListDifferences();
    // The trees equal a fresh load and each class list a fresh read.
    void expectConsistent();

    // Every write to `Konto` fails until `allowWrites`.
    void refuseWrites();
    void allowWrites();

private:
    RecordingKontoPlanShell shell_;
    accounts::ChartOfAccounts chart_;
};

}  // namespace accountstest
