#pragma once

#include "support/BatchBookkeepingOn.h"
#include "support/TestSession.h"

namespace testsupport {

// The batch bookkeeping over the program's session, for tests that drive the main window or the
// session's journal windows.
using BatchBookkeeping = BatchBookkeepingOn<InSession<PostingBookkeeping>>;

}  // namespace testsupport
