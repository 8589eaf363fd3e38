// The virtual console's screen as strings that compare row by row, for tests
// that hold one screen against another.
#pragma once

#include <string>
#include <vector>

#include "support/virtual_console.h"

namespace morlanta::test {

// The screen, one string per row: its text, then " | ", then its attributes
// as hex digits. Where `dir` is given, each place the text shows it reads as
// as many "D"s (for a directory whose name changes from run to run).
std::vector<std::string> ScreenPicture(const VirtualConsole& c, const std::string& dir = "");

// Empty when equal, else the first row that differs, both ways.
std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace morlanta::test
