// Follow mode and the watch on the viewed file, on the virtual console with
// the real file system: the test writes to the file between the script's
// steps, the kernel's notifications wake the viewer's wait, and the screen
// is the truth.
#include "navigation/follow_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

bool ScreenHas(const VirtualConsole& c, const std::string& text) { return c.Screen().find(text) != std::string::npos; }

// The row that holds text, -1 when none does.
int RowWith(const VirtualConsole& c, const std::string& text) {
    for (int r = 0; r < c.ScreenRows(); ++r)
        if (c.Row(r).find(text) != std::string::npos) return r;
    return -1;
}

constexpr const char* kFollowing = "* Following *";

TEST(FollowMode, GoesToTheEndAndShowsEachLineAsItIsWritten) {
    Session s({"a.txt"});
    const std::string path = s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({keys::UpperF});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos) << c.Row(0);
        EXPECT_EQ(RowWith(c, "line 100"), 23);  // the last page
    });
    for (int i = 101; i <= 103; ++i) {
        s.Check([&, i](VirtualConsole&) { AppendTo(path, "line " + std::to_string(i) + "\n"); });
        s.console().Wait(3);  // the kernel tells, the viewer shows
        s.Check([i](VirtualConsole& c) {
            EXPECT_EQ(RowWith(c, "line " + std::to_string(i)), 23) << c.Screen();
            EXPECT_EQ(RowWith(c, "line " + std::to_string(i - 1)), 22);
        });
    }
    RunToEnd(s);
}

TEST(FollowMode, AQuietFileWakesTheViewerNotOnce) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({keys::UpperF});
    int waits = 0, timed = 0;
    s.console().Wait(3);
    s.Check([&](VirtualConsole& c) {
        waits = c.IdleWaits();
        timed = c.TimedWakeUps();
    });
    s.console().Wait(200);
    s.Check([&](VirtualConsole& c) {
        EXPECT_TRUE(c.InIdleWait());
        EXPECT_EQ(c.IdleWaits(), waits);  // one wait all along
        EXPECT_EQ(c.TimedWakeUps(), timed);
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos);
    });
    RunToEnd(s);
}

// Any key stops following; F and Esc only stop it, another key is then
// carried out (Home: the start of the file), and what is written afterwards
// no longer moves the view.
TEST(FollowMode, AKeyStopsItAndIsCarriedOutUnlessItIsFOrEsc) {
    for (KeyWord stop : {keys::UpperF, keys::Esc, keys::Home}) {
        Session s({"a.txt"});
        const std::string path = s.dir().Write("a.txt", NumberedLines(100));
        s.Keys({keys::UpperF, stop});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Row(0).find(kFollowing), std::string::npos) << c.Row(0);
            EXPECT_EQ(RowWith(c, "line 1 ") == 1, stop == keys::Home) << c.Screen();
            if (stop != keys::Home) {
                EXPECT_EQ(RowWith(c, "line 100"), 23);
            }
            AppendTo(path, "line 101\n");
        });
        s.console().Wait(30);
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(RowWith(c, "line 101"), -1) << c.Screen();  // not followed any more
            EXPECT_NE(c.Row(0).find("801 bytes"), std::string::npos) << c.Row(0);  // the new size, without a key
        });
        const RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded) << "stop key " << stop;  // Esc did not end the run
        EXPECT_EQ(s.console().PendingSteps(), 0u);
    }
}

TEST(FollowMode, AFileCutShortIsFollowedAgainFromItsTop) {
    Session s({"a.txt"});
    const std::string path = s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({keys::UpperF});
    s.Check([&](VirtualConsole&) { ASSERT_EQ(truncate(path.c_str(), 0), 0); });
    s.console().Wait(3);
    s.Check([&](VirtualConsole& c) {
        EXPECT_FALSE(ScreenHas(c, "line 100")) << c.Screen();
        AppendTo(path, "new 1\nnew 2\n");
    });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(RowWith(c, "new 1"), 1) << c.Screen();
        EXPECT_EQ(RowWith(c, "new 2"), 2);
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos);
    });
    RunToEnd(s);
}

