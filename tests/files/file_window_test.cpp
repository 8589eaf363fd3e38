// A viewed file that grows (a log being written) or shrinks (a file rewritten)
// while it is on the screen: the size is taken again, positions past a new
// end move to it, and the run goes on. Only a failed read or seek ends it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "files/file_window.h"
#include "support/session.h"
#include "support/test_system.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The file window alone, without a viewer: a file of `bytes` opened on the
// real system, and a watcher that counts what it is told.
struct WatchedWindow {
    explicit WatchedWindow(const std::string& bytes) {
        path = dir.Write("w.txt", bytes);
        EXPECT_TRUE(OpenViewedFile(*f, system, path, CompressedFiles::Decoded));
        EXPECT_TRUE(QueryFileSize(*f, system));
        f->watcher = WindowWatcher{[](void* c) { ++static_cast<WatchedWindow*>(c)->left; },
                                   [](void* c) { ++static_cast<WatchedWindow*>(c)->filled; },
                                   [](void* c) { ++static_cast<WatchedWindow*>(c)->retaken; }, this};
    }
    ~WatchedWindow() { CloseViewedFile(*f, system); }
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;

    TempDir dir;
    TestSystem system{{}};
    std::unique_ptr<FileWindow> f = std::make_unique<FileWindow>();
    std::string path;
    int left = 0, filled = 0, retaken = 0;
};

TEST(FileWindowRecords, TheSizeTakenAgainSaysWhatChanged) {
    struct Case {
        const char* what;
        std::string now;
        SizeChange change;
    };
    const Case cases[] = {
        {"the same", "0123456789", SizeChange::Same},
        {"appended", "0123456789abc", SizeChange::Grew},
        {"cut", "0123", SizeChange::Shrank},
    };
    for (const Case& c : cases) {
        WatchedWindow w("0123456789");
        w.dir.Write("w.txt", c.now);
        EXPECT_EQ(TakeCurrentFileSize(*w.f, w.system), c.change) << c.what;
        EXPECT_EQ(w.f->fileSize, c.now.size()) << c.what;
        // The caller moves its own positions: nothing is told here.
        EXPECT_EQ(w.retaken, 0) << c.what;
    }
}

TEST(FileWindowRecords, TheWatcherHearsOfEveryReadAndOfASizeTheReadFound) {
    WatchedWindow w("0123456789");
    LoadBlockAt(*w.f, w.system, 4);
    EXPECT_EQ(w.f->blockLength, 6);
    EXPECT_EQ(w.f->windowStart, 4u);
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.filled, 1);
    EXPECT_EQ(w.retaken, 0);
    // At the end a read brings nothing: the block is left, not filled.
    ReadNextBlock(*w.f, w.system);
    EXPECT_TRUE(w.f->atEndOfFile);
    EXPECT_EQ(w.left, 2);
    EXPECT_EQ(w.filled, 1);
    // A read that finds more bytes than the size taken before takes it again.
    w.dir.Write("w.txt", "0123456789abcdef");
    LoadBlockAt(*w.f, w.system, 0);
    EXPECT_EQ(w.f->fileSize, 16u);
    EXPECT_EQ(w.retaken, 1);
}

// "line 1\n" .. "line 9\n" take 7 bytes each, "line 10\n" .. "line 99\n" 8,
// "line 100\n" .. 9: the size of NumberedLines(n) by arithmetic.
uint32_t NumberedSize(int n) {
    uint32_t size = 0;
    for (int i = 1; i <= n; ++i) size += static_cast<uint32_t>(6 + std::to_string(i).size());
    return size;
}

TEST(FileWindow, AFileThatGrewIsViewedToItsNewEnd) {
    Session s({"log.txt"});
    std::string path = s.dir().Write("log.txt", NumberedLines(5000));
    s.Keys({Down});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(s.viewer().file.fileSize, NumberedSize(5000));
        // Appended while viewed, as a log grows.
        s.dir().Write("log.txt", NumberedLines(6000));
    });
    s.Keys({End});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().file.fileSize, NumberedSize(6000));
        EXPECT_EQ(WithoutTrailingBlanks(c.Row(23)), "line 6000");
    });
    s.Keys({Home, End});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(WithoutTrailingBlanks(c.Row(23)), "line 6000"); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
}

