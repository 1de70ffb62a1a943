#pragma once

#include "books/partners/PartnerRecord.h"

#include <QWidget>

#include <optional>

namespace platform::grid {
class GridTexts;
class GridView;
}

namespace partners {

class PartnerList;

// "Debitorenverwaltung" / "Kreditorenverwaltung", modeless: the partners in an editable grid with
// find panel, filter row and navigator, "Neuer Debitor" and "Flex-Report". Cell edits gather in
// the focused row until it is posted (navigator, or moving to another row); a refused row stays
// in edit, "Abbrechen" drops it.
class PartnerListWindow : public QWidget {
    Q_OBJECT
public:
    PartnerListWindow(PartnerList& logic, const platform::grid::GridTexts& texts, QWidget* parent = nullptr);

    platform::grid::GridView& grid() const { return *grid_; }
    void reload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool postPending();
    void cancelPending();

    PartnerList& logic_;
    const platform::grid::GridTexts& texts_;
    platform::grid::GridView* grid_;
    int pendingRow_ = -1;
    std::optional<books::PartnerRecord> pending_;
    bool appended_ = false;
    std::optional<int> bookmark_;   // the partner number of the bookmarked row
};

}  // namespace partners
