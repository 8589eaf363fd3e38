// Where the viewer's own files (the settings and the history) may be read and
// written: only folders and files that no one but this user can change, never
// a folder of the system; a stored file that is a symbolic link stands for the
// file it names. Also the names a save is written under, and which leftovers
// of a save are provably the viewer's own.
#pragma once

#include <cstdint>
#include <string>

namespace morlanta {

// What a folder is trusted for: reading what is there, or also writing into
// it (its owner may write it: a folder its owner made read-only, as root's
// 0555 folder, takes no file of the viewer's).
enum class FolderUse : uint8_t { Read, Write };

// The folder a path names its file in: "." for a bare name, "/" for a file
// in the root.
std::string FolderOf(const std::string& path);
// realpath: the canonical form of a path that exists; false with errno.
bool CanonicalPath(const std::string& path, std::string& canonical, int& error);

// Folders that belong to the system (/usr, /etc, /opt ...), and the root
// itself: never a place for a user's files, whoever owns them.
bool SystemFolder(const std::string& dir);

// True when every folder from the root down to the canonical folder dir is
// root's or this user's and writable by no group or other unless sticky (as
// /tmp is): no one else can rename or replace what is on the way. false with
// the DOS code of the reason otherwise.
bool SafeWay(const std::string& dir, uint16_t& error);

// True when no one but this user (and root) can change the canonical folder
// dir or the way to it: every folder above it is owned by root or the user
// and writable by no group or other unless sticky; dir itself is the user's,
// writable by no group or other, and not a system folder. false with the
// DOS code of the reason otherwise.
bool PrivateFolder(const std::string& dir, FolderUse use, uint16_t& error);

// A path the kernel takes whole: shorter than PATH_MAX, no component longer
// than NAME_MAX.
bool PathFits(const std::string& path);

// The places of a stored file given by path. folder is the canonical folder
// path names (where a symbolic link would stand); file is the canonical path
// of the file path stands for: path itself, or what its symbolic link (and
// the links that one leads to) names. The file need not exist; its folder
// must. false with an errno value otherwise.
struct StoredPlace {
    std::string folder;
    std::string file;
};
bool ResolveStoredFile(const std::string& path, StoredPlace& place, int& error);

// The names a save is written under beside its target: the target's name,
// ".morlanta-", the writing process, "-", then a counter (while a nameless
// file is linked in place) or mkstemp's six characters.
std::string SaveTemporaryName(const std::string& target, const std::string& tail);

// True for a name that this or an earlier version gave a save in progress of
// the stored file targetName, exactly: "NAME.morlanta-PID-N",
// "NAME.morlanta-PID-XXXXXX" (six characters of mkstemp's alphabet) and
// "NAME.PID.N.new", where PID is a process id the kernel can give and N a
// counter (decimal, no leading zero). A name that an older version made with
// mkstemp alone ("NAME.XXXXXX") cannot be told from the user's own
// "NAME.Backup" and is not one of them.
bool SaveTemporaryOf(const std::string& targetName, const std::string& name);

// Removes the save temporaries of the stored file target (a canonical path)
// that runs left when they died while saving: a name SaveTemporaryOf
// accepts, of a process that is not running, a regular file of this user
// with one link and the mode a save gives, untouched for longer than any
// save takes. Anything else is left whole.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace morlanta
