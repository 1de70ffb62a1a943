#pragma once

#include "exchange/ImportProgress.h"

#include <QWidget>

#include <functional>

class QProgressBar;

namespace exchange {

// "Import läuft!": a small tool window, 100 pixels high and centred on the screen, that shows how
// far an import has come and stops it with "Abbrechen". It lets the window system run at every
// step, so the program stays responsive during long imports.
class ImportProgressWindow final : public QWidget, public ImportProgress {
public:
    static inline const QString Caption = QStringLiteral("Import läuft!");

    // `runningChanged` runs when a run starts and ends, so the owner can enable its buttons.
    ImportProgressWindow(QWidget* owner, std::function<void()> runningChanged);

    void start() override;
    bool step(int percent) override;
    void finish() override;

protected:
    // Closing the window stops the import, as "Abbrechen" does.
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_ = nullptr;
    std::function<void()> runningChanged_;
    bool cancelled_ = false;
};

}  // namespace exchange