TEST(FileWindow, GrowthFoundByTheReadAfterTheOpenIsTaken) {
    Session s({"big.txt"});
    std::string path = s.dir().Write("big.txt", NumberedLines(5000));
    s.system().growBeforeRead = 2;
    s.system().growPath = path;
    s.system().growBytes = "grown tail\n";
    // The read that finds the growth is End's own: the size is taken there,
    // and the next End reaches the new end.
    s.Keys({End});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().file.fileSize, NumberedSize(5000) + 11); });
    s.Keys({End});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(WithoutTrailingBlanks(c.Row(23)), "grown tail"); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// After the file was cut to a few lines, each of these keys must leave a
// working view whose positions lie inside the new size.
TEST(FileWindow, AFileThatShrankKeepsTheRunGoing) {
    const struct {
        const char* name;
        std::vector<KeyWord> keys;
        const char* typed;
    } cases[] = {
        {"PgDn", {PgDn, PgDn}, ""},
        {"End", {End}, ""},
        {"Home after End", {End, Home}, ""},
        {"F4 hex, End, PgUp", {F4, End, PgUp, F4}, ""},
        {"search", {F7}, "line 2"},
        {"go to 90%", {F5}, "90%"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Session s({"cut.txt"});
        std::string path = s.dir().Write("cut.txt", NumberedLines(5000));
        // Far into the file first, so that the view's positions lie past the new end.
        s.Keys({CtrlPgDn, CtrlPgDn, CtrlPgDn});
        s.Check([&](VirtualConsole&) { ASSERT_EQ(truncate(path.c_str(), NumberedSize(3)), 0); });
        for (KeyWord k : t.keys) s.console().Key(k);
        if (*t.typed != 0) {
            TypeText(s, t.typed);
            s.Keys({Enter});
        }
        s.Check([&](VirtualConsole&) {
            const Viewer& v = s.viewer();
            EXPECT_LE(v.view.topPos, v.file.fileSize);
            EXPECT_LE(v.file.fileSize, NumberedSize(5000));
        });
        s.Keys({Home});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(s.viewer().file.fileSize, NumberedSize(3));
            EXPECT_EQ(WithoutTrailingBlanks(c.Row(1)), "line 1");
            EXPECT_EQ(WithoutTrailingBlanks(c.Row(3)), "line 3");
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_FALSE(r.runaway);
        EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
    }
}

// Emptied while viewed (a log rotated by truncation), also in the hex view:
// every key leaves an empty view, never a read past the end.
TEST(FileWindow, AFileEmptiedWhileViewedKeepsTheRunGoing) {
    const struct {
        const char* name;
        bool hexFirst;
        std::vector<KeyWord> keys;
        const char* typed;
    } cases[] = {
        {"PgDn", false, {PgDn, PgDn}, ""},
        {"End, PgUp", false, {End, PgUp}, ""},
        {"search", false, {F7}, "line 2"},
        {"F4, End", false, {F4, End, PgUp}, ""},
        {"in the hex view: PgDn, End", true, {PgDn, End, PgUp}, ""},
        {"in the hex view: back to the text", true, {F4, PgDn}, ""},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Session s({"cut.txt"});
        std::string path = s.dir().Write("cut.txt", NumberedLines(5000));
        s.Keys({CtrlPgDn, CtrlPgDn});
        if (t.hexFirst) s.Keys({F4, PgDn});
        s.Check([&](VirtualConsole&) { ASSERT_EQ(truncate(path.c_str(), 0), 0); });
        for (KeyWord k : t.keys) s.console().Key(k);
        if (*t.typed != 0) {
            TypeText(s, t.typed);
            s.Keys({Enter, Esc});
        }
        s.Check([&](VirtualConsole&) {
            const Viewer& v = s.viewer();
            EXPECT_EQ(v.file.fileSize, 0u);
            EXPECT_EQ(v.view.topPos, 0u);
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_FALSE(r.runaway);
        EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
    }
}

TEST(FileWindow, TheStoredPositionIsTheSizeInForceAtExit) {
    Session s({"cut.txt"});
    std::string path = s.dir().Write("cut.txt", NumberedLines(5000));
    s.Keys({End});
    s.Check([&](VirtualConsole&) { ASSERT_EQ(truncate(path.c_str(), NumberedSize(30)), 0); });
    s.Keys({PgUp, End, F10});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_LE(s.viewer().view.topPos, NumberedSize(30));
    EXPECT_EQ(s.viewer().file.fileSize, NumberedSize(30));
}

}  // namespace
}  // namespace morlanta::test
