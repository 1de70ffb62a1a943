#pragma once

#include <QString>

namespace exchange {

// What backup and restore may do with the open bookkeeping: its file must not be copied or
// replaced while the program holds it. The shell implements it over its opening and closing.
class OpenBookkeeping {
public:
    virtual ~OpenBookkeeping() = default;
    // The open bookkeeping's database file as a local path; empty when none is open or it lies
    // on a server.
    virtual QString openFile() const = 0;
    // Closes the open bookkeeping; false when it stays open (the closing said why).
    virtual bool close() = 0;
    // Opens the bookkeeping of that file again; false when it failed (the opening said why).
    virtual bool reopen(const QString& file) = 0;
};

}  // namespace exchange
