/*
 * Carries out the show, close and reload steps the cost list windows share, calling a widget hook
 * only when it is set, and gives subclasses one way to read rows into a grid.
 */
#include "accounts/costs/CostListWindow.h"

#include "platform/db/Statement.h"

namespace accounts {

void CostListWindow::open()
{
    // The rows are read before the window is shown, so it opens with current data.
    FormShow();
    Showing = true;
    if (window_.show)
        window_.show();
}

void CostListWindow::cxButton2Click() const
{
    if (printPreview)
        printPreview();
}

void CostListWindow::reloaded() const
{
    if (window_.reload)
        window_.reload();
}

bool CostListWindow::endShowing()
{
    const bool wasShowing = Showing;
    Showing = false;
    return wasShowing;
}

void CostListWindow::closeWindow()
{
    // The close hook runs only for a window that was showing, but the rows are dropped in every
    // case.
    if (endShowing() && window_.close)
        window_.close();
    clear();
}

std::shared_ptr<platform::grid::GridData> CostListWindow::read(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement query(connection, sql);
    return platform::grid::GridData::fromStatement(query);
}

}  // namespace accounts
