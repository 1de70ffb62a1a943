#pragma once

#include "books/datamodule/BuchhaltungRow.h"

#include <QString>

namespace testsupport {

// A bookkeeping file at `path` as the program opens it: the built template with this settings row.
void writeBookkeepingFile(const QString& path, const books::BuchhaltungRow& settings);

}  // namespace testsupport
