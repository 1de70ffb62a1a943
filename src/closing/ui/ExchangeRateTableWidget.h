#pragma once

#include "closing/ExchangeRateTable.h"

#include <QWidget>

#include <optional>

namespace platform {
class Prompts;
}
namespace platform::grid {
class GridView;
class NavigatorBar;
class GridTexts;
}

namespace closing {

// The rate page `Kurs_Table`: "Wechselkurs-Tabelle" over the grid `cxGrid9`, edited in place and
// through the navigator. Edits gather in the focused row until it is posted (navigator "Speichern",
// Enter in the last cell, or moving to another row); a refused row stays in edit, "Abbrechen" drops
// it. Enter moves to the next cell, Tab too, opening it where a cell was being edited; typing searches
// the focused column.
class KursTablePageWidget : public QWidget {
    Q_OBJECT
public:
    KursTablePageWidget(KursTablePage& logic, platform::Prompts& prompts, const platform::grid::GridTexts& texts,
                        QWidget* parent = nullptr);

    platform::grid::GridView& grid() const { return *grid_; }
    platform::grid::NavigatorBar& navigator() const { return *navigator_; }
    // Shows the table as the logic holds it (a row in edit stays as typed).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(bool force);
    void insertRow();
    bool postPending();
    void cancelPending();
    void editCell(int row, int column);

    KursTablePage& logic_;
    platform::Prompts& prompts_;
    platform::grid::GridView* grid_;
    platform::grid::NavigatorBar* navigator_;
    std::vector<WechselkursRow> shown_;
    int pendingRow_ = -1;
    std::optional<WechselkursRow> pending_;
    bool appended_ = false;
    bool editNext_ = false;   // the last editor was closed by Tab or Shift+Tab
    // What Enter in a cell's editor does once the cell's value has arrived.
    enum class AfterEdit { Nothing, EditNext, Post };
    AfterEdit afterEdit_ = AfterEdit::Nothing;
};

}  // namespace closing
