#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QTabWidget;

namespace app {

class TBH_Einstellungen;

// The widget of "Einstellungen Buchhaltung": its nine pages show the dialog's logic and pass
// edits and clicks through.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(TBH_Einstellungen& logic, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    void reject() override;
    void done(int result) override;

private:
    QWidget* mandantPage();
    QWidget* buchhaltungPage();
    QWidget* bankPage();
    QWidget* esrPage();
    QWidget* textsPage();
    QWidget* dunningPage();
    QWidget* accountsPage();
    QWidget* balancePage();
    QWidget* otherPage();
    // A button that runs a handler and shows the logic again.
    QWidget* button(const QString& caption, const std::function<void()>& handler);

    TBH_Einstellungen& logic_;
    platform::FormBinder binder_;
};

}  // namespace app
