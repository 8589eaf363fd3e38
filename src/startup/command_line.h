// The command line: the tail rebuilt from the arguments, a long name turned
// into the name that is opened, the switches /d, /m, /r before the name, and
// the other switches that end the program or start it in the favourites.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

constexpr int kTailSize = 127;

// Fills fileName and the switch flags; false with ExitCode 3 or 5.
bool ParseCommandLine(Viewer& v);
// Rewrites a long name in commandBuffer into the form that is opened; false
// when there is no long name to resolve (then the tail is parsed as it is).
bool ResolveLongName(Viewer& v);
// d, m, r in either case; false for every other letter.
bool TakeShortSwitch(Viewer& v, uint8_t letter);
// Every letter TakeShortSwitch refused: returns true only for /f and false
// (ExitCode 4) for a letter it does not know; the others end the program.
bool RunOtherSwitch(Viewer& v, uint8_t letter);

}  // namespace morlanta
