#pragma once

#include <QString>

namespace books {

// The kind of an element of the chart-of-accounts trees, with the names the node data stores
// ("Konto", "Group", "SuperGroup").
enum class ChartElement { Konto, Group, SuperGroup };

QString elementTypName(ChartElement element);

}  // namespace books
