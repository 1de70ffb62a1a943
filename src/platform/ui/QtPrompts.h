#pragma once

#include "platform/ui/Prompts.h"

class QWidget;

namespace platform {

// The program's prompts: Qt message boxes, input dialogs and file dialogs, in German.
//
// Each belongs to the window the user works in: the active dialog or window, else `parent`. It is
// centred on that window, and once it is closed that window is active again and the field that had
// the keyboard has it again, so typing never lands in another window (the main window's keys would
// act on the bookkeeping).
class QtPrompts final : public Prompts {
public:
    // `parent` (the main window, or null) owns the prompts shown while no window of the program is active.
    // From now on the application notes the window of every click and key (`WorkingWindow`).
    explicit QtPrompts(QWidget* parent = nullptr);
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, MessageKind kind) override;
    void messageAbout(QWidget* field, const QString& text, MessageKind kind) override;
    bool question(const QString& text) override;
    Answer questionWithCancel(const QString& text) override;
    Answer choice(const QString& text, const QString& first, const QString& second) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& initial) override;
    std::optional<QString> openFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override;

private:
    QWidget* parent_;
};

}  // namespace platform
