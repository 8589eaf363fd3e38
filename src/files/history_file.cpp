#include "files/history_file.h"

#include "viewer.h"

namespace morlanta {

bool ReadHistory(Viewer&) {
    return false;
}

bool LookUpHistory(Viewer&, FilePos&, uint8_t&) {
    return false;
}

void WriteHistory(Viewer&) {}

std::string FileKeyName(const std::string& path) {
    return path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
}

}  // namespace morlanta
