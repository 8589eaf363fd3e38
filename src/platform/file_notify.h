// The kernel's notifications (inotify) of changes to one file, named by the
// bytes the user gave: the file itself (written, truncated, its attributes or
// links changed, moved away or gone) and its folder (a file of its name made
// or moved in, as the rotation of a log does). One descriptor carries both;
// a wait sleeps on it until something changed, so a quiet file costs no
// wake-up.
#pragma once

#include <sys/inotify.h>

#include <cstdint>
#include <string>

namespace morlanta {

// What the notifications read so far told.
struct FileNews {
    bool changed = false;    // the file was written, truncated, or its attributes or links changed
    bool nameMoved = false;  // it moved away or went, or a file of its name came into its folder
    bool lost = false;       // the kernel's queue overflowed: anything may have happened

    bool Any() const { return changed || nameMoved || lost; }
};

// What the watched name names now, beside the file open for viewing.
enum class NameNow : uint8_t {
    Same,   // the open file (or the name cannot be looked at: nothing is known)
    Other,  // another file: the name was given to a new one
    Gone,   // nothing: the file was removed or moved away
};

class FileNotifier {
public:
    FileNotifier() = default;
    ~FileNotifier() { Stop(); }
    FileNotifier(const FileNotifier&) = delete;
    FileNotifier& operator=(const FileNotifier&) = delete;

    // Watches the file at path and its folder; any earlier watch ends first.
    // False (nothing watched, errno telling why) when the kernel refuses.
    bool Watch(const std::string& path);
    void Stop();
    bool Watching() const { return fd_ >= 0; }
    // The descriptor a wait watches: readable once a notification came.
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Reads every notification that came, without waiting; allocates nothing.
    FileNews Drain();
    // Whether the watched name still names the file open at openFd.
    NameNow WhatTheNameNames(int openFd) const;

private:
    int fd_ = -1;
    int fileWatch_ = -1;
    int folderWatch_ = -1;
    std::string path_;
    std::string baseName_;
    alignas(inotify_event) char buffer_[4096] = {};
};

}  // namespace morlanta
