#include "exchange/ui/FolderTree.h"

#include <QEvent>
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
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (showing_)
            return;
        keepingInView_ = false;
        path_ = model_->filePath(current);
        if (changed_)
            changed_();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { keepInViewLater(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { keepInViewLater(); });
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
