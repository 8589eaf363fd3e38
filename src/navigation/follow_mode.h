// The watch on the viewed file and follow mode (F). The kernel tells of each
// change to the file (platform/file_notify) through the descriptor the one
// wait sleeps on, so a quiet file never wakes the viewer.
//
// Without follow mode a change is shown as it comes: the size on the top
// line, and the page again, read afresh (a truncation moves it to the new
// end), at most once a second while the file keeps changing. In follow mode
// the view stays at the end of the file and shows each new line within a
// tenth of a second or so until a key stops it; a file that shrinks is
// followed again from its top, and one replaced under its name (a log's
// rotation) is opened again by the name, if it passes the rules of the first
// open, with a notice. A stream still arriving is followed the same way,
// as its copy grows.
#pragma once

#include "core/keys.h"
#include "ui/wait.h"

namespace morlanta {

struct Viewer;

// Starts the watch on the file just opened (a copy of a stream has no name
// to watch: none); a watch on an earlier file ends.
void WatchViewedFile(Viewer& v);
// What an event loop's wait must wake for besides input: the watch's
// descriptor, or while it rests the time it may show a change again.
void AddFileWatch(Viewer& v, DueTimes& due);
// After such a wait: the change that came, if any, shown (see above).
// True when the screen was drawn again.
bool ShowFileChanges(Viewer& v, const DueTimes& due, const WaitResult& woken);

// A notice of follow mode (why a file is not followed) is taken off the top
// line before the next command.
void EndFollowNotice(Viewer& v);

// The same for the hex view, which draws the change itself: true when the
// file changed (follow mode is the text view's).
bool HexFileChanged(Viewer& v, const DueTimes& due, const WaitResult& woken);

// F: follow mode, which the event loop keeps (AddFileWatch and
// ShowFileChanges) until a key or a mouse button.
void FollowCommand(Viewer& v);
// What came of a stream is drawn: in follow mode the view goes to its new
// end (true), else the caller draws it where it is (false).
bool FollowArrived(Viewer& v);
// The key (or a mouse button: 0) that came in follow mode ends it. True when
// the key did only that (F, Esc); any other is then carried out.
bool StopFollowing(Viewer& v, KeyWord key);

}  // namespace morlanta
