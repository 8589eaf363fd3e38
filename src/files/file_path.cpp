#include "files/file_path.h"

#include <string>

#include "viewer.h"

namespace morlanta {

void BuildFullPath(Viewer& v) {
    StartupState& s = v.startup;
    s.fullPath.clear();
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
