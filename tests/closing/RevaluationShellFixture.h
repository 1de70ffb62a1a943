#pragma once

#include "RevaluationFixture.h"
#include "app/Session.h"
#include "support/TestSession.h"

namespace closingtest {

// The revaluation book over the program's session, for the tests that drive the main window.
using ShellRevaluationBook = RevaluationBookOn<testsupport::InSession<testsupport::PostingBookkeeping>>;

}  // namespace closingtest
