// The colour dialog with its sample page and the preset palettes.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ColourSettings(Viewer& v);
void SelectPalette(Viewer& v);

}  // namespace morlanta
