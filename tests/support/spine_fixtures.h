// Helpers for the start-up and main-loop tests: a session with a named file
// in its directory, and the lines of the console output.
#pragma once

#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {

// The console output split at CR LF (the last, unterminated piece included
// when it is not empty).
std::vector<std::string> OutputLines(const std::string& output);

// The first text row of the screen without its trailing blanks.
std::string FirstTextRow(VirtualConsole& c);

}  // namespace morlanta::test
