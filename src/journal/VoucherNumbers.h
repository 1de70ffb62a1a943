#pragma once

#include "books/generators/VoucherNumbers.h"

namespace journal {

// The batch window draws its voucher numbers as every writer does.
using books::VoucherNumbers;

}  // namespace journal
