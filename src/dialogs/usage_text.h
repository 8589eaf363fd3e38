// The texts that the help switches and an empty command line print on the
// console: the block-letter banner, the title box and the usage lines.
#pragma once

namespace morlanta {

struct Viewer;

// Six lines spelling the program's short name in block letters, indented 7.
void WriteBanner(Viewer& v);
// An empty line, then the box with the title, the contact line and the date.
void WriteTitleBox(Viewer& v);
// An empty line, then the four lines of usage and switches.
void WriteUsage(Viewer& v);
// The program's version, as the build gives it ("1.2.62").
const char* ProgramVersion();
// Writes CP 866 text given as UTF-8 on the console.
void WriteConsoleUtf8(Viewer& v, const char* utf8);

}  // namespace morlanta
