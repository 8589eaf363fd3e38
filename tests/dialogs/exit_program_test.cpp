// The exit sequence: the normal end, the internal-error screen after a failed
// read or seek, and the start-up failures' console text.
#include <gtest/gtest.h>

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

TEST(InternalError, AFailedReadEndsWithDigitTwo) {
    Session s({"big.txt"});
    s.dir().Write("big.txt", TwoBlocks());
    s.system().readFault.onCall = 2;  // the first block loads, the end of the file does not
    s.Keys({End, Esc, Esc, Esc});
    RunResult r = s.Run();
    ExpectInternalErrorScreen(s, r, '2');
}

TEST(InternalError, AFailedSeekEndsWithDigitOne) {
    Session s({"big.txt"});
    s.dir().Write("big.txt", TwoBlocks());
    // The size query and the first block's seek pass, the next seek fails.
    s.system().seekFault.onCall = 3;
    s.Keys({End, Esc, Esc, Esc});
    RunResult r = s.Run();
    ExpectInternalErrorScreen(s, r, '1');
}

TEST(ExitMessages, EveryStartupCodeHasItsText) {
    const struct {
        uint8_t code;
        const char* text;
    } cases[] = {
        {1, "Error in \"Open File\" proc"}, {2, "Error in \"Get File Size\" proc"},
        {3, "Command line is empty"},       {4, "Bad switch\r\nUse /h or /? for help"},
        {5, "Bad command line: CR not found"}, {10, "Morlanta.ini not found or not correct"},
        {11, "No Favorites found"},         {12, "Morlanta.exe location not found"},
    };
    for (auto c : cases) {
        ASSERT_NE(ExitMessage(c.code), nullptr) << int(c.code);
        EXPECT_STREQ(ExitMessage(c.code), c.text);
    }
    for (uint8_t unused : {0, 6, 7, 8, 9, 13}) EXPECT_EQ(ExitMessage(unused), nullptr);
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

TEST(InternalError, BeforeTheScreenIsSetUpOnlyTheConsoleSaysIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "some text\n");
    s.system().readFault.onCall = 1;
    s.Keys({keys::Esc, keys::Esc});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.viewer().startup.screenSetUp);
    EXPECT_EQ(r.output, "\r\n### Internal error 2 ###\r\n\r\nSorry..\r\n");
}

}  // namespace
}  // namespace morlanta::test
