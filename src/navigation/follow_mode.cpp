#include "navigation/follow_mode.h"

#include <cerrno>
#include <string>

#include "bookmarks/bookmarks.h"
#include "chrome/top_line.h"
#include "dialogs/dos_error.h"
#include "dialogs/new_file.h"
#include "files/file_window.h"
#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// From column 23, where the search's notes stand, up to the bar before the
// tab field, where follow mode's mark stands.
constexpr int kNoticeColumn = 23;
constexpr int kNoticeCells = 55 - kNoticeColumn;

std::string Said(const Viewer& v, const char* english, const char* russian) {
    return IsOn(v.settings.helpLanguage) ? std::string(english) : Utf8ToCp866(russian);
}

// The notice over the top line, cut or padded to its cells.
void PutNotice(Viewer& v) {
    const std::string& n = v.follow.notice;
    if (n.empty() || v.view.fullScreen) return;
    std::string cells = " " + n.substr(0, kNoticeCells - 2);
    cells.resize(kNoticeCells, ' ');
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutText(v, kNoticeColumn, 0, cells.c_str());
}

void Notice(Viewer& v, std::string text) {
    v.follow.notice = std::move(text);
    DrawTopLine(v);
    PutNotice(v);
}

// Why the kernel would not watch the file, from the errno it left.
std::string WatchRefusal(const Viewer& v, int err) {
    if (err == ENOSPC || err == EMFILE || err == ENFILE)
        return Said(v, "Not followed: too many file watches", "Нет слежения: много наблюдений");
    if (err == EACCES || err == EPERM) return Said(v, "Not followed: no right to watch", "Нет слежения: нет прав");
    return Said(v, "Not followed: the system cannot watch it", "Нет слежения: система не может");
}

// The block read again from the top of the page: the bytes it held may
// have changed.
void ReadTopBlockAgain(Viewer& v) {
    LoadBlockAt(v.file, v.system, v.view.topPos);
    if (v.file.blockLength > 0 && v.file.windowStart == v.view.topPos) {
        v.view.topOffset = 0;
        v.view.topOffsetStale = false;
    }
}

// The last page, as End shows it, without taking the place Backspace goes
// back to: that stays where the user was before following.
void ShowEnd(Viewer& v) {
    const FilePos lastTop = v.view.lastTopPos;
    const uint16_t lastColumn = v.view.lastColumnOffset, lastMargin = v.view.lastLeftMargin;
    ReadTopBlockAgain(v);
    EndOfFile(v);
    Redraw(v);
    v.view.lastTopPos = lastTop;
    v.view.lastColumnOffset = lastColumn;
    v.view.lastLeftMargin = lastMargin;
}

// The name now names another file: it is opened by the name, under the
// rules of the first open (a regular file that opens without waiting), and
// viewed from its start. A new file that fails them leaves the old one.
void ReopenByName(Viewer& v) {
    FileHandle handle = kNoFile;
    if (!v.system.OpenRead(v.startup.fileName, handle)) {
        const std::string reason = DosErrorText(v);
        Notice(v, Said(v, "Not opened again: ", "Не открыт заново: ") + reason);
        return;
    }
    CloseViewedFile(v.file, v.system);
    ResetViewForNewFile(v);
    ClearBookmarks(v);
    v.file.fileHandle = handle;
    v.file.fileOpen = true;
    if (!QueryFileSize(v.file, v.system)) ViewedFileReadFailed(v.file);
    if (!v.follow.notifier.Watch(v.startup.fileName)) v.follow.notice = WatchRefusal(v, errno);
    else v.follow.notice = Said(v, "File replaced: opened again", "Файл заменён: открыт заново");
}

