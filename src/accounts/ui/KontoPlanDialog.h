#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace accounts {

class ChartTreeWidget;
class TKontoPlan;

// "Kontenplan": the pages "Bilanz - Aktiven/Passiven" and "Erfolgsrechnung - Aufwand/Ertrag"
// with two trees each, "Kontenplan Report" and "Schliessen".
class KontoPlanDialog : public QDialog {
    Q_OBJECT
public:
    KontoPlanDialog(TKontoPlan& editor, QWidget* parent = nullptr);

    ChartTreeWidget& treeWidget(int tag) { return *trees_[static_cast<std::size_t>(tag - 1)]; }
    QTabWidget& pages() { return *pages_; }

    // Shows the trees and the buttons' state again.
    void refresh();

protected:
    void done(int result) override;

private:
    QWidget* page(const QString& heading, const QString& left, const QString& right, int leftTag);

    TKontoPlan& editor_;
    QTabWidget* pages_ = nullptr;
    std::array<ChartTreeWidget*, 4> trees_{};
    QPushButton* report_ = nullptr;
};

}  // namespace accounts
