// What follows a command: the keys typed meanwhile are discarded and the mouse
// pointer is drawn again.
#pragma once

namespace morlanta {

struct Viewer;

// Discards the keys typed meanwhile, unless keepTypeAhead is set (then clears it).
void FlushKeys(Viewer& v);
// Refreshes the mouse pointer (hide, show), not in Remote mode.
void MouseRefresh(Viewer& v);

}  // namespace morlanta