// Rotation: the log is moved away and a new one made under its name; the
// viewer opens the new one by the name, says so, and follows it.
TEST(FollowMode, AFileReplacedUnderItsNameIsOpenedAgainByTheName) {
    Session s({"a.log"});
    const std::string path = s.dir().Write("a.log", NumberedLines(100));
    s.Keys({keys::UpperF});
    s.Check([&](VirtualConsole&) {
        ASSERT_EQ(std::rename(path.c_str(), (path + ".1").c_str()), 0);
        AppendTo(path + ".1", "line 101, the last of the old log\n");
    });
    s.console().Wait(3);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(RowWith(c, "line 101"), 23) << c.Screen();  // still the old file, as long as no new one
        s.dir().Write("a.log", "fresh 1\n");
    });
    s.console().Wait(3);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(RowWith(c, "fresh 1"), 1) << c.Screen();
        EXPECT_FALSE(ScreenHas(c, "line 100"));
        EXPECT_NE(c.Row(0).find("File replaced: opened again"), std::string::npos) << c.Row(0);
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos);
        AppendTo(path, "fresh 2\n");
    });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(RowWith(c, "fresh 2"), 2) << c.Screen(); });
    s.Keys({keys::Down});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(0).find("File replaced"), std::string::npos);  // the notice goes with follow mode
    });
    RunToEnd(s);
}

// A name given to something the first open would refuse (a FIFO, which
// would block) is not opened: the old file stays, and the notice says why.
TEST(FollowMode, ANewFileThatFailsTheOpenRulesLeavesTheOldOne) {
    Session s({"a.log"});
    const std::string path = s.dir().Write("a.log", NumberedLines(100));
    s.Keys({keys::UpperF});
    s.Check([&](VirtualConsole&) {
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(RowWith(c, "line 100"), 23) << c.Screen();
        EXPECT_NE(c.Row(0).find("Not opened again"), std::string::npos) << c.Row(0);
    });
    RunToEnd(s);
}

// Without follow mode a change is shown without a key: the size at once,
// then at most once a rest (a second) while the file keeps changing.
TEST(FileWatch, AGrownFileShowsItsNewSizeWithoutAKeyAtMostOnceASecond) {
    Session s({"a.txt"});
    const std::string path = s.dir().Write("a.txt", "one\n");
    s.console().Wait(2);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("4 bytes"), std::string::npos) << c.Row(0);
        AppendTo(path, "two\n");
    });
    s.console().Wait(2);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("8 bytes"), std::string::npos) << c.Row(0);
        EXPECT_EQ(RowWith(c, "two"), 2);  // the page shows the bytes that came
        AppendTo(path, "three\n");
    });
    s.console().Wait(2);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("8 bytes"), std::string::npos) << c.Row(0);  // resting
    });
    s.console().Wait(20);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("14 bytes"), std::string::npos) << c.Row(0);
        EXPECT_EQ(RowWith(c, "three"), 3);
        ASSERT_EQ(truncate(path.c_str(), 4), 0);
    });
    s.console().Wait(25);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("4 bytes"), std::string::npos) << c.Row(0);
        EXPECT_EQ(RowWith(c, "two"), -1) << c.Screen();
    });
    RunToEnd(s);
}

// Bytes rewritten in place (the size unchanged) are shown too.
TEST(FileWatch, BytesRewrittenInPlaceAreShownWithoutAKey) {
    Session s({"a.txt"});
    const std::string path = s.dir().Write("a.txt", "old text\n");
    s.console().Wait(2);
    s.Check([&](VirtualConsole&) { s.dir().Write("a.txt", "new text\n"); });
    s.console().Wait(2);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(RowWith(c, "new text"), 1) << c.Screen(); });
    RunToEnd(s);
}

