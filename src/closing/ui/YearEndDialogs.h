#pragma once

#include "platform/ui/FormBinder.h"
#include "platform/ui/ModalDialogs.h"

#include <QDialog>

#include <array>
#include <vector>

class QLineEdit;
class QPushButton;

namespace closing {

class TNewPeriod;
class TNewPhase;
class YearEnd;

// "Abschluss": the profit distribution.
class NewPeriodDialog : public QDialog {
public:
    NewPeriodDialog(TNewPeriod& logic, QWidget* parent);
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void left(int row);
    void check(int row);
    // The keyboard went from `field` to a field before it (Shift+Tab, a click on its account).
    bool wentBackFrom(const QWidget* field) const;

    TNewPeriod& logic_;
    platform::FormBinder binder_;
    QString total_;  // "Totalsumme" as shown
    QPushButton* ok_ = nullptr;
    std::vector<QWidget*> tabOrder_;
    std::array<QLineEdit*, 3> amounts_{};
    std::array<bool, 3> unchecked_{};  // left backwards since its last check
};

// "Neue Periode": company, designation and dates of the new period; no cancel button.
class NewPhaseDialog : public QDialog {
public:
    NewPhaseDialog(TNewPhase& logic, QWidget* parent);

private:
    TNewPhase& logic_;
    platform::FormBinder binder_;
};

// Binds the year-end dialogs to their widgets and gives the closing its progress dialog.
void bindYearEndDialogs(platform::ModalDialogs& dialogs, YearEnd& yearEnd, QWidget* parent);

}  // namespace closing