// What follow mode does with the news: a replaced file opened again, a
// shrunk one followed from its top, and the view at the end.
void FollowNews(Viewer& v, const FileNews& news) {
    if ((news.nameMoved || news.lost || news.changed) &&
        v.follow.notifier.WhatTheNameNames(v.file.fileHandle) == NameNow::Other)
        ReopenByName(v);
    if (TakeCurrentFileSize(v.file, v.system) == SizeChange::Shrank) {
        FollowShrunkFile(ViewOf(v), v.search.continuePos);
        v.view.topPos = 0;
    }
    ShowEnd(v);
    PutNotice(v);
}

// Without follow mode: the new size on the top line and the page read again.
void ShowNews(Viewer& v) {
    TakeViewedFileSize(v);
    ReadTopBlockAgain(v);
    Redraw(v);
}

void Rest(Viewer& v, uint32_t ticks) {
    v.follow.resting = true;
    v.follow.restUntil = v.console.TickCount() + ticks;
}

// The news the wait brought, or that came while the watch rested (read at
// the end of the rest); nothing when neither.
bool TakeNews(Viewer& v, const DueTimes& due, const WaitResult& woken, FileNews& news) {
    FollowState& f = v.follow;
    if (!f.notifier.Watching()) return false;
    if (f.resting) {
        if (!TickReached(f.restUntil, v.console.TickCount())) return false;
        f.resting = false;
    } else if (!woken.ready.ReadyFd(due.watched, f.notifier.Fd())) {
        return false;
    }
    news = f.notifier.Drain();
    return news.Any();
}

}  // namespace

void EndFollowNotice(Viewer& v) {
    if (v.follow.notice.empty()) return;
    v.follow.notice.clear();
    DrawTopLine(v);
}

void WatchViewedFile(Viewer& v) {
    FollowState& f = v.follow;
    f.notifier.Stop();
    f.resting = false;
    if (v.file.spooled || !v.file.fileOpen) return;
    // Without a watch the file is still viewed: only its changes wait for a key.
    f.notifier.Watch(v.startup.fileName);
}

void AddFileWatch(Viewer& v, DueTimes& due) {
    const FollowState& f = v.follow;
    if (!f.notifier.Watching()) return;
    if (f.resting) due.Add(f.restUntil);
    else due.watched.Add(f.notifier.Fd());
}

bool ShowFileChanges(Viewer& v, const DueTimes& due, const WaitResult& woken) {
    FileNews news;
    if (!TakeNews(v, due, woken, news)) return false;
    if (v.follow.following) {
        FollowNews(v, news);
        Rest(v, kFollowRestTicks);
    } else {
        ShowNews(v);
        Rest(v, kWatchRestTicks);
    }
    return true;
}

bool HexFileChanged(Viewer& v, const DueTimes& due, const WaitResult& woken) {
    FileNews news;
    if (!TakeNews(v, due, woken, news)) return false;
    Rest(v, kWatchRestTicks);
    return true;
}

void FollowCommand(Viewer& v) {
    FollowState& f = v.follow;
    // A stream still arriving is followed as its copy grows (the stream's
    // own wait tells of that); one that has ended gives nothing more.
    if (v.file.spooled && !v.file.arriving) {
        Notice(v, Said(v, "Not followed: the stream has ended", "Нет слежения: поток кончился"));
        return;
    }
    if (!v.file.spooled && !f.notifier.Watching() && !f.notifier.Watch(v.startup.fileName)) {
        Notice(v, WatchRefusal(v, errno));
        return;
    }
    f.following = true;
    f.notice.clear();
    f.notifier.Drain();
    f.resting = false;
    TakeViewedFileSize(v);
    EndOfFile(v);  // Backspace goes back to where the user was
    Redraw(v);
}

bool FollowArrived(Viewer& v) {
    if (!v.follow.following) return false;
    ShowEnd(v);
    return true;
}

bool StopFollowing(Viewer& v, KeyWord key) {
    FollowState& f = v.follow;
    if (!f.following) return false;
    f.following = false;
    f.notice.clear();
    f.resting = false;
    DrawTopLine(v);
    return key == keys::UpperF || CharCode(key) == kEscChar;
}

}  // namespace morlanta
