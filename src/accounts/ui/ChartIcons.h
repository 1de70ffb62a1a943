#pragma once

#include "accounts/ChartTree.h"

#include <QIcon>

namespace accounts {

// The icons of the chart trees, drawn by the program: a blue folder for a super-group, a green
// folder for a group, a sheet for an account.
QIcon chartIcon(NodeIcon icon);

}  // namespace accounts
