// Tab: the position menu of percentages, 0 to 100 in steps of 5.
#pragma once

namespace morlanta {

struct Viewer;

void PercentMenu(Viewer& v);  // Tab
// The position-menu item (0..20) that matches the current percentage.
int PercentMenuStart(Viewer& v);

}  // namespace morlanta
