/*
 * Calling this leaves the Viewer and its open file unchanged.
 */
#include "files/new_file.h"

#include "viewer.h"

namespace morlanta {

void OpenNewFile(Viewer&) {}

}  // namespace morlanta
