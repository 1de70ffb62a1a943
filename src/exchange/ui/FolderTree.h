#pragma once

#include <QString>
#include <QTreeView>

#include <functional>

class QFileSystemModel;

namespace exchange {

// A tree of the computer's folders (and files, where a file is chosen) that writes the chosen
// path into a member of the logic and shows a path the logic sets (a saved profile's folder),
// selected and scrolled into view. What it shows selected is the member, after every change of
// its rows: a folder chosen is the one selected; when the tree reads its folders again (other
// programs make and remove folders beside it) the neighbour Qt selects for a row that goes is
// unselected before the next event, the member's folder is selected again as soon as its row is
// back, and a folder gone is neither shown selected nor kept in the member. While none is chosen
// it opens at `startFolder` (current, not chosen), so the bookkeeper starts near the program's
// data. The folders come in the background: the tree keeps the folder it shows in view as they
// arrive, until the bookkeeper moves it.
class FolderTree : public QTreeView {
public:
    enum class Shows { Folders, FoldersAndFiles };

    FolderTree(Shows shows, QString& path, const QString& startFolder, std::function<void()> changed, QWidget* parent);

    // Selects the member's path, as the logic left it; nothing, when it is empty or gone.
    void showPath();

protected:
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void keepInViewLater();
    void keepInView();
    // The member follows the folder selected; with none selected, the member's is selected again.
    void selectionChanged();
    void rowsCame(const QModelIndex& parent, int first, int last);
    void rowsWent();
    void keepSelectedLater();
    void keepSelected();
    // Shows the member's folder selected, or nothing when there is none (or it is gone).
    void showMember();
    // Empties the member when its folder no longer exists; true when it did.
    bool forgetIfGone();
    void showSelected(const QModelIndex& index);
    void showNoneSelected();
    QModelIndex selectedRow() const;
    bool isMember(const QModelIndex& index) const;

    QFileSystemModel* model_;
    QString& path_;
    std::function<void()> changed_;
    bool showing_ = false;
    bool keepingInView_ = false;   // the folder shown is kept in view while folders arrive
    bool keepingSelected_ = false; // a check of the selection is queued
    bool removing_ = false;        // rows are going: what Qt selects meanwhile is not chosen
};

}  // namespace exchange
