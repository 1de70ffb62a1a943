#pragma once

#include <QString>

#include <optional>

namespace app {

// A Swiss postal account number ("Postkonto-Nr") read as people write it: with hyphens and any
// blanks, or its digits alone. It is stored in the one form the ESR slips print, two digits, one
// to six digits and the check digit, set apart by " - ":
//
//     readPostalAccount("80-123456-7")      == "80 - 123456 - 7"
//     readPostalAccount("801234567")        == "80 - 123456 - 7"
//     readPostalAccount("80 - 2 - 5")       == "80 - 2 - 5"
//     readPostalAccount("80-1234567-1")     == nullopt (seven digits in the middle)
//
// An empty text is no number and reads as empty.
std::optional<QString> readPostalAccount(const QString& typed);

}  // namespace app
