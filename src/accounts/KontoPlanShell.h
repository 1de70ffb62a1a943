#pragma once

#include "books/ShellHooks.h"

#include <QString>

namespace accounts {

// What the chart editor's closing needs of the main window.
class KontoPlanShell {
public:
    virtual ~KontoPlanShell() = default;
    // The statement page shown last (`LastTS`: "Bilanz", "Erfolgsrechnung", "Konto", ...).
    virtual QString LastTS() const = 0;
    // Runs a command of the main window, as its menu entry would.
    virtual void run(books::Command command) = 0;
    // "Kontenrahmen" (`sbKontenrahmen`) enabled.
    virtual void enableChartCommand() = 0;
};

}  // namespace accounts
