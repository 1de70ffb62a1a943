#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace platform::grid {

// The buttons a grid's navigator offers.
enum class NavigatorButton {
    First, PriorPage, Prior, Next, NextPage, Last,
    Insert, Delete, Edit, Post, Cancel, Refresh, SetBookmark, GotoBookmark,
};

// A navigator below a grid: the buttons a window asks for, each with its hint; a click is
// reported as `clicked(button)`, and the window does what the button means.
//
//     NavigatorBar bar({{NavigatorButton::Insert, "Einfügen"}, {NavigatorButton::Delete, "Löschen"}});
class NavigatorBar : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        NavigatorButton button;
        QString hint;
    };

    explicit NavigatorBar(std::vector<Entry> entries, QWidget* parent = nullptr);

    // The tool button of one entry (null when the bar lacks it).
    QToolButton* button(NavigatorButton button) const;
    void setButtonEnabled(NavigatorButton button, bool enabled);

signals:
    void clicked(platform::grid::NavigatorButton button);

private:
    std::vector<std::pair<NavigatorButton, QToolButton*>> buttons_;
};

}  // namespace platform::grid
