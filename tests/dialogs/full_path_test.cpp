/*
 * Checks the window that shows the full path of the viewed file: its size, how the text is wrapped
 * or centred, and the cases without a usable path. Most tests put a path straight into
 * startup.fullPath and call ShowFullPath. The call waits for a key, so the check of the screen and
 * the key that closes the window are queued before it. The last test runs a whole session with
 * piped input instead.
 */
#include "dialogs/full_path.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/session.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

using namespace keys;

class FullPath : public ::testing::Test {
protected:
    FullPath() : h("text\n"), dir(RealDir(h.dir().path())) {}
    Viewer& v() { return h.v(); }
    VirtualConsole& con() { return h.console(); }
    // A file in the temporary directory whose full path has n characters.
    std::string PathOfLength(int n) {
        // The 1 is the slash. n must be greater than the directory length, or the unsigned
        // subtraction wraps.
        std::string name(static_cast<size_t>(n) - dir.size() - 1, 'p');
        // The file has to exist: a path that cannot be found is treated differently, as the test
        // with /nowhere shows.
        h.dir().Write(name, "x");
        return dir + "/" + name;
    }
    // Must stay declared before dir, which is initialised from it; members are built in the order
    // of declaration.
    ViewerHarness h;
    std::string dir;
};

TEST_F(FullPath, APathOf75CharactersTakesTwoRowsOfA78By6Window) {
    const std::string path = PathOfLength(75);
    v().startup.fullPath = path;
    con().Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(0, 1), 0xC9);
        EXPECT_EQ(c.CharAt(77, 1), 0xBB);
        EXPECT_EQ(c.CharAt(0, 6), 0xC8);
        EXPECT_EQ(c.CharAt(77, 6), 0xBC);
        // The caption is centred in the 78 columns: (78 - 6) / 2 = 36.
        EXPECT_EQ(c.Text(1, 36, 6), " Path ");
        EXPECT_EQ(c.Text(3, 2, 74), path.substr(0, 74));
        EXPECT_EQ(c.Text(4, 2, 2), path.substr(74) + " ");
        EXPECT_EQ(c.AttrAt(2, 3), 0x70);
        EXPECT_EQ(c.AttrAt(79, 6), 0x07);  // the shadow's second column
    });
    con().Key(Esc);
    ShowFullPath(v());
    // Proves that the queued check ran and the key was taken. Had the window not waited, the
    // expectations above would have been skipped unnoticed.
    EXPECT_EQ(con().PendingSteps(), 0u);
}

// The limit case: 74 + 4 is exactly 78 columns, so the bottom frame stays on row 5.
TEST_F(FullPath, A74CharacterPathFillsOneRowOfTheWideWindow) {
    const std::string path = PathOfLength(74);
    v().startup.fullPath = path;
    con().Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(77, 1), 0xBB);
        EXPECT_EQ(c.CharAt(0, 5), 0xC8);
        EXPECT_EQ(c.Text(3, 2, 74), path);
    });
    con().Key(Esc);
    ShowFullPath(v());
}

TEST_F(FullPath, ACyrillicNameIsShownInCp866InANarrowWindow) {
    h.dir().Write("файл.txt", "x");
    const std::string path = dir + "/файл.txt";
    // The slash and the eight characters of the name make 9; in UTF-8 they take 13 bytes, so a
    // width counted in bytes would be too large.
    const int length = static_cast<int>(dir.size()) + 9;
    v().startup.fullPath = path;
    con().Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(length + 3, 1), 0xBB);
        EXPECT_EQ(c.CharAt(0, 5), 0xC8);
        EXPECT_EQ(c.Text(3, 2, length), path);
    });
    con().Key(Esc);
    ShowFullPath(v());
}

TEST_F(FullPath, WithoutALongFormAShortPathIsCentredAndALongOneNotShown) {
    v().startup.fullPath = "/nowhere/ab";
    con().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(14, 1), 0xBB);  // width 11 + 4
        EXPECT_EQ(c.Text(3, 2, 11), "/nowhere/ab");
    });
    con().Key(Esc);
    ShowFullPath(v());

    // 79 characters, more than the 74 that fit on a row.
    v().startup.fullPath = "/nowhere/" + std::string(70, 'q');
    const std::string before = con().Row(1);
    con().Key(LowerX);
    ShowFullPath(v());
    EXPECT_EQ(con().Row(1), before);
    EXPECT_EQ(con().ReadKey(), LowerX);  // no wait happened
}

// Text piped in is shown as what it is, even where a file of that name
// stands in the current directory; it has no path to keep or hand over.
TEST(FullPathOfAStream, StandardInputIsShownAsStdin) {
    Session s({"-"});
    s.dir().Write("stdin", "a file called stdin\n");
    s.dir().Write("-", "a file called dash\n");
    int reader = -1;
    // Stops the test if the helper's own assertions fail, before a session is run without its
    // input.
    ASSERT_NO_FATAL_FAILURE(PipeAsStandardInput(s, "piped\n", reader));
    s.Keys({F11}).Check([&s](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fullPath, "");
        EXPECT_NE(c.Row(1).find(" Path "), std::string::npos) << c.Screen();
        EXPECT_EQ(c.CharAt(10, 1), 0xBB);  // the narrowest window: 11 columns
        EXPECT_EQ(c.Text(3, 3, 5), "stdin");  // centred: (11 - 5) / 2
        EXPECT_EQ(c.Row(3).find('/'), std::string::npos) << c.Row(3);
    });
    s.Keys({Esc}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 5), "piped"); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    // The descriptor came from the helper and is closed here after the run.
    close(reader);
}

}  // namespace
}  // namespace morlanta::test
