// A stream viewed as it comes, in the loops that show the file (the text
// view's and the hex view's): their wait also wakes when the stream has
// more, a bounded piece of it is taken into the copy each time, and the loop
// is told to draw the new size (and the page) at most once a tick, and once
// more when no more comes.
#pragma once

#include "ui/wait.h"

namespace morlanta {

struct Viewer;

// What the wait brought of a stream still arriving.
enum class StreamNews : uint8_t {
    Nothing,  // nothing to draw now
    Grew,     // more came since the last drawing: the size is taken, draw it
    Ended,    // no more comes (the size is taken): draw it, and the notice when
              // the copy stopped short (System::CopyCutShort says why)
};

// What the wait watches for a stream still arriving: its descriptor, and
// the next tick when a drawing was put off. While `drawingWaits` (a
// modifier's bar is up) no timer is set: the bar's going wakes the loop.
void WatchArrivingStream(Viewer& v, DueTimes& due, bool drawingWaits);
// After the wait: takes what came when the stream's descriptor was
// readable, and says what the loop draws now.
StreamNews TakeStreamNews(Viewer& v, const DueTimes& due, const WaitResult& woke, bool drawingWaits);

}  // namespace morlanta
