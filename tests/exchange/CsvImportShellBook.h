#pragma once

#include "CsvImportBook.h"
#include "app/Session.h"
#include "support/TestSession.h"

namespace testsupport {

// The import book over the program's session, for the tests that drive the main window or the
// session's other windows.
using ShellCsvImportBook = CsvImportBookOn<InSession<PostingBookkeeping>>;

}  // namespace testsupport
