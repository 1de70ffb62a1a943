#pragma once

namespace app {

class ChartStepShell;
class Session;

// The chart-of-accounts command ("Kontenrahmen", menu "Kontenplan"). For a new bookkeeping it
// first copies the chart template; then it rebuilds the account collection and shows the
// chart-of-accounts editor. When the editor closes on a new bookkeeping, or when no editor is
// installed, the set-up of the new bookkeeping is completed and `BH_New` cleared.
class ChartStep {
public:
    ChartStep(Session& session, ChartStepShell& shell);

    // Returns false when a step failed (its message shown); a new bookkeeping then stays in
    // set-up, so the command can run again.
    bool sbKontenrahmenClick();

private:
    bool copyChartTemplate();

    Session& session_;
    ChartStepShell& shell_;
};

}  // namespace app
