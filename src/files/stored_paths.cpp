#include "files/stored_paths.h"

namespace morlanta {

namespace {

// An XDG base directory counts only when it is absolute; otherwise the
// default under the home folder is used.
std::optional<std::string> BaseFolder(const std::optional<std::string>& xdg, const std::optional<std::string>& home,
                                      const char* underHome) {
    if (xdg && !xdg->empty() && (*xdg)[0] == '/') return *xdg;
    if (home && !home->empty() && (*home)[0] == '/') return *home + underHome;
    return std::nullopt;
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::optional<std::string> Env(System& system, const char* name) {
    std::string value;
    if (!system.EnvironmentValue(name, value)) return std::nullopt;
    return value;
}

}  // namespace

StoredFilePaths ChooseStoredFilePaths(const StoredPathSources& s) {
    StoredFilePaths beside{s.exeDir + kSettingsFileName, s.exeDir + kHistoryFileName, false};
    if (s.exeDirPrivate && s.exeDirHoldsStoredFile) return beside;
    auto config = BaseFolder(s.configHome, s.home, "/.config");
    auto state = BaseFolder(s.stateHome, s.home, "/.local/state");
    // Without a home to keep them in, the files stay beside the executable:
    // a file is read only if no one else can change it or its folder.
    if (!config || !state) return beside;
    return {WithSlash(*config) + "morlanta/" + kSettingsFileName, WithSlash(*state) + "morlanta/" + kHistoryFileName,
            true};
}

StoredFilePaths FindStoredFilePaths(System& system, const std::string& exeDir) {
    StoredPathSources s;
    s.exeDir = exeDir;
    s.exeDirPrivate = system.PrivateDirectory(exeDir);
    s.exeDirHoldsStoredFile = s.exeDirPrivate && (system.StoredFileStands(exeDir + kSettingsFileName) ||
                                                  system.StoredFileStands(exeDir + kHistoryFileName));
    s.home = Env(system, "HOME");
    s.configHome = Env(system, "XDG_CONFIG_HOME");
    s.stateHome = Env(system, "XDG_STATE_HOME");
    return ChooseStoredFilePaths(s);
}

std::string StoredFileFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool MakeStoredFileFolder(System& system, const std::string& path) { return system.MakeFolderFor(path); }

}  // namespace morlanta
