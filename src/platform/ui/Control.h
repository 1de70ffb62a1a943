#pragma once

#include <functional>
#include <utility>

namespace platform {

// What every control of the kit shares: the enabled flag and tab stop that a window's logic
// switches, and one change handler that runs once after each change of the control's value,
// whether the user (through FormBinder) or code made it.
//
// Copying a control copies its state; the handler stays with the control it was set on, because it
// belongs to the window owning that control (`cbStammText = TextCombo()` empties the input and
// keeps its reaction).
class Control {
public:
    using Handler = std::function<void()>;

    bool Enabled = true;
    bool TabStop = true;

    void onChange(Handler handler) { handler_ = std::move(handler); }

protected:
    Control() = default;
    Control(const Control& other)
        : Enabled(other.Enabled)
        , TabStop(other.TabStop)
    {
    }
    Control& operator=(const Control& other)
    {
        Enabled = other.Enabled;
        TabStop = other.TabStop;
        return *this;
    }
    ~Control() = default;

    void changed() const
    {
        if (handler_)
            handler_();
    }

private:
    Handler handler_;
};

}  // namespace platform
