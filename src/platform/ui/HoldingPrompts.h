#pragma once

#include "platform/ui/Prompts.h"

#include <QStringList>

namespace platform {

// Prompts that pass everything on to the prompts behind them, except the messages shown while a
// `HeldMessages` scope is open: its owner takes them and reports them together, e.g. per line of
// a file imported in one piece. Questions and choices still reach the user.
//
//     HeldMessages held(context.holdingPrompts());
//     poster.post(booking);                  // its refusal is kept, not shown
//     const QStringList said = held.take();
class HoldingPrompts final : public Prompts {
public:
    explicit HoldingPrompts(Prompts& shown) : shown_(shown) {}

    void message(const QString& text, MessageKind kind) override
    {
        if (held_)
            held_->append(text);
        else
            shown_.message(text, kind);
    }
    void messageAbout(QWidget* field, const QString& text, MessageKind kind) override
    {
        if (held_)
            held_->append(text);
        else
            shown_.messageAbout(field, text, kind);
    }
    bool question(const QString& text) override { return shown_.question(text); }
    Answer questionWithCancel(const QString& text) override { return shown_.questionWithCancel(text); }
    Answer choice(const QString& text, const QString& first, const QString& second) override
    {
        return shown_.choice(text, first, second);
    }
    std::optional<QString> input(const QString& caption, const QString& label, const QString& initial) override
    {
        return shown_.input(caption, label, initial);
    }
    std::optional<QString> openFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return shown_.openFile(caption, folder, filter);
    }
    std::optional<QString> saveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override
    {
        return shown_.saveFile(caption, suggestedPath, filter);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override
    {
        return shown_.chooseFolder(caption, folder);
    }

private:
    friend class HeldMessages;
    Prompts& shown_;
    QStringList* held_ = nullptr;
};

// Holds the messages of a `HoldingPrompts` for its lifetime.
class HeldMessages {
public:
    explicit HeldMessages(HoldingPrompts& prompts)
        : prompts_(prompts)
        , outer_(prompts.held_)
    {
        prompts_.held_ = &messages_;
    }
    ~HeldMessages() { prompts_.held_ = outer_; }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The messages held since the last call.
    QStringList take()
    {
        QStringList taken;
        taken.swap(messages_);
        return taken;
    }

private:
    HoldingPrompts& prompts_;
    QStringList* outer_;
    QStringList messages_;
};

}  // namespace platform
