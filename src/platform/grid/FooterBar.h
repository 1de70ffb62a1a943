#pragma once

#include "platform/grid/HeaderAlignedBar.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform::grid {

// The footer under the rows: the sums of the summed columns.
class FooterBar final : public HeaderAlignedBar {
    Q_OBJECT
public:
    // One text per column; numbers right-aligned.
    using Source = std::function<void(std::vector<QString>& texts, std::vector<bool>& rightAligned)>;

    FooterBar(QHeaderView& header, QWidget* parent);
    // Where the texts come from.
    void setSource(Source source);
    // The sums changed. The texts are made again when next painted or read: many changes between
    // two paints (500 rows chosen one by one) format them once.
    void refresh();
    const std::vector<QString>& texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void readIfStale() const;

    Source source_;
    mutable bool stale_ = false;
    mutable std::vector<QString> texts_;
    mutable std::vector<bool> rightAligned_;
};

}  // namespace platform::grid
