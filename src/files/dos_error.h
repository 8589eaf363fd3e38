// The report of a failed DOS call: its message in English or Russian, shown in
// a window while the viewer runs or printed on the console at the end.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// The " DOS Error Info " window for the last extended error; waits for the user.
void DosErrorWindow(Viewer& v);
// The DOS error line printed on the console at exit.
void DosErrorLine(Viewer& v);

}  // namespace morlanta