// A stream still arriving is followed as its copy grows, the same way.
TEST(FollowMode, AStreamStillArrivingIsFollowedAsItComes) {
    Session s({"-"});
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    s.system().SetStandardInput(fds[0]);
    const std::string first = NumberedLines(30);
    ASSERT_EQ(write(fds[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    s.console().Wait(3);
    s.Keys({keys::UpperF});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos) << c.Row(0);
        EXPECT_EQ(RowWith(c, "line 30"), 23) << c.Screen();
    });
    for (int i = 31; i <= 33; ++i) {
        s.Check([&, i](VirtualConsole&) {
            const std::string line = "line " + std::to_string(i) + "\n";
            ASSERT_EQ(write(fds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        });
        s.console().Wait(3);
        s.Check([i](VirtualConsole& c) { EXPECT_EQ(RowWith(c, "line " + std::to_string(i)), 23) << c.Screen(); });
    }
    RunToEnd(s);
    close(fds[1]);
    close(fds[0]);
}

TEST(FileWatch, AStreamsCopyIsNotFollowedOnceItEndedAndSaysSo) {
    Session s({"-"});
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(PipeAsStandardInput(s, "piped\n", reader));
    s.Keys({keys::UpperF});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("Not followed"), std::string::npos) << c.Row(0);
        EXPECT_EQ(c.Row(0).find(kFollowing), std::string::npos);
    });
    s.Keys({keys::Down});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(0).find("Not followed"), std::string::npos) << c.Row(0); });
    RunToEnd(s);
    close(reader);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// F typed with Shift held: the Shift bar that came up with Shift goes with
// it, and the top line says the view is following.
TEST(FollowMode, ShiftFLeavesTheNormalBarsOnceShiftIsUp) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.console().Press(kLeftShiftBit).Wait(2).Key(keys::UpperF).Wait(2).Release(kLeftShiftBit).Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find(kFollowing), std::string::npos) << c.Row(0);
        EXPECT_NE(c.Row(24).find("Help"), std::string::npos) << c.Row(24);
    });
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// On a narrow screen the mark is kept before most fields: in the tab field's
// place at 80 columns, beside the name and the percentage at 40.
TEST(FollowMode, TheMarkStandsInTheTabFieldsPlaceAndStaysOnANarrowLine) {
    for (int cols : {80, 40}) {
        Session s({"a.txt"}, cols, 12);
        s.dir().Write("a.txt", NumberedLines(100));
        s.Keys({keys::UpperF});
        s.Check([cols](VirtualConsole& c) {
            const std::string row = c.Row(0);
            EXPECT_NE(row.find(kFollowing), std::string::npos) << cols << ": " << row;
            EXPECT_NE(row.find("a.txt"), std::string::npos) << row;
            EXPECT_EQ(row.find("TabSize"), std::string::npos) << row;
            if (cols == 80) {
                EXPECT_EQ(c.Text(0, 56, 18), "  * Following *   ") << row;
            }
        });
        s.Keys({keys::UpperF});
        s.Check([cols](VirtualConsole& c) {
            if (cols == 80) {
                EXPECT_NE(c.Row(0).find("TabSize"), std::string::npos) << c.Row(0);
            }
        });
        RunToEnd(s);
    }
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// The hex view shows a change without a key too: the new size on its top
// line, and the bytes that came on its page.
TEST(FileWatch, TheHexViewShowsAGrownFileWithoutAKey) {
    Session s({"a.txt"});
    const std::string path = s.dir().Write("a.txt", "0123456789\n");
    s.Keys({keys::F4});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("11 bytes"), std::string::npos) << c.Row(0);
        AppendTo(path, "ABCDEFGHIJ\n");
    });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(0).find("22 bytes"), std::string::npos) << c.Row(0);
        EXPECT_TRUE(ScreenHas(c, "46 47 48 49")) << c.Screen();  // "FGHI" in hex digits
        EXPECT_TRUE(ScreenHas(c, "FGHIJ")) << c.Screen();
    });
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
