#pragma once

#include "closing/StatementViews.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace platform {
class Prompts;
}
namespace platform::grid {
class GridView;
struct GridTexts;
}

namespace closing {

class Statements;
class BalanceChart;

// The balance-sheet page ("Bilanz Tabelle", "Bilanz Diagramm") or the income-statement page of
// the main window: the figures the statements show, grouped by class and group.
class StatementPageWidget : public QWidget {
    Q_OBJECT
public:
    StatementPageWidget(Statements& statements, StatementPage page, platform::Prompts& prompts,
                        const platform::grid::GridTexts& texts, std::function<void()> changed, QWidget* parent = nullptr);

    // Shows the figures and columns of the statements as they are now.
    void refresh();

private:
    void exportToExcel();

    Statements& statements_;
    StatementPage page_;
    platform::Prompts& prompts_;
    std::function<void()> changed_;
    platform::grid::GridView* grid_ = nullptr;
    QLabel* title_ = nullptr;
    QCheckBox* secondCurrency_ = nullptr;
    BalanceChart* chart_ = nullptr;
};

}  // namespace closing
