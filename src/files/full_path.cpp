/*
 * Both functions leave the Viewer untouched and return at once.
 */
#include "files/full_path.h"

#include "viewer.h"

namespace morlanta {

void BuildFullPath(Viewer&) {}

void ShowFullPath(Viewer&) {}

}  // namespace morlanta
