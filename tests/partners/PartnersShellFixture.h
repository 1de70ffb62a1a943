#pragma once

#include "PartnersFixture.h"
#include "support/TestSession.h"

namespace partnertests {

// The partners' bookkeeping over the program's session, for the tests that drive the main window.
using ShellPartnersBookkeeping = PartnersBookkeepingOn<testsupport::InSession<testsupport::TemplateBookkeeping>>;

}  // namespace partnertests
