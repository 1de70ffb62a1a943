#pragma once

#include <QWidget>

class QHeaderView;

namespace platform::grid {

// A strip under or below a grid whose cells line up with the columns of its header.
class HeaderAlignedBar : public QWidget {
    Q_OBJECT
public:
    HeaderAlignedBar(QHeaderView& header, QWidget* parent);

protected:
    // The rectangle of a column in this strip; empty for a hidden column.
    QRect columnRect(int logicalColumn) const;
    QHeaderView& header() const { return header_; }

private:
    QHeaderView& header_;
};

}  // namespace platform::grid
