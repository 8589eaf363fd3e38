#include "startup/main_entry.h"

#include "files/exit_program.h"
#include "viewer.h"

namespace morlanta {

void Main(Viewer& v) { ExitProgram(v); }

}  // namespace morlanta
