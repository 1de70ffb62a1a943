#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace platform {
class DateEdit;
}
namespace platform::grid {
class GridData;
class GridLayouts;
class GridTexts;
class MasterDetailGrid;
}

namespace books {
struct OpenItemRow;
}

namespace partners {

class OpenItemWindow;

// "Debitoren" / "Kreditoren", modeless: the partners with their open items beneath, the
// selection's sums and the operations. The item list's selection goes to the logic, which
// counts it; the grid then shows exactly the counted items.
class OpenItemWindowWidget : public QWidget {
    Q_OBJECT
public:
    OpenItemWindowWidget(OpenItemWindow& logic, platform::grid::GridLayouts& layouts,
                         const platform::grid::GridTexts& texts, QWidget* parent = nullptr);
    ~OpenItemWindowWidget() override;

    platform::grid::MasterDetailGrid& grid() const { return *grid_; }
    // Lets the logic reach this widget: `show` and `close` come from the caller, the rest is
    // the widget's (reloads, changed rows), each doing nothing once the widget is gone.
    static void bind(OpenItemWindow& logic, OpenItemWindowWidget* widget, std::function<void()> show = {},
                     std::function<void()> close = {});
    // The rows again from the logic, the counted selection kept.
    void reload();
    // One partner's item rows again from the logic (made anew when next shown); the other rows
    // stay as they are.
    void reloadPartner(int partnerNr);
    // The proposals of these items again from the logic.
    void showItemsLater(const std::vector<int>& opNrs);
    void showItems(const std::vector<int>& opNrs);
    // The controls from the logic's values and enabled flags.
    void showState();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildButtons();
    QWidget* buildGroups();
    void buildGrid();
    void selectionChanged(const std::vector<int>& selectedRows, const std::vector<int>& deselectedRows);
    void partnerSelectionChanged();
    // `selected`: the grid's selected rows when the caller has them at hand.
    void mirrorSelection(std::optional<std::vector<int>> selected = std::nullopt);
    void clearPartnerSelection();
    void search();
    void showBanks();
    // The sums below the list, at the next pass of the event loop.
    void showSumsLater();
    int focusedPartner() const;
    // The item rows of one partner, made from the logic's items when the partner is first shown.
    std::shared_ptr<platform::grid::GridData> itemRowsOf(int partnerNr);
    // The row of an item among the shown partner's rows; -1 for another partner's item.
    int shownRowOf(const books::OpenItemRow& item, int shownPartner) const;
    // The icon cell of an item: its letter's icon, each letter's read once.
    platform::db::Value iconOf(const std::optional<QString>& letter);
    std::vector<int> selectedPartners() const;

    OpenItemWindow& logic_;
    platform::grid::GridLayouts& layouts_;
    const platform::grid::GridTexts& texts_;
    platform::grid::MasterDetailGrid* grid_ = nullptr;
    QStringList itemKeys_;
    QHash<int, int> rowOfItem_;   // OP_Nr to its row in its partner's item rows
    QHash<QString, platform::db::Value> iconOfLetter_;
    QGroupBox* group1_ = nullptr;
    QGroupBox* group2_ = nullptr;
    QGroupBox* group3_ = nullptr;
    QCheckBox* partial_ = nullptr;
    QLineEdit* partialAmount_ = nullptr;
    QLineEdit* open_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QLineEdit* pay_ = nullptr;
    QComboBox* bank_ = nullptr;
    QPushButton* offset_ = nullptr;
    QPushButton* merge_ = nullptr;
    platform::DateEdit* date_ = nullptr;
    QLineEdit* voucher_ = nullptr;
    QPushButton* post_ = nullptr;
    QPushButton* undo_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    bool mirroring_ = false;
    bool sumsPending_ = false;
    std::vector<int> itemsToShow_;  // items whose amounts the grid shows at the next pass
};

}  // namespace partners
