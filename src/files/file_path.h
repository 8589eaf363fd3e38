// The viewed file's full path, built when a file opens.
#pragma once

#include <string>

#include "platform/system.h"

namespace morlanta {

// The canonical absolute path of fileName (bytes kept, no upper-casing);
// without one, the name completed against the current directory (as it
// stands when nameHasPath says it names its folder or it starts with "/");
// empty for standard input ("-") and where the current directory is unknown.
std::string BuildFullPath(System& system, const std::string& fileName, bool nameHasPath);

}  // namespace morlanta
