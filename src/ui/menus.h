// The shared menu engine and the menus built on it.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void SettingsDialog(Viewer& v);  // Ctrl-F6
void CharsetMenu(Viewer& v);     // Ctrl-F8
void PercentMenu(Viewer& v);     // Tab
void HighlightMenu(Viewer& v);

}  // namespace morlanta
