#pragma once

// The voucher-date rule lives with the books, so that every subsystem that books can apply it.
#include "books/VoucherDateCheck.h"

namespace journal {

using books::kAusserhalbPeriodeText;
using books::kInSperreText;
using books::ProposedDate;
using books::VoucherDateRefusal;

}  // namespace journal
