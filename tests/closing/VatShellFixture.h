#pragma once

#include "VatFixture.h"
#include "app/Session.h"
#include "support/TestSession.h"

namespace closingtest {

// The VAT book over the program's session, for the tests that drive the main window.
using ShellVatBook = VatBookOn<testsupport::InSession<testsupport::PostingBookkeeping>>;

}  // namespace closingtest
