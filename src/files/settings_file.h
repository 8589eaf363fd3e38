// Reading and writing the settings file Morlanta.INI, the defaults when there is none, and the options applied when a file is opened.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

bool ReadSettings(Viewer& v);
// forced: written even when "Save Setting on exit" is off.
void WriteSettings(Viewer& v, bool forced = false);
void ApplyDefaults(Viewer& v);
// The HTML and text filter options for the file just opened.
void ApplyStartOfFileOptions(Viewer& v);

}  // namespace morlanta
