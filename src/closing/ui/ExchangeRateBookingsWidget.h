#pragma once

#include <QWidget>

#include <memory>

namespace platform {
class Prompts;
}
namespace platform::grid {
class GridData;
class GridView;
class GridTexts;
}

namespace closing {

class KursBuchungenPage;

// The bookings page `KursBuchungen`: "Wechselkursbuchungen" (`cxGrid6`, grouped by currency and
// rate, all groups open) over "Wechselkursdifferenz-Buchungen" (`cxGrid7`), both read-only, with
// their Excel exports and the report of the revaluation bookings.
class KursBuchungenPageWidget : public QWidget {
    Q_OBJECT
public:
    KursBuchungenPageWidget(KursBuchungenPage& logic, platform::Prompts& prompts,
                            const platform::grid::GridTexts& texts, QWidget* parent = nullptr);

    platform::grid::GridView& kursBuchungen() const { return *grid6_; }
    platform::grid::GridView& kursDiffBuchungen() const { return *grid7_; }
    // Shows the bookings the page read last.
    void refresh();

private:
    KursBuchungenPage& logic_;
    platform::Prompts& prompts_;
    platform::grid::GridView* grid6_;
    platform::grid::GridView* grid7_;
    std::shared_ptr<platform::grid::GridData> shown6_;
    std::shared_ptr<platform::grid::GridData> shown7_;
};

}  // namespace closing
