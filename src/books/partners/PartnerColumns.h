#pragma once

#include "books/AccountKind.h"
#include "books/partners/PartnerRecord.h"
#include "platform/db/ColumnMap.h"

namespace books {

// The columns of `PartnerRecord` in `Debitoren` or `Kreditoren`, the number (`Debitor_Nr` or
// `Kreditor_Nr`) first: the one list that the partner writer and the letters' reads use.
const platform::db::ColumnMap<PartnerRecord>& partnerRecordColumns(AccountKind side);

}  // namespace books
