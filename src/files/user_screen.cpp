#include "files/user_screen.h"

#include "viewer.h"

namespace morlanta {

void ShowUserScreen(Viewer&) {}

}  // namespace morlanta
