// The notifications of one file and its name, on the real file system.
#include "platform/file_notify.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

// Each case runs one action on a watched file and then compares the two flags of the news: changed
// is about the file itself, nameMoved about its name in the folder.
TEST(FileNotifier, TellsWhatBecameOfTheFileAndItsName) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&, const std::string&)> act;
        bool changed, nameMoved;
    };
    // A rename away moves the name and leaves the file unchanged, while a write does the reverse.
    // The last case shows that news of a neighbour in the same folder is not passed on.
    const Case cases[] = {
        {"nothing", [](const TempDir&, const std::string&) {}, false, false},
        {"written", [](const TempDir&, const std::string& p) { AppendTo(p, "more\n"); }, true, false},
        {"truncated", [](const TempDir&, const std::string& p) { ASSERT_EQ(truncate(p.c_str(), 0), 0); }, true, false},
        {"moved away", [](const TempDir&, const std::string& p) { ASSERT_EQ(rename(p.c_str(), (p + ".1").c_str()), 0); },
         false, true},
        // The old file loses its last link: its attributes change.
        {"replaced by a rename onto the name",
         [](const TempDir& d, const std::string& p) { ASSERT_EQ(rename(d.Write("new", "x").c_str(), p.c_str()), 0); },
         true, true},
        {"another file of the folder written", [](const TempDir& d, const std::string&) { d.Write("other.log", "x"); },
         false, false},
    };
    for (const Case& c : cases) {
        // A new folder and notifier for each case, so no notification is left over from the one
        // before.
        TempDir dir;
        const std::string path = dir.Write("a.log", "text\n");
        FileNotifier n;
        ASSERT_TRUE(n.Watch(path)) << c.what;
        // Nothing may be pending before the action, or the flags read below could not be put down
        // to it.
        EXPECT_FALSE(n.Drain().Any()) << c.what;
        c.act(dir, path);
        const FileNews news = n.Drain();
        EXPECT_EQ(news.changed, c.changed) << c.what;
        EXPECT_EQ(news.nameMoved, c.nameMoved) << c.what;
        EXPECT_FALSE(news.lost) << c.what;
        EXPECT_FALSE(n.Drain().Any()) << c.what << ": each notification is read once";
    }
}

TEST(FileNotifier, TellsWhetherTheNameStillNamesTheOpenFile) {
    TempDir dir;
    const std::string path = dir.Write("a.log", "text\n");
    // The descriptor goes on meaning the file opened here, whatever later happens to the name.
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    FileNotifier n;
    ASSERT_TRUE(n.Watch(path));
    EXPECT_EQ(n.WhatTheNameNames(fd), NameNow::Same);
    ASSERT_EQ(rename(path.c_str(), (path + ".1").c_str()), 0);
    // Answered before any Drain, so the result does not depend on notifications having been read.
    EXPECT_EQ(n.WhatTheNameNames(fd), NameNow::Gone);
    // The name exists again but belongs to a different file, hence Other and not Same below.
    dir.Write("a.log", "new\n");
    EXPECT_TRUE(n.Drain().nameMoved);  // the new file came into the folder
    EXPECT_EQ(n.WhatTheNameNames(fd), NameNow::Other);
    close(fd);
}

TEST(FileNotifier, AFileThatIsNotThereIsNotWatched) {
    TempDir dir;
    FileNotifier n;
    EXPECT_FALSE(n.Watch(dir.path() + "/missing"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(n.Watching());
    // WatchedFds::Add refuses -1, so a notifier that watches nothing adds no descriptor to a wait.
    EXPECT_EQ(n.Fd(), -1);
}

}  // namespace
}  // namespace morlanta::test
