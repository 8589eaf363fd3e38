// The exit sequence: the normal end, a refused read or seek of the viewed
// file, the internal-error screen, and the start-up failures' console text.
#include <gtest/gtest.h>

#include <cerrno>

#include "dialogs/exit_program.h"
#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

// 5,000 numbered lines: more than one 25,000-byte block.
std::string TwoBlocks() { return NumberedLines(5000); }

void ExpectInternalErrorScreen(Session& s, const RunResult& r, char digit) {
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    VirtualConsole& c = s.console();
    std::string heading = std::string("### Internal error ") + digit + " ###";
    EXPECT_EQ(c.Text(19, 0, static_cast<int>(heading.size()) + 1), heading + " ");
    EXPECT_EQ(c.Text(20, 0, 80), std::string(80, ' '));
    EXPECT_EQ(c.Text(21, 0, 8), "Sorry.. ");
    // The 38 x 5 box in the middle of the 80 x 25 screen: columns 21..58, rows 10..14.
    EXPECT_EQ(c.Text(10, 21, 1), "╔");
    EXPECT_EQ(c.Text(10, 36, 8), " %-) :( ");
    EXPECT_EQ(c.Text(12, 21, 38), "║  BUg.. BuG.. bUG... I'm so sorry.  ║");
    EXPECT_EQ(c.Text(14, 58, 1), "╝");
    EXPECT_EQ(c.AttrAt(30, 12), 0x4F);
    EXPECT_EQ(c.AttrAt(0, 0), 0x07);
    EXPECT_EQ(c.Text(0, 0, 20), std::string(20, ' '));
    // Neither the user screen nor the stored files come back on this path.
    EXPECT_FALSE(c.UserScreenShown());
    EXPECT_TRUE(c.ShutDown());
    EXPECT_NE(r.output.find(heading), std::string::npos);
    EXPECT_NE(r.output.find("Sorry.."), std::string::npos);
}

TEST(InternalError, APositionPastTheEndEndsWithTheInternalErrorScreen) {
    Session s({"big.txt"});
    s.dir().Write("big.txt", TwoBlocks());
    s.Keys({Down});
    // No call of the system failed: the program's own fault, with no cause to name.
    s.Check([&](VirtualConsole&) { ReadFailureExit(s.viewer(), 1, false); });
    s.Keys({Esc, Esc});
    RunResult r = s.Run();
    ExpectInternalErrorScreen(s, r, '1');
}

// A read or seek of the viewed file that the system refused: the window over
// the page names the cause, the console says it again where it stays, and
// the run ends as a failure, without the internal-error screen.
TEST(ReadFailure, ARefusedReadOrSeekEndsWithItsCauseAndCodeSix) {
    const struct {
        const char* name;
        bool seek;
        int onCall;  // the size query and the first block pass
    } cases[] = {
        {"read", false, 2},
        {"seek", true, 3},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Session s({"big.txt"});
        s.dir().Write("big.txt", TwoBlocks());
        TestSystem::Fault eio{t.onCall, PosixSystem::DosErrorOf(EIO)};
        (t.seek ? s.system().seekFault : s.system().readFault) = eio;
        s.Keys({End});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Text(11, 33, 14), "  Read fault  ");
            EXPECT_EQ(c.Text(14, 32, 16), " DOS Error Info ");
        });
        s.Keys({Esc, Esc, Esc});
        RunResult r = s.Run();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, 6);
        const std::vector<std::string> lines = OutputLines(r.output);
        ASSERT_GE(lines.size(), 5u) << r.output;
        EXPECT_EQ(lines[2], "Error in \"Read File\" proc");
        EXPECT_EQ(lines[4], ">> ** DOS Error Info ** >>   Read fault  ");
        EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
        EXPECT_TRUE(s.console().ShutDown());
    }
}

TEST(ExitMessages, EveryStartupCodeHasItsText) {
    const struct {
        uint8_t code;
        const char* text;
    } cases[] = {
        {1, "Error in \"Open File\" proc"}, {2, "Error in \"Get File Size\" proc"},
        {3, "Command line is empty"},       {4, "Bad switch\r\nUse /h or /? for help"},
        {5, "Bad command line: CR not found"}, {6, "Error in \"Read File\" proc"},
        {10, "Morlanta.ini not found or not correct"},
        {11, "No Favorites found"},         {12, "Morlanta.exe location not found"},
    };
    for (auto c : cases) {
        ASSERT_NE(ExitMessage(c.code), nullptr) << int(c.code);
        EXPECT_STREQ(ExitMessage(c.code), c.text);
    }
    for (uint8_t unused : {0, 7, 8, 9, 13}) EXPECT_EQ(ExitMessage(unused), nullptr);
}

TEST(ExitMessages, SizeQueryFailureEndsWithCodeTwo) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.system().seekFault.onCall = 1;
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(OutputLines(r.output)[2], "Error in \"Get File Size\" proc");
    EXPECT_FALSE(s.viewer().startup.screenSetUp);
}

TEST(ExitMessages, TooLongCommandLineHasNoCr) {
    // 127 bytes of tail leave no room for the CR: refused rather than cut.
    Session s({std::string(130, 'n')});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(OutputLines(r.output)[2], "Bad command line: CR not found");
}

TEST(NormalExit, CursorGoesBackWhereItWas) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.console().MoveCursor(7, 3);
    s.Keys({Down, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.console().CursorRow(), 7);
    EXPECT_EQ(s.console().CursorCol(), 3);
}

TEST(NormalExit, EmptyFileOpensAndCloses) {
    Session s({"empty.txt"});
    s.dir().Write("empty.txt", "");
    s.Keys({PgDn, Esc});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(ReadFailure, BeforeTheScreenIsSetUpOnlyTheConsoleSaysIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "some text\n");
    s.system().readFault.onCall = 1;
    // A key the window would wait for, had it come before the screen.
    s.Keys({keys::Esc});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 6);
    EXPECT_FALSE(s.viewer().startup.screenSetUp);
    EXPECT_EQ(s.console().ReadKey(), keys::Esc);
    EXPECT_EQ(r.output, "\r\n\r\nError in \"Read File\" proc\r\n\r\n>> ** DOS Error Info ** >>   Read fault  \r\n");
}

}  // namespace
}  // namespace morlanta::test
