// The whole screen of the current view: the hex page in hex mode, else the
// text page built again with its row 0.
#pragma once

namespace morlanta {

struct Viewer;

// The bar the text page is built for: the one that is up, or the Shift bar
// (spaces and the 00h/FFh substitutes show as they are) before it is drawn.
enum class PageBar { Current, Shift };

// Shows the current page (the hex page in hex mode), the text page built for
// the given bar. Does nothing without a file.
void ComposeScreenFor(Viewer& v, PageBar bar);
// The same for the bar that is up: the screen hooks' redraw.
void ComposeScreen(Viewer& v);
// The current page with its bar: the hex page and the hex bar, or the text
// page and (not in full screen) the normal bar.
void ComposeViewWithBar(Viewer& v);

}  // namespace morlanta
