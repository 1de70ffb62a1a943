#pragma once

#include "app/MainMenu.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QStackedWidget;

namespace app {

class EnterKeyFilter;
class Session;

// The main window's widget: the menu bar and toolbar built from the menu table, the status bar
// and the page stack. It shows the logic (TForm1) and passes commands and keys through.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Logs in and opens the first bookkeeping; closes the window when the login was left.
    void formShow();
    // Puts a feature's page into the page stack in place of the empty one; `refreshPage` (if any)
    // shows the page's data again with every refresh of the window.
    void setPage(TForm1::Page page, QWidget* widget, std::function<void()> refreshPage = {});
    // Shows the logic's caption, status text, page and entries again.
    void refresh();

    QAction* action(MenuEntry entry) const { return actions_[static_cast<std::size_t>(entry)]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildPages();
    void addStatementPages();
    void addExchangeRatePages();
    void applyFontSizes();
    void showState();
    void showWhatChanged();
    void fitStatusText();
    QAction* makeAction(const MenuEntryRow& row, QWidget* owner);

    Session& session_;
    TForm1& logic_;
    EnterKeyFilter* enterKeyFilter_;
    std::array<QAction*, kMenuEntryCount> actions_{};
    QStackedWidget* pages_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* booksText_ = nullptr;
    std::vector<std::function<void()>> pageRefreshes_;
    bool closed_ = false;
    // The application's font size before any bookkeeping changed it.
    const int designedPointSize_ = QApplication::font().pointSize();
};

}  // namespace app
