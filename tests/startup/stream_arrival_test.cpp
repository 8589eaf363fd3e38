// A stream viewed as it comes, through the main loop on the virtual console:
// its first page at once, what comes later drawn without a key, End to the
// end that came so far, the mark of the size while it arrives, a wait that
// sleeps while the stream gives nothing, and the notice of the size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// Standard input is a pipe whose writer the test holds: the stream stays
// open until the test closes it.
struct OpenPipe {
    int fds[2] = {-1, -1};
    explicit OpenPipe(Session& s) {
        EXPECT_EQ(pipe(fds), 0);
        s.system().SetStandardInput(fds[0]);
    }
    ~OpenPipe() {
        CloseWriter();
        close(fds[0]);
    }
    void Write(const std::string& text) const { EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    void CloseWriter() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
};

std::string Lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

bool Shows(const VirtualConsole& c, const std::string& text) { return c.Screen().find(text) != std::string::npos; }

// The size field of the top line: the size so far, and the mark after it
// while the stream still arrives.
std::string SizeField(VirtualConsole& c) {
    const std::string row = c.Row(0);
    const std::string bar = "\u2502";
    const size_t from = row.find(bar, row.find(bar) + 1) + bar.size();
    return row.substr(from, row.find(bar, from) - from);
}

TEST(StreamArrival, WhatComesLaterIsDrawnWithoutAKeyAndTheMarkGoesAtTheEnd) {
    Session s({"/d", "-"});
    OpenPipe p(s);
    p.Write(Lines(1, 3));
    s.console().Wait(2);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).rfind("line 1", 0), 0u) << c.Screen();
        EXPECT_EQ(c.Row(3).rfind("line 3", 0), 0u);
        EXPECT_EQ(SizeField(c).rfind(" 21 bytes+", 0), 0u) << c.Row(0);
    });
    s.Check([&](VirtualConsole&) { p.Write(Lines(4, 40)); });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(4).rfind("line 4", 0), 0u) << c.Screen();
        EXPECT_EQ(c.Row(23).rfind("line 23", 0), 0u);
        EXPECT_NE(SizeField(c).find('+'), std::string::npos) << c.Row(0);
    });
    // End goes to the end that came.
    s.Keys({End}).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(23).rfind("line 40", 0), 0u) << c.Screen();
    });
    s.Check([&](VirtualConsole&) {
        p.Write(Lines(41, 60));
        p.CloseWriter();
    });
    s.console().Wait(3);
    // The stream ended: the size stands without its mark. The page is where
    // it was; End now reaches the last line.
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(SizeField(c).find('+'), std::string::npos) << c.Row(0);
        EXPECT_EQ(c.Row(0).back(), '%');
    });
    s.Keys({End}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(23).rfind("line 60", 0), 0u) << c.Screen(); });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

// In the hex view too: what comes is drawn without a key (16 bytes a line),
// and the size loses its mark when the stream ends.
TEST(StreamArrival, TheHexViewShowsWhatComesWithoutAKey) {
    Session s({"/d", "-"});
    OpenPipe p(s);
    p.Write(std::string(40, 'a'));
    s.console().Wait(2);
    s.Keys({F4}).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(3, 0, 9), "00000020:") << c.Screen();
        EXPECT_EQ(c.Text(4, 0, 9), "         ");
        EXPECT_NE(c.Row(0).find("40 bytes+"), std::string::npos) << c.Row(0);
    });
    s.Check([&](VirtualConsole&) {
        p.Write(std::string(40, 'b'));
        p.CloseWriter();
    });
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(5, 0, 9), "00000040:") << c.Screen();
        EXPECT_NE(c.Row(0).find("80 bytes"), std::string::npos) << c.Row(0);
        EXPECT_EQ(c.Row(0).find("80 bytes+"), std::string::npos) << c.Row(0);
    });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

// While the stream gives nothing the viewer sleeps in one wait without a
// limit: no wake-up until input or more of the stream.
TEST(StreamArrival, AStreamThatGivesNothingLeavesTheViewerAsleep) {
    Session s({"/d", "-"});
    OpenPipe p(s);
    p.Write(Lines(1, 3));
    int waits = 0, wakeUps = 0;
    s.console().Wait(3);
    s.Check([&](VirtualConsole& c) {
        waits = c.IdleWaits();
        wakeUps = c.TimedWakeUps();
        EXPECT_TRUE(c.InIdleWait());
    });
    s.console().Wait(40);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.IdleWaits(), waits);  // the same wait as at the first check
        EXPECT_EQ(c.TimedWakeUps(), wakeUps);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A stream larger than the limit set for it: the copy stops at the limit,
// a notice says why and how much came, and everything that came is viewed.
TEST(StreamArrival, TheSizeLimitStopsTheCopyWithANoticeAndKeepsAllThatCame) {
    Session s({"/d", "-"});
    s.system().environment["MORLANTA_STREAM_LIMIT"] = "40K";
    OpenPipe p(s);
    const std::string text = Lines(1, 9000);  // more than the limit, less than a pipe holds
    p.Write(text.substr(0, 60000));
    s.console().Wait(3);
    s.Check([](VirtualConsole& c) {
        EXPECT_TRUE(Shows(c, "Stream size limit reached (MORLANTA_STREAM_LIMIT)")) << c.Screen();
        EXPECT_TRUE(Shows(c, "Viewing the 40,960 bytes that came")) << c.Screen();
    });
    s.Keys({Space}).Check([](VirtualConsole& c) {
        EXPECT_FALSE(Shows(c, "limit reached")) << c.Screen();
        EXPECT_EQ(SizeField(c).rfind(" 40,960 bytes ", 0), 0u) << c.Row(0);
    });
    // The last line that came, cut where the limit fell.
    const size_t cut = text.rfind('\n', 40959) + 1;
    const std::string last = text.substr(cut, 40960 - cut);
    s.Keys({End}).Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(23).rfind(last, 0), 0u) << c.Screen(); });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

// The search goes through what came; reaching the end of it while the
// stream is open, it says that more is arriving. Once the match came, the
// same search finds it.
TEST(StreamArrival, ASearchThatReachesTheEndSoFarSaysMoreIsArriving) {
    Session s({"/d", "-"});
    OpenPipe p(s);
    p.Write(Lines(1, 30));
    s.console().Wait(2);
    s.Keys({F7});
    TypeText(s, "zebra");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) {
        EXPECT_TRUE(Shows(c, " Could not find the string: ")) << c.Screen();
        EXPECT_TRUE(Shows(c, " in what came so far: more is arriving ")) << c.Screen();
    });
    s.Keys({Esc, Esc});
    s.Check([&](VirtualConsole&) { p.Write(Lines(31, 40) + "a zebra at last\n"); });
    s.console().Wait(3);
    s.Keys({F7, Enter}).Check([](VirtualConsole& c) {
        EXPECT_FALSE(Shows(c, "Could not find")) << c.Screen();
        EXPECT_TRUE(Shows(c, "a zebra at last")) << c.Screen();
    });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

TEST(StreamArrival, ALimitThatIsNoSizeIsRefusedWithItsName) {
    Session s({"/d", "-"});
    s.system().environment["MORLANTA_STREAM_LIMIT"] = "lots";
    OpenPipe p(s);
    p.Write(Lines(1, 3));
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("MORLANTA_STREAM_LIMIT is not a size"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace morlanta::test
