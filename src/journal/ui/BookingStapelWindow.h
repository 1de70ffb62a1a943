#pragma once

#include "platform/ui/FormBinder.h"
#include "books/collection/ContoCollectionLoader.h"
#include "posting/VatCodeList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::grid {
class GridLayouts;
class GridTexts;
class GridView;
}

class QTreeWidget;

namespace journal {

class TBookingStapel;
class CostPanel;
class ReconciliationBox;

// The batch window "Buchungen erfassen" beside the main window: the entry line bound to the
// logic's controls, the buttons on the pending rows, the template picker and the pending grid.
// It sees every key first (the logic's keys), and puts the focus where a handler asks.
class BookingStapelWindow : public QWidget {
    Q_OBJECT
public:
    BookingStapelWindow(TBookingStapel& stapel, platform::grid::GridLayouts& layouts,
                        const platform::grid::GridTexts& texts, QWidget* parent = nullptr);
    ~BookingStapelWindow() override;

    platform::grid::GridView& pendingGrid() const { return *grid_; }
    // Shows the logic again: fields, enabled states, tab order, rows, focus.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntryLine();
    QWidget* buildButtons();
    void buildGrid();
    void run(const std::function<void()>& handler);
    void applyFocus();
    void applyTabOrder();
    void applyVisibility();
    void loadRows();
    QWidget* buildOpenItemPanel();
    QWidget* buildSplitGroup();
    void loadOpenItemPanel();
    void applyCostLock();

    TBookingStapel& stapel_;
    platform::grid::GridLayouts& layouts_;
    const platform::grid::GridTexts& texts_;
    platform::FormBinder binder_;
    QString saldoSoll_;
    QString saldoHaben_;
    QString mwstBetrag_;
    QString currentSplit_;
    QLineEdit* cxDateEdit1_ = nullptr;
    platform::PickerBox* cbSoll_ = nullptr;
    platform::PickerBox* cbHaben_ = nullptr;
    QLineEdit* eBeleg_Nr_ = nullptr;
    QLineEdit* eOPBeleg_Nr_ = nullptr;
    QLineEdit* eFWBetrag_ = nullptr;
    QLineEdit* eWaehrung_ = nullptr;
    QLineEdit* eBasisBetrag_ = nullptr;
    platform::PickerBox* cbMwSt_ = nullptr;
    QLabel* ceMwStBetrag_ = nullptr;
    QComboBox* cbStammText_ = nullptr;
    QCheckBox* cSollSplit_ = nullptr;
    QLabel* totalCaption_ = nullptr;
    QPushButton* bStapelBuchen_ = nullptr;
    QTreeWidget* gOP_ = nullptr;
    QPushButton* bBuchungUndo_ = nullptr;
    QPushButton* bResetUndo_ = nullptr;
    QPushButton* bDel_ = nullptr;
    QPushButton* cxButton8_ = nullptr;
    QPushButton* cxButton9_ = nullptr;
    std::vector<QWidget*> foreignWidgets_;
    std::vector<QWidget*> vatWidgets_;
    platform::grid::GridView* grid_ = nullptr;
    CostPanel* costPanel_ = nullptr;
    ReconciliationBox* reconciliationBox_ = nullptr;
    int shownRevision_ = -1;
    // Shows the VAT list again once the logic has read it anew (it listens first), and the
    // account lists once the logic has filled them from the collection read again.
    posting::VatCodesFollower vatCodes_;
    books::CollectionFollower collection_;
};

}  // namespace journal
