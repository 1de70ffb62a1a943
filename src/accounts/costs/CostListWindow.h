#pragma once

#include "platform/grid/GridData.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform::db {
class Connection;
}

namespace accounts {

// How the widget shows, closes and refreshes a modeless list window; tests leave it empty.
struct CostWindow {
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> reload;   // the rows were read again
};

// What the two modeless lists of the cost accounting share: shown from the menu, read again on
// every showing, closed with the bookkeeping.
class CostListWindow {
public:
    virtual ~CostListWindow() = default;

    bool Showing = false;
    // "Flex-Report": the print preview of the grid, through the hook the widgets install.
    std::function<void()> printPreview;
    void cxButton2Click() const;

    virtual void FormShow() = 0;
    void setWindow(CostWindow window) { window_ = std::move(window); }
    // Closed with the bookkeeping: the rows are dropped.
    void closeWindow();

protected:
    // Reads the rows and shows the window (or brings it up again).
    void open();
    void reloaded() const;
    // Ends a showing; true when the user closed a window that was showing.
    bool endShowing();
    virtual void clear() = 0;

    static std::shared_ptr<platform::grid::GridData> read(platform::db::Connection& connection, const QString& sql);

private:
    CostWindow window_;
};

}  // namespace accounts
