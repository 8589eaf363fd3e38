// Open In: the viewed file handed to one of five external programs, each a
// path and a menu title kept in the settings block. F6 starts the assigned
// one, Alt-F6 offers them in a menu where F4 or a right click edits an item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// The action of each item of the Open In menu: with how.edit the item's
// properties, else the program started.
void OpenInCommand(Viewer& v, int item, ItemChoice how);
// F6: the program of openInDefault, always started (never its properties).
void RunDefaultOpenIn(Viewer& v);
// Alt-F6 and the top line's bookmark field: the menu of the five programs.
void OpenInMenu(Viewer& v);

// Gives up the viewed file and runs the item's program on it; the viewer
// ends when the program returns. Returns only when the program could not be
// started: the user has been told why and the viewer stays on the file.
void RunOpenInItem(Viewer& v, int item);

// The program an item starts (its stored path, the system's bytes) and the
// argument vector it is given: the program itself and the viewed file's
// full path, one element each, whatever bytes they hold.
std::string OpenInProgram(const Viewer& v, int item);
std::vector<std::string> OpenInArguments(const Viewer& v, int item);

// The editing windows of an item.
enum class OpenInAnswer : uint8_t { None, Title, Path };
OpenInAnswer OpenInProperties(Viewer& v, int item);
void EditOpenInPath(Viewer& v, int item);
void EditOpenInTitle(Viewer& v, int item);

// A window with a heading, an item's program and the reason the program
// cannot be used; waits for a key or the mouse.
void ShowOpenInProblem(Viewer& v, const char* englishHeading, const char* russianHeading,
                       const std::string& program, const char* reason);

}  // namespace morlanta
