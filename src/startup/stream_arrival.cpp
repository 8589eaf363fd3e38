#include "startup/stream_arrival.h"

#include "chrome/bars.h"
#include "dialogs/dos_error.h"
#include "files/file_window.h"
#include "startup/open_sequence.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// While a modifier's bar is up, row 0 and the page show what belongs to it:
// the drawing waits until it is let go.
bool ModifierBarUp(const Viewer& v) { return v.events.shiftBar || v.events.altBar || v.events.ctrlBar; }

void DrawArrived(Viewer& v) {
    EventState& e = v.events;
    if (ModifierBarUp(v)) {
        e.streamDrawPending = true;
        return;
    }
    e.streamDrawPending = false;
    e.streamDrawnAt = v.console.TickCount();
    TakeViewedFileSize(v);
    Redraw(v);
}

// The stream gave its last byte, or the copy stopped taking it: the size
// loses its mark, and a copy that stopped short says why.
void StreamEnded(Viewer& v) {
    v.events.streamDrawPending = false;
    TakeViewedFileSize(v);
    Redraw(v);
    const uint16_t reason = v.system.CopyCutShort(v.file.fileHandle);
    if (reason == kErrNone) return;
    CopyCutShortWindow(v, reason, v.file.fileSize);
    ShowWholePage(v);
}

}  // namespace

void WatchArrivingStream(Viewer& v, DueTimes& due) {
    if (!v.file.arriving) return;
    due.watched.Add(v.system.StreamDescriptor(v.file.fileHandle));
    // Under a modifier's bar the drawing waits for the bar to go, which
    // wakes the loop by itself.
    if (v.events.streamDrawPending && !ModifierBarUp(v)) due.Add(v.events.streamDrawnAt + 1);
}

void ServeArrivingStream(Viewer& v, const DueTimes& due, const WaitResult& woke) {
    if (!v.file.arriving) return;
    const int fd = v.system.StreamDescriptor(v.file.fileHandle);
    if (woke.ready.ReadyFd(due.watched, fd)) {
        switch (TakeArrivingStream(v.file, v.system)) {
            case StreamTake::Nothing: break;
            case StreamTake::Grew: v.events.streamDrawPending = true; break;
            case StreamTake::Ended: StreamEnded(v); return;
        }
    }
    if (v.events.streamDrawPending && TickReached(v.events.streamDrawnAt + 1, v.console.TickCount())) DrawArrived(v);
}

}  // namespace morlanta
