// Where the settings file and the history file live: in the user's
// configuration and state folders, as Linux programs keep theirs; beside the
// executable instead when one of them already stands there and the folder is
// the user's own that no one else can change (a portable copy kept with its
// files, and every copy that kept them there before), or when there is no
// home to keep them in.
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
    bool exeDirHoldsStoredFile = false;  // a stored file there that the run may read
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
