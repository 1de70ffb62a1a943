#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QListWidget;

namespace platform::grid {

// The column chooser: the columns offered to the user, checked when shown.
class ColumnChooserDialog final : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString key;
        QString caption;
        bool shown = false;
    };

    // `columns` in display order.
    ColumnChooserDialog(const QString& title, const std::vector<Entry>& columns, QWidget* parent);

    std::vector<Entry> entries() const;

private:
    QListWidget* list_;
};

}  // namespace platform::grid
