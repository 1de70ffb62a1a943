#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QTableWidget;

namespace platform {
class ModalDialogs;
}
namespace platform::grid {
class GridView;
}

namespace accounts {

class TGuVBWAKatKonto;
class TGuVBWAKategorie;
class TGuVDatenDesigner;

// "BWA Aufbau": the layouts, their categories and the accounts of the focused category, each in a
// grid with a navigator (names edited in place, rows deleted); the type switch, the new layout's
// name with "Neu", both "Zuordnen", "Kategorien bearbeiten" and "OK".
class LayoutDesignerDialog : public QDialog {
public:
    LayoutDesignerDialog(TGuVDatenDesigner& logic, QWidget* parent = nullptr);

    platform::grid::GridView& layouts() const { return *layouts_; }
    platform::grid::GridView& categories() const { return *categories_; }
    platform::grid::GridView& accounts() const { return *accounts_; }

protected:
    void done(int result) override;

private:
    void showLayouts();
    void showCategories();
    void showAccounts();

    TGuVDatenDesigner& logic_;
    platform::grid::GridView* layouts_;
    platform::grid::GridView* categories_;
    platform::grid::GridView* accounts_;
    bool showing_ = false;
};

// A selection dialog of the designer: rows of two columns, several selected, kept in the order
// they were selected; "OK" hands them to the designer.
class LayoutChoiceDialog : public QDialog {
public:
    LayoutChoiceDialog(const QString& caption, const QStringList& headers, std::vector<QStringList> rows,
                       std::vector<int>& selected, std::function<void()> ok, QWidget* parent = nullptr);

    QTableWidget& table() const { return *table_; }

private:
    QTableWidget* table_;
    std::vector<int>& selected_;
};

void bindLayoutDialogs(platform::ModalDialogs& dialogs, TGuVDatenDesigner& designer, QWidget* parent);

}  // namespace accounts
