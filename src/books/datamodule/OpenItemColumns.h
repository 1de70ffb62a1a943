#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "platform/db/ColumnMap.h"

namespace books {

// The columns of `OpenItemRow` in the side's item table (`Debitoren_OP` or `Kreditoren_OP`): the
// one list that the engine's store reads and writes and that the partner side's item rows take
// over. Throws DbError for a side without open items.
const platform::db::ColumnMap<OpenItemRow>& openItemColumns(AccountKind side);

}  // namespace books
