#pragma once

#include "platform/grid/MasterDetailGrid.h"

namespace accounts {

class TAnlagen;

// Sets up the overview's three levels (asset accounts, assets, schedule rows) with their columns
// and footer sums, and gives them the overview's data.
void configureAnlagenGrid(platform::grid::MasterDetailGrid& grid, const TAnlagen& anlagen);

}  // namespace accounts
