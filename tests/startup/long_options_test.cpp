// The long options of a Linux program: --help, --version, and -- that makes
// what follows a file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_system.h"
#include "startup/long_options.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

TEST(LongOptions, FoundBeforeTheEndOfOptions) {
    // The search passes over switches and names but stops at --. A word must match in full, so
    // --help=all is unknown, and a single dash does not make a long option.
    const struct {
        std::vector<std::string> args;
        LongOption found;
    } cases[] = {
        {{}, LongOption::None},
        {{"a.txt"}, LongOption::None},
        {{"--help"}, LongOption::Help},
        {{"/d", "--version"}, LongOption::Version},
        {{"a.txt", "--help"}, LongOption::Help},
        {{"--", "--help"}, LongOption::None},
        {{"--frobnicate"}, LongOption::Unknown},
        {{"--help=all"}, LongOption::Unknown},
        {{"-"}, LongOption::None},
        {{"-x"}, LongOption::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindLongOption(c.args), c.found) << ::testing::PrintToString(c.args);
    }
}

TEST(LongOptions, TheEndOfOptionsIsLeftOutOfTheTailOnce) {
    EXPECT_EQ(PosixSystem::BuildCommandTail({"--", "--help"}), " --help");
    // Only the first -- is dropped; the second stays in the tail as a name.
    EXPECT_EQ(PosixSystem::BuildCommandTail({"/d", "--", "--"}), " /d --");
    // Each argument is preceded by one blank, and one that contains a blank is quoted so that it
    // stays a single name.
    EXPECT_EQ(PosixSystem::BuildCommandTail({"a b", "c"}), " \"a b\" c");
}

TEST(LongOptions, VersionIsOneLine) {
    Session s({"--version"});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared: unlike the error messages, the version has no empty lines
    // before it.
    EXPECT_EQ(r.output, "morlanta 1.2.62\r\n");
}

TEST(LongOptions, HelpHasTheUsageTheLongOptionsAndTheStoredFiles) {
    Session s({"--help"});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    // A braced list in a range-for needs one element type, so the literals are wrapped in
    // std::string to match the two paths built with +. Those paths are checked up to the line end,
    // so nothing may follow them.
    for (const std::string& expected :
         {std::string("Usage:   Morlanta ShortFileName"), std::string("/d  --  don't use ini file"),
          std::string("--version  the program's name and version"),
          "Settings: " + s.dir().path() + "/bin/Morlanta.INI\r\n", "History:  " + s.dir().path() + "/bin/Morlanta.HIS\r\n"}) {
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    }
    EXPECT_FALSE(s.viewer().startup.screenSetUp) << "the screen is never taken over";
}

TEST(LongOptions, AfterTheEndOfOptionsANameThatLooksLikeOneOpens) {
    Session s({"--", "--help"});
    s.dir().Write("--help", "a file named like an option\n");
    std::string row;
    s.Check([&](VirtualConsole& c) { row = c.Row(1); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded) << r.output;
    // rfind with position 0 tests for a prefix, so whatever fills the rest of the row does not
    // matter.
    EXPECT_EQ(row.rfind("a file named like an option", 0), 0u);
}

TEST(LongOptions, AnUnknownOneIsABadSwitch) {
    // a.txt is not written, so ending with 4 instead of 1 shows that the option is judged before
    // any file is opened.
    Session s({"--frobnicate", "a.txt"});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.output, "\r\n\r\nBad switch\r\nUse /h or /? for help\r\n\r\n");
}

}  // namespace
}  // namespace morlanta::test
