#pragma once

#include "platform/ui/FormBinder.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace books {
struct BookkeepingState;
}
namespace platform {
class Prompts;
}
namespace platform::grid {
class GridLayouts;
class MasterDetailGrid;
struct GridTexts;
}

namespace accounts {

class TKontoPositionen;

// The window of the account ledger: the accounts above, the ledger rows of the focused account
// below, with the budget, report and search buttons on top.
class KontoPositionenWindow : public QWidget {
public:
    KontoPositionenWindow(TKontoPositionen& ledger, const books::BookkeepingState& state, platform::Prompts& prompts,
                          platform::grid::GridLayouts& layouts, const platform::grid::GridTexts& texts,
                          QWidget* parent = nullptr);
    ~KontoPositionenWindow() override;

    platform::grid::MasterDetailGrid& grid() const { return *grid_; }
    // Shows the accounts the ledger read, every one collapsed or expanded; the rows read so far
    // are read again when they changed.
    void showData(bool expandAll, bool rowsChanged);
    // "Flex-Report": the print preview of the grid.
    void cxButton2Click();
    // The HTML export of the whole grid, every account expanded.
    void bExcelExportClick();
    // F7: the filter row of the accounts, then of the last focused account's rows.
    void FormKeyDownF7();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildButtons();
    void buildGrid();
    void showCurrencyColumns();
    void focusChanged();
    // Runs a handler of the ledger and shows its state again.
    void run(const std::function<void()>& handler);

    TKontoPositionen& ledger_;
    const books::BookkeepingState& state_;
    platform::Prompts& prompts_;
    platform::grid::GridLayouts& layouts_;
    const platform::grid::GridTexts& texts_;
    platform::FormBinder binder_;
    platform::grid::MasterDetailGrid* grid_ = nullptr;
};

}  // namespace accounts
