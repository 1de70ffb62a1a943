#pragma once

namespace exchange {

// The progress of an import run, which the user may stop. The program shows the window
// "Import läuft!" with "Abbrechen"; tests stop at a line of their choice.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void start() = 0;
    // Lets the window system run once; false once the user asked to stop.
    virtual bool step(int percent) = 0;
    virtual void finish() = 0;
};

class SilentImportProgress final : public ImportProgress {
public:
    void start() override {}
    bool step(int) override { return true; }
    void finish() override {}
};

}  // namespace exchange
