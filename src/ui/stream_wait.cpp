/*
 * Carries a stream that is still arriving through a wait loop: the first function sets what wakes
 * the wait, the second takes the data, and growth left pending by one pass sets the timer of the
 * next.
 */
#include "ui/stream_wait.h"

#include "files/file_window.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

void WatchArrivingStream(Viewer& v, DueTimes& due, bool drawingWaits) {
    if (!v.file.arriving) return;
    due.watched.Add(v.system.StreamDescriptor(v.file.fileHandle));
    if (v.events.streamDrawPending && !drawingWaits) due.Add(v.events.streamDrawnAt + 1);
}

StreamNews TakeStreamNews(Viewer& v, const DueTimes& due, const WaitResult& woke, bool drawingWaits) {
    if (!v.file.arriving) return StreamNews::Nothing;
    EventState& e = v.events;
    const int fd = v.system.StreamDescriptor(v.file.fileHandle);
    if (woke.ready.ReadyFd(due.watched, fd)) {
        switch (TakeArrivingStream(v.file, v.system)) {
            case StreamTake::Nothing: break;
            case StreamTake::Grew: e.streamDrawPending = true; break;
            case StreamTake::Ended:
                // The end passes both the tick limit and drawingWaits; growth still pending is
                // covered by this last drawing.
                e.streamDrawPending = false;
                TakeViewedFileSize(v);
                return StreamNews::Ended;
        }
    }
    // After a drawing at tick 100, growth stays pending until tick 101; while drawingWaits holds,
    // it stays pending longer.
    if (!e.streamDrawPending || drawingWaits || !TickReached(e.streamDrawnAt + 1, v.console.TickCount()))
        return StreamNews::Nothing;
    e.streamDrawPending = false;
    e.streamDrawnAt = v.console.TickCount();
    TakeViewedFileSize(v);
    return StreamNews::Grew;
}

}  // namespace morlanta
