// The open-and-first-screen sequence: settings, the file and its size, the
// remembered state, the first block, the screen on the first start, and the
// first page with its bars. Ctrl-N and the favourites run it again.
#pragma once

namespace morlanta {

struct Viewer;

// Which open it is: the run's first, which reads the current folder, opens
// the file named on the command line, offers the user's editor where no
// settings file was read and takes the screen over; or another, of a file
// already opened while the screen is up (Ctrl-N, a favourite).
enum class OpenKind { AtStart, Another };

// False with ExitCode set (1 open, 2 size, 10 no settings file with /f).
bool OpenAndShowFirstPage(Viewer& v, OpenKind kind);
// The open sequence of Ctrl-N and the favourites: OpenKind::Another.
bool OpenAnotherFile(Viewer& v);
// The text view drawn whole: row 0, the page from the top position and the bar.
void ShowWholePage(Viewer& v);
// Splits fileName into the base name and extension kept for the history and
// the HTML-extension test.
void SplitFileName(Viewer& v);

}  // namespace morlanta
