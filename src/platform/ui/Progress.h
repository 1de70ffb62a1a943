#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// Shows how far a long piece of work has come. The program shows a progress dialog
// (QtProgress), tests and tools stay silent (SilentProgress). Everything runs on the
// user-interface thread, so the dialog lets the window system breathe at every step.
//
//     ProgressRun run(progress, "Backup läuft …", totalBytes);
//     for (...) run.step(done);            // finish() follows when `run` goes out of scope
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(const QString& caption, std::int64_t total) = 0;
    virtual void step(std::int64_t done) = 0;
    virtual void finish() = 0;
    // A piece of work the user may stop: the dialog offers "Abbrechen" and `cancelled()` tells
    // whether it was pressed. Without a dialog the work runs to its end.
    virtual void startCancellable(const QString& caption, std::int64_t total) { start(caption, total); }
    virtual bool cancelled() const { return false; }
};

class SilentProgress final : public Progress {
public:
    void start(const QString&, std::int64_t) override {}
    void step(std::int64_t) override {}
    void finish() override {}
};

// Starts a progress on construction and finishes it with its scope, also after an error.
class ProgressRun {
public:
    ProgressRun(Progress& progress, const QString& caption, std::int64_t total)
        : progress_(progress)
    {
        progress_.start(caption, total);
    }
    enum class Cancel { Allowed };
    ProgressRun(Progress& progress, const QString& caption, std::int64_t total, Cancel)
        : progress_(progress)
    {
        progress_.startCancellable(caption, total);
    }
    ~ProgressRun() { progress_.finish(); }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void step(std::int64_t done) { progress_.step(done); }
    bool cancelled() const { return progress_.cancelled(); }

private:
    Progress& progress_;
};

}  // namespace platform
