#include "files/file_path.h"

#include <string>

#include "viewer.h"

namespace morlanta {

void BuildFullPath(Viewer& v) {
    StartupState& s = v.startup;
    s.fullPath.clear();
    // Text piped in has no path: nothing to show as one, keep as a
    // favourite or hand to another program by name.
    if (s.fileName == "-") return;
    std::string canonical;
    if (v.system.LongName(s.fileName, canonical)) {
        s.fullPath = canonical;
        return;
    }
    if (s.nameHasPath || (!s.fileName.empty() && s.fileName[0] == '/')) {
        s.fullPath = s.fileName;
        return;
    }
    std::string dir;
    if (!v.system.CurrentDirectory(dir)) return;
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    s.fullPath = dir + s.fileName;
}

}  // namespace morlanta
