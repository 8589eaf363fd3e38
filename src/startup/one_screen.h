// Leaving at once when the text fits one screen (/q, or the setting): when
// the first page, from the start of the text, shows its end, the run ends
// and leaves that text on the terminal, below what the terminal showed, as
// a pager of a short output does; a longer text is viewed as usual.
#pragma once

#include <string>

namespace morlanta {

struct Viewer;

// Whether the run was asked to leave at once when the text fits one screen.
bool QuitIfOneScreenAsked(const Viewer& v);
// At the start, after the first page: when the page holds the whole text
// (a stream is waited for until it ends, fills the page or a key comes),
// ends the run with its text left on the terminal; else returns.
void LeaveIfTheTextFitsOneScreen(Viewer& v);
// The text rows of the screen as lines of CP 866, each without its trailing
// blanks and ended by CR LF, up to the last row that holds text.
std::string TextRowsAsLines(const Viewer& v);

}  // namespace morlanta
