// The whole screen of the current view: the hex page in hex mode, else the
// text page built again with its row 0.
#pragma once

namespace morlanta {

struct Viewer;

// Shows the current page (the hex page in hex mode). Does nothing without a file.
void ComposeScreen(Viewer& v);
// The current page with its bar: the hex page and the hex bar, or the text
// page and (not in full screen) the normal bar.
void ComposeViewWithBar(Viewer& v);

}  // namespace morlanta
