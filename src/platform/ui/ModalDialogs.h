#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace platform {

// Shows the logic object of a dialog modally. The program binds each dialog to a function that
// opens its widget and returns when it closes; a test binds a function that plays the user:
// it fills the dialog's members and calls its handlers.
//
//     dialogs.bind(session.DBLogin(), [](TDBLogin& login) { login.FormShow(); login.bLoginClick(); });
//     dialogs.showModal(session.DBLogin());
class ModalDialogs {
public:
    template <class Dialog>
    void bind(Dialog& dialog, std::type_identity_t<std::function<void(Dialog&)>> show)
    {
        shows_[&dialog] = [&dialog, show = std::move(show)] { show(dialog); };
    }

    template <class Dialog>
    void showModal(Dialog& dialog)
    {
        const auto found = shows_.find(&dialog);
        if (found == shows_.end())
            throw std::logic_error(std::string("no way to show the dialog ") + typeid(Dialog).name());
        // A copy: the show may rebind dialogs.
        const std::function<void()> show = found->second;
        if (around_)
            around_(show);
        else
            show();
    }

    // What every showing runs inside (the program gives the keyboard back to the window the user
    // worked in); none runs each showing alone.
    void setAround(std::function<void(const std::function<void()>& show)> around) { around_ = std::move(around); }

    template <class Dialog>
    bool isBound(const Dialog& dialog) const { return shows_.contains(&dialog); }

private:
    std::unordered_map<const void*, std::function<void()>> shows_;
    std::function<void(const std::function<void()>&)> around_;
};

}  // namespace platform
