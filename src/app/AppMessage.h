#pragma once

#include <Qt>

#include <array>

namespace app {

// The four input fields whose Enter key, besides moving on, triggers an action. Listed in the
// order in which the application's key filter checks them.
enum class EnterField {
    BatchBookingText,   // cbStammText of the batch window: saves the pending booking
    BatchAmount,        // ceBetrag of the batch window: inserts a cost-distribution line
    PostingVatCode,     // cbMwSt of the posting form: posts the booking
    LoginPassword,      // ePassword of the login dialog: logs in
};

inline constexpr std::array<EnterField, 4> kEnterFieldsInCheckOrder{
    EnterField::BatchBookingText, EnterField::BatchAmount, EnterField::PostingVatCode, EnterField::LoginPassword};

// A key message as the application's filter sees it before it is delivered.
struct KeyMessage {
    bool keyDown = true;
    Qt::Key key = Qt::Key_unknown;
};

// What the filter needs of the windows: which of the four fields has the focus now, and its
// action. The widgets register their field; an action may move the focus.
class EnterFields {
public:
    virtual ~EnterFields() = default;
    virtual bool hasFocus(EnterField field) const = 0;
    virtual void trigger(EnterField field) = 0;
};

}  // namespace app
