#include "exchange/ui/FolderTree.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace exchange {

FolderTree::FolderTree(Shows shows, QString& path, const QString& startFolder, std::function<void()> changed,
                       QWidget* parent)
    : QTreeView(parent)
    , model_(new QFileSystemModel(this))
    , path_(path)
    , changed_(std::move(changed))
{
    QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
    if (shows == Shows::FoldersAndFiles)
        filters |= QDir::Files;
    model_->setFilter(filters);
    model_->setRootPath(QString());
    setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setMinimumSize(260, 220);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // Read again, the folders' rows may go and come back: the member's folder stays the one selected.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        keepInViewLater();
        keepSelectedLater();
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        keepInViewLater();
        keepSelectedLater();
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        removing_ = false;
        keepSelectedLater();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { keepSelectedLater(); });
    if (path_.isEmpty() && !startFolder.isEmpty()) {
        const QModelIndex start = model_->index(startFolder);
        for (QModelIndex parent = start.parent(); parent.isValid(); parent = parent.parent())
            expand(parent);
        showing_ = true;
        selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
        showing_ = false;
        keepingInView_ = start.isValid();
    }
    showPath();
}

QModelIndex FolderTree::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

void FolderTree::selectionChanged()
{
    if (showing_ || removing_)
        return;
    const QModelIndex row = selectedRow();
    if (!row.isValid()) {
        // Its row went with a reading of the folders (or a click took it back): shown again.
        keepSelectedLater();
        return;
    }
    const QString path = model_->filePath(row);
    if (path == path_)
        return;
    keepingInView_ = false;
    path_ = path;
    if (changed_)
        changed_();
}

void FolderTree::keepSelectedLater()
{
    if (keepingSelected_)
        return;
    keepingSelected_ = true;
    QMetaObject::invokeMethod(this, [this] { keepSelected(); }, Qt::QueuedConnection);
}

void FolderTree::keepSelected()
{
    keepingSelected_ = false;
    const bool gone = !path_.isEmpty() && !QFileInfo::exists(path_);
    if (path_.isEmpty() || gone) {
        // Nothing chosen, or gone meanwhile: nothing is shown selected (not the neighbour Qt
        // selected for a row that went), and nothing is saved.
        if (selectedRow().isValid()) {
            showing_ = true;
            selectionModel()->clearSelection();
            showing_ = false;
        }
        if (gone) {
            path_.clear();
            if (changed_)
                changed_();
        }
        return;
    }
    const QModelIndex index = model_->index(path_);
    if (!index.isValid() || index == selectedRow())
        return;
    showing_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showing_ = false;
}

void FolderTree::keepInViewLater()
{
    if (keepingInView_)
        QMetaObject::invokeMethod(this, [this] { keepInView(); }, Qt::QueuedConnection);
}

void FolderTree::keepInView()
{
    if (!keepingInView_ || !currentIndex().isValid())
        return;
    scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool FolderTree::viewportEvent(QEvent* event)
{
    // Once the bookkeeper clicks or scrolls, the tree stays where they put it.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
        keepingInView_ = false;
    return QTreeView::viewportEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent* event)
{
    keepingInView_ = false;
    QTreeView::keyPressEvent(event);
}

void FolderTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Qt selects a neighbour of a selected row that goes, until the rows are gone: no choice of
    // the bookkeeper's.
    removing_ = true;
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void FolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    keepInViewLater();
}

void FolderTree::showPath()
{
    if (path_.isEmpty())
        return;
    const QModelIndex index = model_->index(path_);
    if (!index.isValid() || index == currentIndex())
        return;
    showing_ = true;
    setCurrentIndex(index);
    showing_ = false;
    keepingInView_ = true;
    keepInView();
}

}  // namespace exchange
