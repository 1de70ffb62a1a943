#pragma once

#include "StatementsFixture.h"
#include "app/Session.h"
#include "support/TestSession.h"

namespace closingtest {

// The statements' books over the program's session, for the tests that drive the main window.
using ShellStatementsBook = StatementsBookOn<testsupport::InSession<testsupport::PostingBookkeeping>>;
using ShellSchemeBook = SchemeBookOn<testsupport::InSession<testsupport::PostingBookkeeping>>;

}  // namespace closingtest
