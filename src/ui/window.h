// Pop-up windows drawn straight over the page: frames, captions, shadows,
// push buttons and their modal loop, the click tests, the warning box, and
// the list window with its selection bar. Nothing under a window is saved:
// the caller redraws the view when the window is no longer needed.
#pragma once

#include <cstdint>

#include "ui/dialog_state.h"
#include "ui/wait.h"

namespace morlanta {

struct Viewer;

// The button rows of the program.
extern const ButtonRow kYesNoButtons;
extern const ButtonRow kIgnoreEditButtons;
extern const ButtonRow kLanguageButtons;
extern const ButtonRow kPreviousNextCloseButtons;
extern const ButtonRow kOpenInButtons;
constexpr int kWarningBoxLeastWidth = 30;

// A window with a frame and a caption, centred, with a shadow, in the
// default colours and without buttons: callers change what differs.
WindowSpec CaptionedWindow(const char* caption, int width, int height, FrameStyle frame);
// Draws the window that v.dialog.window describes; stores left and top when centred.
void OpenWindow(Viewer& v);
// lineText centred on row top + lineRow in the line attribute; false when too long.
bool DrawCentredLine(Viewer& v);
// Sets lineRow and lineText, then DrawCentredLine.
bool DrawCentredLineAt(Viewer& v, int lineRow, const char* text);
// A line of single horizontal strokes inside the border on row top + lineRow.
void DrawSeparator(Viewer& v);
void DrawSeparatorAt(Viewer& v, int lineRow);
// Lays out the buttons of the window (part of OpenWindow).
void LayOutButtons(Viewer& v);
// Draws the laid-out button row with the selected and the pushed button.
void DrawButtons(Viewer& v);
// The modal loop of a window with buttons; true when chosen (index in
// selectedButton), false when cancelled with Esc.
bool RunButtons(Viewer& v);
// The button whose cells (its text and the shadow cell after it) hold the
// cell, or -1.
int ButtonAt(const Viewer& v, int col, int row);
// Follows a press on the selected button, drawn pushed while the pointer is
// on it, until every mouse button is up; true when released on that button.
bool FollowPress(Viewer& v);

// Reads the mouse once; true when a click happened (press and release on one cell).
bool ReadClick(Viewer& v);
ClickRect WindowRect(const Viewer& v);
bool ClickOutside(const Viewer& v, const ClickRect& r);
bool LeftClickInside(const Viewer& v, const ClickRect& r);
bool RightClickInside(const Viewer& v, const ClickRect& r);

// Waits until a key is waiting, a mouse button is pressed (and released) or
// the mouse pointer moves; the key that ends the wait is taken and returned
// (0 for the mouse), the keys typed after it stay for whoever reads next.
KeyWord WaitForKeyOrMouse(Viewer& v, ResizeWait resize = ResizeWait::Follow);

// A question box with Ignore and Edit; true for Ignore (go on), false for Edit or Esc.
bool WarningBox(Viewer& v, const char* message);

// The list window.
void OpenListWindow(Viewer& v, const ListRecord& list, int frameLeft, int frameTop, int selected);
bool DrawListTitle(Viewer& v, const char* text, int shift);
// The line under the cell, or -1 when the cell is not on a line.
int ListHit(const Viewer& v, int col, int row);

// The characters of a frame in drawing order: top-left, top, top-right,
// right, bottom-right, bottom, bottom-left, left.
const uint8_t* FrameChars(FrameStyle style);
// Draws a border of the given size in the attribute.
void DrawFrame(Viewer& v, int left, int top, int width, int height, FrameStyle style, uint8_t attr);
// The window shadow: the row under and the two columns right of the rectangle.
void ShadowWindow(Viewer& v, int left, int top, int width, int height);

}  // namespace morlanta
