#pragma once

#include <QDialog>

namespace platform::grid {
class GridTexts;
class GridView;
}

namespace journal {

class TBTexte;

// "Buchungs-Stammtexte": the texts in one editable column, ascending, with a navigator.
class BookingTextsDialog : public QDialog {
    Q_OBJECT
public:
    BookingTextsDialog(TBTexte& logic, const platform::grid::GridTexts& texts, QWidget* parent = nullptr);

    platform::grid::GridView& grid() const { return *grid_; }

private:
    void loadRows();

    TBTexte& logic_;
    platform::grid::GridView* grid_;
};

}  // namespace journal
