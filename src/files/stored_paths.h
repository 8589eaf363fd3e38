// Where the settings file and the history file live: beside the executable
// when its folder is the user's own and no one else can change it (a copy
// run from a build or from the user's own folder), otherwise in the user's
// configuration and state folders, as Linux programs installed system-wide
// keep theirs.
#pragma once

#include <optional>
#include <string>

#include "platform/system.h"

namespace morlanta {

inline constexpr const char* kSettingsFileName = "Morlanta.INI";
inline constexpr const char* kHistoryFileName = "Morlanta.HIS";

struct StoredFilePaths {
    std::string settings;
    std::string history;
    // The files are in the user's folders, which are made at the first save.
    bool inUserFolders = false;
    // The run reads and writes neither file (the -D switch).
    bool off = false;
};

// What the choice depends on, as the system reports it.
struct StoredPathSources {
    std::string exeDir;  // ends with "/"
    bool exeDirPrivate = false;  // the user's own, that no one else can change
    std::optional<std::string> home, configHome, stateHome;  // HOME, XDG_CONFIG_HOME, XDG_STATE_HOME
};

StoredFilePaths ChooseStoredFilePaths(const StoredPathSources& sources);
// The same, asking the system.
StoredFilePaths FindStoredFilePaths(System& system, const std::string& exeDir);

// The folder a stored file's path names ("/" for a file in the root).
std::string StoredFileFolder(const std::string& path);

// Makes the folder of a stored file that lives in the user's folders; true
// when it is there. A path too long is refused before any folder is made.
bool MakeStoredFileFolder(System& system, const std::string& path);

}  // namespace morlanta
