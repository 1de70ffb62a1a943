#pragma once

#include <QString>
#include <QTreeView>

#include <functional>

class QFileSystemModel;

namespace exchange {

// A tree of the computer's folders (and files, where a file is chosen) that writes the chosen
// path into a member of the logic and shows a path the logic sets. While none is chosen it opens
// at `startFolder` (current, not chosen), so the bookkeeper starts near the program's data.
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
    void scrollToStartLater();
    void scrollToStart();

    QFileSystemModel* model_;
    QString& path_;
    std::function<void()> changed_;
    bool showing_ = false;
    bool startPending_ = false;   // the start folder is yet to be scrolled into view
};

}  // namespace exchange
