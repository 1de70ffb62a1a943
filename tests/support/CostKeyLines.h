#pragma once

namespace accounts {
class TKostenVerteilungsErfassung;
}

namespace testsupport {

// Adds a line to the key editor as a bookkeeper does: picks the cost centre and the cost object
// (0: none) by number, types the quantity and presses "Einfügen". Returns what the insert returned.
bool insertKeyLine(accounts::TKostenVerteilungsErfassung& editor, int centre, int object, const char* quantity);

}  // namespace testsupport
