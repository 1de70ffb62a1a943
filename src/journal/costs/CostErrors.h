#pragma once

#include <exception>

namespace platform {
class Prompts;
}

namespace journal {

// A failed write of a cost booking: a text too long for its column with its own message, any
// other database error as "Fehler bei DB-Zugriff!" with the reason.
void showCostWriteError(platform::Prompts& prompts, const std::exception& error);

}  // namespace journal
