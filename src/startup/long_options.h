// The long options of Linux programs, read before the command line itself:
// --help and --version print and end the run, -- ends the options so that a
// file whose name begins with "--" can be opened.
#pragma once

#include <string>
#include <vector>

namespace morlanta {

struct Viewer;

enum class LongOption { None, Help, Version, Unknown };

// The first long option before a "--", or None; --no-decompress, which
// only changes how a file opens, is none of them.
LongOption FindLongOption(const std::vector<std::string>& args);
// True when --no-decompress stands before a "--".
bool CompressedAsBytes(const std::vector<std::string>& args);

// Runs a long option given: --help and --version end the run with code 0;
// an unknown one returns false with ExitCode 4; true when there is none.
bool RunLongOptions(Viewer& v);

}  // namespace morlanta
