/*
 * Follows one file by name through a single non-blocking inotify descriptor holding a watch on the
 * file and, where possible, one on its folder. Watch sets both up, Drain folds the queued events
 * into a few flags, and WhatTheNameNames then compares the name with an open file, since events
 * alone do not tell what the name stands for now. Stop drops everything and leaves the object
 * ready for another Watch.
 */
#include "platform/file_notify.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morlanta {

namespace {

constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
// A file of the name made, moved in, or taken away from the folder.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

// "log" gives ".", "/log" gives "/", and "/var/log" gives "/var".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool FileNotifier::Watch(const std::string& path) {
    Stop();
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return false;
    const int fileWatch = inotify_add_watch(fd, path.c_str(), kFileEvents);
    if (fileWatch < 0) {
        // close may overwrite errno, which the caller reads for the reason.
        const int err = errno;
        close(fd);
        errno = err;
        return false;
    }
    fd_ = fd;
    fileWatch_ = fileWatch;
    path_ = path;
    baseName_ = BaseNameOf(path);
    // Without the folder (a name in a folder that cannot be read) the file
    // itself is still followed; only a new file of its name goes unseen.
    folderWatch_ = inotify_add_watch(fd, FolderOf(path).c_str(), kFolderEvents | IN_ONLYDIR);
    return true;
}

void FileNotifier::Stop() {
    // Closing the descriptor removes both watches with it.
    if (fd_ >= 0) close(fd_);
    fd_ = fileWatch_ = folderWatch_ = -1;
    path_.clear();
    baseName_.clear();
}

FileNews FileNotifier::Drain() {
    FileNews news;
    if (fd_ < 0) return news;
    for (;;) {
        const ssize_t n = read(fd_, buffer_, sizeof buffer_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EAGAIN: nothing more has come
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event e;
            std::memcpy(&e, buffer_ + at, sizeof e);
            const char* name = buffer_ + at + sizeof e;
            at += static_cast<ssize_t>(sizeof e + e.len);
            // An overflow event has wd -1, which equals folderWatch_ when the folder is not
            // watched; its zero len keeps it out of the name test below.
            if ((e.mask & IN_Q_OVERFLOW) != 0) news.lost = true;
            if (e.wd == fileWatch_) {
                if ((e.mask & (IN_MODIFY | IN_ATTRIB)) != 0) news.changed = true;
                // IN_IGNORED comes unasked when the kernel drops the watch, as after a deletion.
                if ((e.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED)) != 0) news.nameMoved = true;
            } else if (e.wd == folderWatch_ && e.len > 0 && at <= n && baseName_ == name) {
                news.nameMoved = true;
            }
        }
    }
    return news;
}

NameNow FileNotifier::WhatTheNameNames(int openFd) const {
    struct stat named, open;
    if (fstat(openFd, &open) != 0) return NameNow::Same;
    if (stat(path_.c_str(), &named) != 0) return errno == ENOENT || errno == ENOTDIR ? NameNow::Gone : NameNow::Same;
    // An inode number is unique only within its device, so both must match.
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino ? NameNow::Same : NameNow::Other;
}

}  // namespace morlanta
