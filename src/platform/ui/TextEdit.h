#pragma once

#include "platform/ui/Control.h"

#include <QString>
#include <QStringList>

namespace platform {

class TextEdit;

// The text of a text control. It reads and assigns like a QString member; an assignment that
// changes the text runs its control's handler.
class ControlText {
public:
    ControlText(const ControlText&) = delete;
    ControlText& operator=(const ControlText& other) { return *this = other.text_; }
    ControlText& operator=(const QString& text);

    operator const QString&() const { return text_; }
    const QString& operator()() const { return text_; }

private:
    friend class TextEdit;
    ControlText(TextEdit& owner, QString text)
        : owner_(owner)
        , text_(std::move(text))
    {
    }

    TextEdit& owner_;
    QString text_;
};

// A text input: `edit.Text = "..."` sets it (and runs the handler when the text changes).
class TextEdit : public Control {
public:
    TextEdit() = default;
    TextEdit(const TextEdit& other)
        : Control(other)
        , Text(*this, other.Text)
    {
    }
    TextEdit& operator=(const TextEdit& other)
    {
        Control::operator=(other);
        Text = other.Text;
        return *this;
    }
    ~TextEdit() = default;

    ControlText Text{*this, QString()};

private:
    friend class ControlText;
};

inline ControlText& ControlText::operator=(const QString& text)
{
    if (text != text_) {
        text_ = text;
        owner_.changed();
    }
    return *this;
}

// A text input with a list of proposals to choose from; the text stays free.
class TextCombo : public TextEdit {
public:
    QStringList Items;
};

}  // namespace platform
