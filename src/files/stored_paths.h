// Where the settings file and the history file live: beside the executable
// when its directory takes new files (a copy run from a build or from the
// user's own folder), otherwise in the user's configuration and state
// folders, as Linux programs installed system-wide keep theirs.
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
};

// What the choice depends on, as the system reports it.
struct StoredPathSources {
    std::string exeDir;  // ends with "/"
    bool exeDirWritable = false;
    std::optional<std::string> home, configHome, stateHome;  // HOME, XDG_CONFIG_HOME, XDG_STATE_HOME
};

StoredFilePaths ChooseStoredFilePaths(const StoredPathSources& sources);
// The same, asking the system.
StoredFilePaths FindStoredFilePaths(System& system, const std::string& exeDir);

// Makes the folder of a stored file that lives in the user's folders; true
// when it is there.
bool MakeStoredFileFolder(System& system, const std::string& path);

}  // namespace morlanta
