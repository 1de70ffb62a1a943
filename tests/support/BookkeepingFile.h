#pragma once

#include "books/datamodule/BuchhaltungRow.h"

#include <QString>

namespace platform::db {
class Connection;
}

namespace testsupport {

// A bookkeeping file at `path` as the program opens it: the built template with this settings row.
void writeBookkeepingFile(const QString& path, const books::BuchhaltungRow& settings);

// Makes the attached bookkeeping look as one made from an older template: every column added to
// the template since is dropped again.
void dropAddedColumns(platform::db::Connection& connection);

}  // namespace testsupport
