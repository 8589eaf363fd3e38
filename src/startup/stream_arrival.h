// A stream viewed as it comes, while the main loop waits for a key: the
// wait also wakes when the stream has more, a bounded piece of it is taken
// into the copy, and the new size (with the page, where it showed the end)
// is drawn at most once a tick. When the copy stops short of the stream's
// end (the size limit, the free space kept), a notice says so.
#pragma once

#include "ui/wait.h"

namespace morlanta {

struct Viewer;

// What the wait watches for a stream still arriving: its descriptor, and
// the next tick when a drawing was put off.
void WatchArrivingStream(Viewer& v, DueTimes& due);
// After the wait: takes what came when the stream's descriptor was
// readable, and draws what is due.
void ServeArrivingStream(Viewer& v, const DueTimes& due, const WaitResult& woke);

}  // namespace morlanta
