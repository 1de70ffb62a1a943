/*
 * Builds the chart-of-accounts dialog over a TKontoPlan editor: two tab pages, each holding two
 * ChartTreeWidget trees, plus a report button and a close button. Each tree's changed signal calls
 * refresh, which has all four trees mirror the editor again, so an edit made in one tree shows in
 * the others. done calls the editor's FormClose before the dialog itself closes.
 */
#include "accounts/ui/KontoPlanDialog.h"

#include "accounts/TKontoPlan.h"
#include "accounts/ui/ChartTreeWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts {

KontoPlanDialog::KontoPlanDialog(TKontoPlan& editor, QWidget* parent)
    : QDialog(parent)
    , editor_(editor)
{
    setWindowTitle(editor_.Caption);
    setSizeGripEnabled(true);
    resize(900, 640);
    pages_ = new QTabWidget(this);
    // The last argument is the left tree's tag, and the right tree gets the next one, so this page
    // holds trees 1 and 2 and the Erfolgsrechnung page holds trees 3 and 4.
    pages_->addTab(page(QStringLiteral("Bilanz"), QStringLiteral("Aktiven"), QStringLiteral("Passiven"), 1),
                   QStringLiteral("Bilanz - Aktiven/Passiven"));
    pages_->addTab(page(QStringLiteral("ER"), QStringLiteral("Aufwand"), QStringLiteral("Ertrag"), 3),
                   QStringLiteral("Erfolgsrechnung - Aufwand/Ertrag"));

    report_ = new QPushButton(QStringLiteral("Kontenplan Report"), this);
    auto* close = new QPushButton(QStringLiteral("Schliessen"), this);
    // Enter in a tree closes nothing.
    for (QPushButton* button : {report_, close})
        button->setAutoDefault(false);
    connect(report_, &QPushButton::clicked, this, [this] { editor_.cxButton2Click(); });
    // cxButton1Click runs before accept, and accept then reaches done, so FormClose always comes
    // after it on this path.
    connect(close, &QPushButton::clicked, this, [this] {
        editor_.cxButton1Click();
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(report_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // refresh dereferences every slot of trees_, so it can only run once both pages have filled
    // all four slots.
    refresh();
}

QWidget* KontoPlanDialog::page(const QString& heading, const QString& left, const QString& right, int leftTag)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* title = new QLabel(heading, page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    for (int column = 0; column < 2; ++column) {
        const int tag = leftTag + column;
        grid->addWidget(new QLabel(column == 0 ? left : right, page), 1, column);
        auto* tree = new ChartTreeWidget(editor_, tag, page);
        // The object name follows the tag, giving cxTreeView1 to cxTreeView4.
        tree->setObjectName(QStringLiteral("cxTreeView%1").arg(tag));
        connect(tree, &ChartTreeWidget::changed, this, &KontoPlanDialog::refresh);
        // Tags 1 to 4 map to slots 0 to 3; a leftTag above 3 would write past the end of the
        // array.
        trees_[static_cast<std::size_t>(tag - 1)] = tree;
        grid->addWidget(tree, 2, column);
    }
    return page;
}

void KontoPlanDialog::refresh()
{
    for (ChartTreeWidget* tree : trees_)
        tree->mirror();
}

void KontoPlanDialog::done(int result)
{
    editor_.FormClose();
    QDialog::done(result);
}

}  // namespace accounts
