#pragma once

#include "platform/ui/Prompts.h"

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace partners {

// A window's messages about one of its fields: the message belongs to the field's window and the
// field gets the keyboard after OK. The logic names the field by its control ("cbBank"); the
// window's widget finds it. Without a widget (a test of the logic) the message names no field.
//
//     messages.about(QStringLiteral("cbBank"), kBankkontoText);   // over the open-item window, then the bank box
class FieldMessages {
public:
    using Lookup = std::function<QWidget*(const QString& control)>;

    explicit FieldMessages(platform::Prompts& prompts) : prompts_(prompts) {}

    void setLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    void about(const QString& control, const QString& text,
               platform::MessageKind kind = platform::MessageKind::Information) const
    {
        prompts_.messageAbout(lookup_ ? lookup_(control) : nullptr, text, kind);
    }

private:
    platform::Prompts& prompts_;
    Lookup lookup_;
};

}  // namespace partners
