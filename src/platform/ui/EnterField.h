#pragma once

#include <array>

namespace platform {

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

}  // namespace platform
