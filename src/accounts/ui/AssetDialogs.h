#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QTableWidget;
class QPushButton;

namespace platform {
class ModalDialogs;
class FormBinder;
}
namespace platform::grid {
class GridTexts;
class MasterDetailGrid;
}

namespace accounts {

class FixedAssets;
class TAbschreibungV;
class TAfAData;
class TAnlagen;
class TAnlagenErfassung;

// "Anlagen-Verwaltung": the asset's inputs, the schedule grid and the buttons.
class AnlagenErfassungDialog : public QDialog {
public:
    AnlagenErfassungDialog(TAnlagenErfassung& logic, QWidget* parent = nullptr);
    ~AnlagenErfassungDialog() override;

    QTableWidget& schedule() { return *schedule_; }
    QPushButton& button(const QString& caption);

protected:
    void done(int result) override;

private:
    void refresh();
    void showSchedule();

    TAnlagenErfassung& logic_;
    std::unique_ptr<platform::FormBinder> binder_;
    QTableWidget* schedule_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<QWidget*> inputs_;
    std::vector<QWidget*> dates_;
    QWidget* monatsgenau_ = nullptr;
    QWidget* methode_ = nullptr;
    QWidget* verkauf_ = nullptr;
    QWidget* anlage_ = nullptr;
    bool showing_ = false;
};

// "Abschreibung Verkaufsjahr".
class AbschreibungVDialog : public QDialog {
public:
    AbschreibungVDialog(TAbschreibungV& logic, QWidget* parent = nullptr);
    ~AbschreibungVDialog() override;

private:
    std::unique_ptr<platform::FormBinder> binder_;
};

// "AfA-Buchungen ".
class AfADataDialog : public QDialog {
public:
    AfADataDialog(TAfAData& logic, QWidget* parent = nullptr);
    ~AfADataDialog() override;

private:
    std::unique_ptr<platform::FormBinder> binder_;
};

// "Anlagegüter-Spiegel": the three-level grid, "Flex-Report" and "AfA-Buchungen generieren".
class AnlagenDialog : public QDialog {
public:
    AnlagenDialog(TAnlagen& logic, QWidget* parent = nullptr);

    platform::grid::MasterDetailGrid& grid() { return *grid_; }

private:
    platform::grid::MasterDetailGrid* grid_ = nullptr;
};

// Binds the asset windows to their widgets, installs the overview's print preview (landscape
// Letter) and the booking run's progress dialog.
void bindAssetDialogs(platform::ModalDialogs& dialogs, FixedAssets& assets, const platform::grid::GridTexts& texts,
                      QWidget* parent);

}  // namespace accounts
