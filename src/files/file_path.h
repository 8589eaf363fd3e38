// The viewed file's full path, built when a file opens.
#pragma once

namespace morlanta {

struct Viewer;

// The canonical absolute path of fileName (bytes kept, no upper-casing);
// without one, the name completed against the current directory; none for
// standard input ("-").
void BuildFullPath(Viewer& v);

}  // namespace morlanta
