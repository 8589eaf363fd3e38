// Whole runs of the viewer through the commands that open the windows of the
// files subsystem: the full path, another file and the user screen.
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// Every session directory has a name of the same length, so a probe tells
// how long a name must be for a full path of n characters.
std::string NameForPathLength(int n) {
    TempDir probe;
    // The full path is the directory, a slash and the name, so the slash takes one of the n
    // characters. With a directory of 20 characters and n = 75 the name is 75 - 20 - 1 = 54 times
    // 'n'. The sum is unsigned, so n must be greater than the length of the directory.
    return std::string(static_cast<size_t>(n) - RealDir(probe.path()).size() - 1, 'n');
}

bool RowHas(const VirtualConsole& c, int row, const std::string& text) {
    return c.Row(row).find(text) != std::string::npos;
}

TEST(DialogScenarios, F11ShowsA75CharacterPathOnTwoRowsOfA78By6Window) {
    const std::string name = NameForPathLength(75);
    Session s({name});
    s.dir().Write(name, "some text\n");
    const std::string path = RealDir(s.dir().path()) + "/" + name;
    // The split into rows below holds for exactly 75 characters, so a wrong length ends the test
    // here.
    ASSERT_EQ(path.size(), 75u);
    s.Keys({F11}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(0, 1), 0xC9);
        EXPECT_EQ(c.CharAt(77, 1), 0xBB);
        EXPECT_EQ(c.CharAt(0, 6), 0xC8);
        EXPECT_EQ(c.CharAt(77, 6), 0xBC);
        // CharAt takes column then row, Text takes row, column and length. Columns 2 to 75 hold
        // the first 74 characters, with a blank column left before each side of the frame.
        EXPECT_EQ(c.Text(3, 2, 74), path.substr(0, 74));
        // Only 75 - 74 = 1 character is left for the second row; the blank after it shows that
        // nothing follows.
        EXPECT_EQ(c.Text(4, 2, 2), path.substr(74) + " ");
    });
    s.Keys({Space}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(RowHas(c, 1, "some text"));
        EXPECT_NE(c.CharAt(0, 1), 0xC9);
    });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
}

TEST(DialogScenarios, CtrlNThenEscChangesNothing) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({PgDn});
    // Both lambdas take this by reference, so that the one after Esc compares with the screen
    // stored before the dialog opened.
    std::string before;
    s.Check([&](VirtualConsole& c) { before = c.Screen(); });
    s.Keys({CtrlN}).Check([](VirtualConsole& c) { EXPECT_TRUE(RowHas(c, 3, " Open File ")); });
    s.Keys({Esc}).Check([&](VirtualConsole& c) { EXPECT_EQ(c.Screen(), before); });
    s.Keys({Down}).Check([](VirtualConsole& c) { EXPECT_TRUE(RowHas(c, 1, "line 25")) << c.Row(1); });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
}

TEST(DialogScenarios, CtrlNWithAMissingNameShowsTheErrorThenTheDialogAgain) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "first file\n");
    // The texts looked for below are the English ones, which kOn selects.
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({CtrlN});
    TypeText(s, "nosuch.txt");
    s.Keys({Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(RowHas(c, 11, "File not found")) << c.Screen();
        EXPECT_TRUE(RowHas(c, 14, " DOS Error Info "));
    });
    s.Keys({Space}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(RowHas(c, 3, " Open File "));
        // The rejected name is still in the input field, to be corrected.
        EXPECT_EQ(c.Text(5, 7, 10), "nosuch.txt");
    });
    // The first file is still the one viewed, as the failed open did not replace it.
    s.Keys({Esc}).Check([](VirtualConsole& c) { EXPECT_TRUE(RowHas(c, 1, "first file")); });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
}

TEST(DialogScenarios, CtrlNOpensTheTypedFileAndKeepsItsCase) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "first file\n");
    s.dir().Write("Second.TXT", "second file\n");
    s.Keys({CtrlN});
    TypeText(s, "Second.TXT");
    s.Keys({Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(RowHas(c, 1, "second file")) << c.Screen();
        EXPECT_TRUE(RowHas(c, 0, "Second.TXT")) << c.Row(0);
    });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
    EXPECT_EQ(s.viewer().startup.fileName, "Second.TXT");
}

TEST(DialogScenarios, CtrlNBackToAFileViewedBeforeOpensItWhereItWasLeft) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.dir().Write("b.txt", "other file\n");
    s.Keys({PgDn, CtrlN});
    TypeText(s, "b.txt");
    s.Keys({Enter}).Check([](VirtualConsole& c) { EXPECT_TRUE(RowHas(c, 1, "other file")); });
    s.Keys({CtrlN});
    TypeText(s, "a.txt");
    s.Keys({Enter}).Check([](VirtualConsole& c) { EXPECT_TRUE(RowHas(c, 1, "line 24")) << c.Row(1); });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
}

TEST(DialogScenarios, F12ShowsTheUserScreenAndReturns) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "the page\n");
    s.console().SetUserScreenText(0, "$ morlanta a.txt");
    s.Keys({F12}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(c.UserScreenShown());
        EXPECT_EQ(c.Text(0, 0, 16), "$ morlanta a.txt");
    });
    s.Keys({Space}).Check([](VirtualConsole& c) {
        EXPECT_FALSE(c.UserScreenShown());
        EXPECT_TRUE(RowHas(c, 1, "the page"));
        // Row 0 carried the command line while the user screen was up, so it shows whether the
        // viewer has drawn over it again.
        EXPECT_FALSE(RowHas(c, 0, "$ morlanta"));
    });
    RunResult r = s.Run();
    EXPECT_FALSE(r.runaway);
}

}  // namespace
}  // namespace morlanta::test
