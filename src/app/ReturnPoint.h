#pragma once

#include "app/TForm1.h"

#include <QString>

namespace app {

// Where the user was before work that must close the open bookkeeping (backup, restore, a new
// bookkeeping given up): its database and the page of the main window. `returnTo` opens that
// bookkeeping again and shows the page with fresh figures.
//
//     const ReturnPoint back = ReturnPoint::current(session);   // "Muster.fdb", journal page
//     lifecycle.sbCloseClick();  ...  back.returnTo(session);     // open again, journal shown
class ReturnPoint {
public:
    static ReturnPoint current(Session& session);

    const QString& database() const { return database_; }
    // Opens the database again through `lifecycle` (nothing when none was open) and shows the
    // page; false when the opening failed (it said why).
    bool returnTo(Session& session, BookkeepingLifecycle& lifecycle) const;
    // Shows the page again by the command that fills it; the start page and pages that only a
    // run of work shows (the revaluation bookings) need none.
    static void showPage(TForm1& form, TForm1::Page page);

private:
    QString database_;
    TForm1::Page page_ = TForm1::Page::Logo;
};

}  // namespace app
