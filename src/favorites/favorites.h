// The favourite files: the window that lists, opens, adds, removes and
// edits them.
#pragma once

#include "dialogs/new_file.h"

namespace morlanta {

struct Viewer;

// The Favorites window (F9, a right click on the file name, the start with
// /f). An entry is opened through `open`, the open sequence of the run.
void ShowFavorites(Viewer& v, OpenSequence open);

}  // namespace morlanta
