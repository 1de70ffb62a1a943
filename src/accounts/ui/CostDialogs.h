#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPushButton;
class QTableWidget;

namespace platform {
class FormBinder;
class ModalDialogs;
}
namespace platform::grid {
class GridTexts;
class MasterDetailGrid;
}

namespace accounts {

class CostAccounting;
class TKostenSTErfassung;
class TKostenSTVerwaltung;
class TKostenVerteilungsErfassung;
class TKostenVerteilungsVerwaltung;

// "Kostenstellen und Kostenträger", modeless: instances above, their postings below (footer sum),
// "Neu", "Flex-Report", "Kostenstelle löschen".
class KostenSTVerwaltungWindow : public QWidget {
public:
    KostenSTVerwaltungWindow(TKostenSTVerwaltung& logic, QWidget* parent = nullptr);

    platform::grid::MasterDetailGrid& grid() const { return *grid_; }
    void reload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TKostenSTVerwaltung& logic_;
    platform::grid::MasterDetailGrid* grid_;
};

// "Kosteninstanz erfassen (Kostenstelle/ Kostenträger)".
class KostenSTErfassungDialog : public QDialog {
public:
    KostenSTErfassungDialog(TKostenSTErfassung& logic, QWidget* parent = nullptr);
    ~KostenSTErfassungDialog() override;

private:
    std::unique_ptr<platform::FormBinder> binder_;
    QString numberText_;   // "Kosteninstanznummer", whole numbers
};

// "Kostenverteilungs-Verwaltung", modeless: keys above, their lines below, "Neu", "Flex-Report".
class KostenVerteilungsVerwaltungWindow : public QWidget {
public:
    KostenVerteilungsVerwaltungWindow(TKostenVerteilungsVerwaltung& logic, QWidget* parent = nullptr);

    platform::grid::MasterDetailGrid& grid() const { return *grid_; }
    void reload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TKostenVerteilungsVerwaltung& logic_;
    platform::grid::MasterDetailGrid* grid_;
};

// "Kostenverteilungs-Erfassung": the key's name, total and unit, the group "Verteilung" with both
// pick lists, the quantity and "Einfügen", the lines taken so far, "Speichern" and "Schliessen".
class KostenVerteilungsErfassungDialog : public QDialog {
public:
    KostenVerteilungsErfassungDialog(TKostenVerteilungsErfassung& logic, QWidget* parent = nullptr);
    ~KostenVerteilungsErfassungDialog() override;

    QTableWidget& lines() const { return *lines_; }
    QPushButton& insertButton() const { return *insert_; }

protected:
    void done(int result) override;

private:
    void refresh();

    TKostenVerteilungsErfassung& logic_;
    std::unique_ptr<platform::FormBinder> binder_;
    QTableWidget* lines_;
    QPushButton* insert_;
    QWidget* name_ = nullptr;
    QStringList units_;
};

// Binds the cost windows to their widgets and installs the lists' print previews (landscape
// Letter, margins 12.7 mm).
void bindCostDialogs(platform::ModalDialogs& dialogs, CostAccounting& costs, const platform::grid::GridTexts& texts,
                     QWidget* parent);

}  // namespace accounts
