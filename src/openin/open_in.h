// Open In: the viewed file handed to one of five external programs.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void OpenInDefault(Viewer& v);
void OpenInMenu(Viewer& v);

}  // namespace morlanta
