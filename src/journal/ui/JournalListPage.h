#pragma once

#include "books/ShellHooks.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace platform::grid {
class GridLayouts;
class GridTexts;
class MasterDetailGrid;
}  // namespace platform::grid

namespace journal {

class TBookingStapel;
class TJournalList;

// The journal page "Buchungen Top" of the main window: the buttons above the journal list, and
// the list itself (journal rows, and below a merged split booking the positions it came from).
// The database sorts it and gives the value lists of the column filters.
class JournalListPage : public QWidget {
    Q_OBJECT
public:
    // `run` runs a command of the main window's table.
    using RunCommand = std::function<void(books::Command)>;
    JournalListPage(TJournalList& list, TBookingStapel& stapel, RunCommand run,
                    platform::grid::GridLayouts& layouts, const platform::grid::GridTexts& texts,
                    QWidget* parent = nullptr);
    ~JournalListPage() override;

    // Reads the journal again in the list's order (the page is shown, a batch was posted).
    void reload();
    // The journal as `sbBuchungClick` leaves it: "Journal Nr" descending, no filter.
    void showJournal();
    void clear();
    platform::grid::MasterDetailGrid& grid() const { return *grid_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildButtons();
    void configureGrid();
    QString positionColumn(int row, const QString& journalKey) const;
    void sortingChanged();
    void readJournal(bool withPositions);
    void reloadWhenChanged();
    void refreshButtons();

    TJournalList& list_;
    TBookingStapel& stapel_;
    RunCommand run_;
    platform::grid::GridLayouts& layouts_;
    const platform::grid::GridTexts& texts_;
    platform::grid::MasterDetailGrid* grid_ = nullptr;
    QPushButton* b1Buchung_ = nullptr;
};

}  // namespace journal
