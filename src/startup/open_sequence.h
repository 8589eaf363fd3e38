// The open-and-first-screen sequence: settings, the file and its size, the
// remembered state, the first block, the screen on the first start, and the
// first page with its bars. Ctrl-N and the favourites run it again.
#pragma once

namespace morlanta {

struct Viewer;

// False with ExitCode set (1 open, 2 size, 10 no settings file with /f).
bool OpenAndShowFirstPage(Viewer& v);
// The text view drawn whole: row 0, the page from the top position and the bar.
void ShowWholePage(Viewer& v);
// Splits fileName into the base name and extension kept for the history and
// the HTML-extension test.
void SplitFileName(Viewer& v);

}  // namespace morlanta
