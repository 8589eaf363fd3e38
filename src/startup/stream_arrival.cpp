/*
 * Draws newly arrived stream data, or lets follow mode show it, and at the stream's end reports a
 * copy that was cut short.
 */
#include "startup/stream_arrival.h"

#include "dialogs/dos_error.h"
#include "navigation/follow_mode.h"
#include "startup/open_sequence.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

bool StreamDrawingWaits(const Viewer& v) { return v.events.shiftBar || v.events.altBar || v.events.ctrlBar; }

void ShowStreamNews(Viewer& v, StreamNews news) {
    if (news == StreamNews::Nothing) return;
    // In follow mode what came is shown at the new end.
    if (!FollowArrived(v)) Redraw(v);
    // A cut-short copy is asked about only once the stream has ended.
    if (news != StreamNews::Ended) return;
    const uint16_t reason = v.system.CopyCutShort(v.file.fileHandle);
    if (reason == kErrNone) return;
    CopyCutShortWindow(v, reason, v.file.fileSize);
    ShowWholePage(v);
}

}  // namespace morlanta
