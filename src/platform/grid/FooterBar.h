#pragma once

#include "platform/grid/HeaderAlignedBar.h"

#include <QString>

#include <vector>

namespace platform::grid {

// The footer under the rows: the sums of the summed columns.
class FooterBar final : public HeaderAlignedBar {
    Q_OBJECT
public:
    FooterBar(QHeaderView& header, QWidget* parent);
    // One text per column; numbers right-aligned.
    void setTexts(std::vector<QString> texts, std::vector<bool> rightAligned);
    const std::vector<QString>& texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QString> texts_;
    std::vector<bool> rightAligned_;
};

}  // namespace platform::grid
