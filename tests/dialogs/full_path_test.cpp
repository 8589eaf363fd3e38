#include "dialogs/full_path.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

using namespace keys;

std::string RealDir(const std::string& path) {
    char buf[PATH_MAX + 1];
    if (realpath(path.c_str(), buf) == nullptr) std::abort();
    return buf;
}

class FullPath : public ::testing::Test {
protected:
    FullPath() : h("text\n"), dir(RealDir(h.dir().path())) {}
    Viewer& v() { return h.v(); }
    VirtualConsole& con() { return h.console(); }
    // A file in the temporary directory whose full path has n characters.
    std::string PathOfLength(int n) {
        std::string name(static_cast<size_t>(n) - dir.size() - 1, 'p');
        h.dir().Write(name, "x");
        return dir + "/" + name;
    }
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
        EXPECT_EQ(c.Text(1, 36, 6), " Path ");
        EXPECT_EQ(c.Text(3, 2, 74), path.substr(0, 74));
        EXPECT_EQ(c.Text(4, 2, 2), path.substr(74) + " ");
        EXPECT_EQ(c.AttrAt(2, 3), 0x70);
        EXPECT_EQ(c.AttrAt(79, 6), 0x07);  // the shadow's second column
    });
    con().Key(Esc);
    ShowFullPath(v());
    EXPECT_EQ(con().PendingSteps(), 0u);
}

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

    v().startup.fullPath = "/nowhere/" + std::string(70, 'q');
    const std::string before = con().Row(1);
    con().Key(LowerX);
    ShowFullPath(v());
    EXPECT_EQ(con().Row(1), before);
    EXPECT_EQ(con().ReadKey(), LowerX);  // no wait happened
}

}  // namespace
}  // namespace morlanta::test
