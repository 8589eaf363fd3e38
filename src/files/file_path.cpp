#include "files/file_path.h"

namespace morlanta {

std::string BuildFullPath(System& system, const std::string& fileName, bool nameHasPath) {
    // Text piped in has no path: nothing to show as one, keep as a
    // favourite or hand to another program by name.
    if (fileName == "-") return {};
    std::string canonical;
    if (system.LongName(fileName, canonical)) return canonical;
    if (nameHasPath || (!fileName.empty() && fileName[0] == '/')) return fileName;
    std::string dir;
    if (!system.CurrentDirectory(dir)) return {};
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir + fileName;
}

}  // namespace morlanta
