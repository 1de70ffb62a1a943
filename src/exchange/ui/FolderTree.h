#pragma once

#include <QString>
#include <QTreeView>

#include <functional>

class QFileSystemModel;

namespace exchange {

// A tree of the computer's folders (and files, where a file is chosen) that writes the chosen
// path into a member of the logic and shows a path the logic sets (a saved profile's folder),
// selected and scrolled into view. While none is chosen it opens at `startFolder` (current, not
// chosen), so the bookkeeper starts near the program's data. The folders come in the background:
// the tree keeps the folder it shows in view as they arrive, until the bookkeeper moves it.
class FolderTree : public QTreeView {
public:
    enum class Shows { Folders, FoldersAndFiles };

    FolderTree(Shows shows, QString& path, const QString& startFolder, std::function<void()> changed, QWidget* parent);

    // Selects the member's path, as the logic left it.
    void showPath();

protected:
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keepInViewLater();
    void keepInView();

    QFileSystemModel* model_;
    QString& path_;
    std::function<void()> changed_;
    bool showing_ = false;
    bool keepingInView_ = false;   // the folder shown is kept in view while folders arrive
};

}  // namespace exchange
