#pragma once

#include "platform/ui/Prompts.h"

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace partners {

// A window's messages and questions: each belongs to the window, which shows its present state
// beneath it (a field the handler just enabled is enabled under the message), and a message
// about one of its fields gives that field the keyboard after OK. The logic names the field by
// its control ("cbBank"); the window's widget finds it. Without a widget (a test of the logic)
// the message names no field.
//
//     messages.about(QStringLiteral("cbBank"), kBankkontoText);   // over the open-item window, then the bank box
class FieldMessages {
public:
    using Lookup = std::function<QWidget*(const QString& control)>;

    explicit FieldMessages(platform::Prompts& prompts) : prompts_(prompts) {}

    void setLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // What the widget does before anything is shown over it: show the logic's values and states.
    void setBeforeShowing(std::function<void()> show) { beforeShowing_ = std::move(show); }

    void about(const QString& control, const QString& text,
               platform::MessageKind kind = platform::MessageKind::Information) const
    {
        showState();
        prompts_.messageAbout(lookup_ ? lookup_(control) : nullptr, text, kind);
    }
    void message(const QString& text, platform::MessageKind kind = platform::MessageKind::Information) const
    {
        showState();
        prompts_.message(text, kind);
    }
    bool question(const QString& text) const
    {
        showState();
        return prompts_.question(text);
    }
    platform::Answer choice(const QString& text, const QString& first, const QString& second) const
    {
        showState();
        return prompts_.choice(text, first, second);
    }

private:
    void showState() const
    {
        if (beforeShowing_)
            beforeShowing_();
    }

    platform::Prompts& prompts_;
    Lookup lookup_;
    std::function<void()> beforeShowing_;
};

}  // namespace partners
