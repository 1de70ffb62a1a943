#pragma once

#include "platform/ui/FormBinder.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLineEdit;

namespace platform {
class Prompts;
}

namespace platform::grid {
class GridTexts;
class GridView;
}

namespace journal {

class CostDistribution;
enum class CostTint;

// The cost panel at the bottom of the batch window: total, cost centre, cost object and amount
// of the next line, the buttons on the lines, and the lines with their amount column tinted by
// the state (no cost booking, incomplete, complete). Enter in "Betrag" inserts the line.
class CostPanel : public QGroupBox {
    Q_OBJECT
public:
    // Runs a handler of the logic and shows the whole window again.
    using Runner = std::function<void(const std::function<void()>&)>;

    // What its lists refuse of a typed text is said through `prompts`.
    CostPanel(CostDistribution& costs, platform::Prompts& prompts, const platform::grid::GridTexts& texts, Runner run,
              QWidget* parent);

    void refresh();
    void focusCostCentre();
    void focusTotal();
    // #C9D5FC, #FDFEE2, #D5FDC4.
    static QColor tintColour(CostTint tint);

private:
    void loadLines();

    CostDistribution& costs_;
    Runner run_;
    platform::FormBinder binder_;
    QLineEdit* ceNettoKostenBetrag_ = nullptr;
    QComboBox* cbKostenstelle_ = nullptr;
    QComboBox* cbKostenTraeger_ = nullptr;
    QLineEdit* ceBetrag_ = nullptr;
    std::vector<QWidget*> lineInputs_;
    platform::grid::GridView* positions_ = nullptr;
};

}  // namespace journal
