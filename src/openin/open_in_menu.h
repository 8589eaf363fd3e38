// Alt-F6's menu of the five Open In programs.
#pragma once

#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// command(v, item, how) starts the item, or with how.edit (F4, a right click)
// opens its properties; then the menu is built again and stays open.
void RunOpenInMenu(Viewer& v, MenuItemCommand command);

}  // namespace morlanta
