#include "exchange/ui/FolderTree.h"

#include <QDir>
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
    // Read again, the folders' rows may go and come back. Each change leaves the member's folder
    // the one shown selected before the next event: the bookkeeper may press "OK" between any two.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        keepInViewLater();
        rowsCame(parent, first, last);
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        keepInViewLater();
        keepSelectedLater();
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { rowsWent(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { keepSelectedLater(); });
    // A folder gone since the last showing is no choice any more: the tree opens at the start.
    forgetIfGone();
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

bool FolderTree::isMember(const QModelIndex& index) const
{
    return index.isValid() && !path_.isEmpty() && QDir::cleanPath(model_->filePath(index)) == QDir::cleanPath(path_);
}

void FolderTree::selectionChanged()
{
    if (showing_ || removing_)
        return;
    const QModelIndex row = selectedRow();
    if (!row.isValid()) {
        // Unselected (a click took it back, or its row is going): shown again.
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

void FolderTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Qt selects a neighbour of a selected row that goes, until the rows are gone: no choice of
    // the bookkeeper's.
    removing_ = true;
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void FolderTree::rowsWent()
{
    removing_ = false;
    // At once, not queued: painted or clicked first, the neighbour Qt selected would stand for a
    // folder the profile does not save.
    forgetIfGone();
    if (!isMember(selectedRow()))
        showNoneSelected();
    // A folder made anew comes back selected, also where its row is not read again by itself.
    keepSelectedLater();
}

void FolderTree::rowsCame(const QModelIndex& parent, int first, int last)
{
    if (path_.isEmpty() || selectedRow().isValid())
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        if (isMember(index)) {
            showSelected(index);
            return;
        }
    }
    // Deeper down, or not read yet: the member's folder is looked up once the model is done.
    keepSelectedLater();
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
    showMember();
}

void FolderTree::showMember()
{
    if (forgetIfGone() || path_.isEmpty()) {
        showNoneSelected();
        return;
    }
    const QModelIndex index = model_->index(path_);
    if (!index.isValid())
        showNoneSelected();
    else if (index != selectedRow())
        showSelected(index);
}

bool FolderTree::forgetIfGone()
{
    if (path_.isEmpty() || QFileInfo::exists(path_))
        return false;
    path_.clear();
    if (changed_)
        changed_();
    return true;
}

void FolderTree::showSelected(const QModelIndex& index)
{
    showing_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showing_ = false;
}

void FolderTree::showNoneSelected()
{
    if (!selectionModel()->hasSelection())
        return;
    showing_ = true;
    selectionModel()->clearSelection();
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

void FolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    keepInViewLater();
}

void FolderTree::showPath()
{
    const QModelIndex before = selectedRow();
    showMember();
    const QModelIndex shown = selectedRow();
    if (!shown.isValid() || shown == before)
        return;
    keepingInView_ = true;
    keepInView();
}

}  // namespace exchange
