// The open sequence of a viewed file: settings, size, saved state, first
// block, start-of-file options and the first page. At start-up (firstOpen)
// it also opens the file and sets up the screen; another file (Ctrl-N, a
// favourite) is opened by its caller before the sequence runs.
#pragma once

namespace morlanta {

struct Viewer;

// True on success; on failure the exit code is set.
bool OpenAndShowFirstPage(Viewer& v);

}  // namespace morlanta
