#pragma once

#include "accounts/KontoPlanShell.h"

namespace app {

class TForm1;

// The chart editor's view of the main window.
class Form1KontoPlanShell final : public accounts::KontoPlanShell {
public:
    explicit Form1KontoPlanShell(TForm1& form) : form_(form) {}
    QString LastTS() const override;
    void run(books::Command command) override;
    void enableChartCommand() override;

private:
    TForm1& form_;
};

}  // namespace app
