/*
 * Both reports have empty bodies, so calling either one changes nothing.
 */
#include "files/dos_error.h"

#include "viewer.h"

namespace morlanta {

void DosErrorWindow(Viewer&) {}
void DosErrorLine(Viewer&) {}

}  // namespace morlanta
