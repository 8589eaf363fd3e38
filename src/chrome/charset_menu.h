// Ctrl-F8: the menu of the character sets under the top line's charset field.
#pragma once

namespace morlanta {

struct Viewer;

void CharsetMenu(Viewer& v);

}  // namespace morlanta
