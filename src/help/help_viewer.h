// The help window: ten pages in English or Russian, turned with the cursor
// keys and the buttons Previous, Next and Close; Alt-F1 switches the language.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

struct Viewer;

// F1: runs the help window at page helpPage. Returns when the window is
// closed (the view and its bar drawn again) or when Alt-F1 asked for the
// other language: then F1 waits in the keyboard buffer for the caller's loop,
// whose next flush is skipped.
void ShowHelp(Viewer& v);

// Draws page helpPage of the language of helpLanguage into the help window
// described by the window record (a stored page number past the last page
// shows the first page).
void DrawHelpPage(Viewer& v);

// The help's own top and bottom rows (nothing in full-screen mode).
void DrawHelpFrameLines(Viewer& v);

// What a key does in the help window.
enum class HelpKey { Ignore, SelectLeft, SelectRight, Activate, Close, PreviousPage, NextPage, FirstPage,
                     LastPage, OtherLanguage };
HelpKey HelpKeyAction(KeyWord key);

}  // namespace morlanta
