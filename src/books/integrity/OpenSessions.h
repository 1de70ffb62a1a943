#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// Who has the bookkeeping open: one row of `Geoeffnet` per attachment, written when the program
// opens the bookkeeping and removed when it closes it. A row whose attachment is gone tells the
// next opening that the program ended without closing it (a power cut, a crash, a kill); on a
// server, a row of an attachment still there is another user at work.
//
//     books::OpenSessions sessions(connection);
//     if (sessions.leftOpen()) { ... check the books ...; sessions.forgetGone(); }
//     sessions.enter();   // at opening
//     sessions.leave();   // at closing
class OpenSessions {
public:
    explicit OpenSessions(platform::db::Connection& connection) : connection_(connection) {}

    // Whether a session of the bookkeeping is listed whose attachment is gone: the program that
    // held it ended without closing it. A user who may not see the other users' attachments
    // (`seesOtherUsers`) takes another user's session for gone: the books are checked then too.
    // Two counts, of the catalogue and a small table, when nothing is listed; a file of an older
    // version, without the table, lists nobody.
    bool leftOpen();
    // Removes the sessions known to be gone (every one the user may see), once the books were found sound.
    void forgetGone();
    // Lists this attachment's session, committed on its own.
    void enter();
    // Removes it again.
    void leave();

    // Whether the user sees every attachment of the database: the administrator, the database's
    // owner and the RDB$ADMIN role do; anybody else sees his own alone.
    static bool seesOtherUsers(platform::db::Connection& connection);
    // Whether another attachment than this one is at work in the database, as far as the user sees.
    static bool otherUsersAttached(platform::db::Connection& connection);

private:
    platform::db::Connection& connection_;
};

}  // namespace books
