// A stream viewed as it comes, in the text view: what came is drawn as the
// wait brings it (ui/stream_wait), and when the copy stops short of the
// stream's end (the size limit, the free space kept) a notice says so.
#pragma once

#include "ui/stream_wait.h"

namespace morlanta {

struct Viewer;

// While a modifier's bar is up, row 0 and the page show what belongs to it:
// a drawing of the stream waits until it is let go.
bool StreamDrawingWaits(const Viewer& v);
// Draws what the wait brought of the stream: the page and the top line, and
// the notice of a copy that stopped short.
void ShowStreamNews(Viewer& v, StreamNews news);

}  // namespace morlanta
