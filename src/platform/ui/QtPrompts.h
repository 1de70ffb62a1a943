#pragma once

#include "platform/ui/Prompts.h"

class QWidget;

namespace platform {

// The program's prompts: Qt message boxes, input dialogs and file dialogs, in German.
class QtPrompts final : public Prompts {
public:
    // `parent` may be null; dialogs are then centred on the active window.
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, MessageKind kind) override;
    bool question(const QString& text) override;
    Answer questionWithCancel(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& initial) override;
    std::optional<QString> openFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override;

private:
    QWidget* dialogParent() const;

    QWidget* parent_;
};

}  // namespace platform
