// A favourite's state in the settings file: taken when the file opens by
// name, dropped where the file no longer reaches, saved back into the entry
// when the settings are written, and the history left alone meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "support/favorites_fixtures.h"
#include "support/session.h"
#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The viewed files live outside the session's own directory.
class FavoriteStore : public ::testing::Test {
protected:
    std::string FilePath(const std::string& name, const std::string& content) { return files.Write(name, content); }
    TempDir files;
};

TEST_F(FavoriteStore, AFavouriteOpenedByNameTakesItsStateEvenWithPositionsNotSaved) {
    const std::string a = FilePath("a.txt", NumberedLines(300));  // 2,592 bytes
    Session s({a});
    std::string ini = IniWith({HandEntry(a, "a.txt", "by name", 1000, {200, 0xFFFFFFFFu, 2000})});
    ini[kIniSettings + 18] = static_cast<char>(0xFF);  // "Save Position & CharSet on exit" off
    s.dir().Write(kIniName, ini);
    s.Check([&](VirtualConsole&) {
        const Viewer& v = s.viewer();
        EXPECT_EQ(v.view.topPos, 1000u);
        EXPECT_EQ(v.bookmarks.bookmarks[0], 200u);
        EXPECT_EQ(v.bookmarks.bookmarks[1], kNoPos);
        EXPECT_EQ(v.bookmarks.bookmarks[2], 2000u);
        EXPECT_EQ(v.bookmarks.bookmarkUsed[2], kOn);
    });
    s.Keys({Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
}

TEST_F(FavoriteStore, AFileThatShrankOpensAtTheStartAndLosesTheBookmarksPastItsEnd) {
    const std::string a = FilePath("a.txt", NumberedLines(100));  // 792 bytes
    Session s({a});
    s.dir().Write(kIniName, IniWith({HandEntry(a, "a.txt", "", 5000, {100, 791, 792, 9000})}));
    s.Check([&](VirtualConsole&) {
        const Viewer& v = s.viewer();
        EXPECT_EQ(v.file.fileSize, 792u);
        EXPECT_EQ(v.view.topPos, 0u);
        EXPECT_EQ(v.bookmarks.bookmarks[0], 100u);
        EXPECT_EQ(v.bookmarks.bookmarks[1], 791u);
        EXPECT_EQ(v.bookmarks.bookmarks[2], kNoPos);
        EXPECT_EQ(v.bookmarks.bookmarkUsed[2], kOff);
        EXPECT_EQ(v.bookmarks.bookmarks[3], kNoPos);
    });
    s.Keys({Esc});
    s.Run();
    const std::string ini = s.dir().Read(kIniName);
    EXPECT_EQ(Le32At(ini, IniEntry(0) + 133), 0u);
    EXPECT_EQ(Le32At(ini, IniEntry(0) + 93 + 8), 0xFFFFFFFFu);
}

TEST_F(FavoriteStore, TheStateIsSavedIntoTheEntryAndNotIntoTheHistory) {
    const std::string a = FilePath("a.txt", NumberedLines(300));
    Session s({a});
    s.dir().Write(kIniName, IniWith({HandEntry(a, "a.txt", "kept words")}));
    FilePos top = 0;
    s.Keys({PgDn, GrayPlus, Period, F8});
    s.Check([&](VirtualConsole&) { top = s.viewer().view.topPos; });
    s.Keys({Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
    const std::string ini = s.dir().Read(kIniName);
    const size_t e = IniEntry(0);
    EXPECT_NE(top, 0u);
    EXPECT_EQ(Le32At(ini, e + 133), top);
    EXPECT_EQ(ByteAt(ini, e + 137), 1);  // the next set: WIN
    EXPECT_EQ(ByteAt(ini, e + 142), 9);
    EXPECT_EQ(Le16At(ini, e + 145), 1);
    EXPECT_EQ(CStringAt(ini, e, 81), a);
    EXPECT_EQ(CStringAt(ini, e + 149, 61), "kept words");
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.HIS"));
}

TEST_F(FavoriteStore, APathDifferingOnlyInCaseIsAnotherFile) {
    const std::string lower = FilePath("notes.txt", NumberedLines(300));
    const std::string upper = FilePath("NOTES.txt", NumberedLines(300));
    Session s({upper});
    s.dir().Write(kIniName, IniWith({HandEntry(lower, "notes.txt", "", 1000)}));
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().view.topPos, 0u); });
    s.Keys({Esc});
    s.Run();
    EXPECT_EQ(Le32At(s.dir().Read(kIniName), IniEntry(0) + 133), 1000u);
}

// A favourite of 5 GiB: its 32-bit fields keep the positions below 4 GiB.
// Left at a top past 4 GiB with bookmarks on either side of it, the entry
// keeps the top stored before and the bookmark below; the one past 4 GiB
// (4,294,967,396) and the one at FFFFFFFFh, the mark of an empty slot, are
// stored as empty slots.
TEST_F(FavoriteStore, PositionsPastFourGiBAreNotStored) {
    const std::string a = files.path() + "/big.bin";
    if (!MakeSparseFile(a, uint64_t{5} << 30, {{0, "start\n"}})) GTEST_SKIP() << "no sparse files";
    Session s({a});
    s.dir().Write(kIniName, IniWith({HandEntry(a, "big.bin", "", 1000, {200, 300, 400})}));
    s.Check([&](VirtualConsole&) {
        Viewer& v = s.viewer();
        EXPECT_EQ(v.view.topPos, 1000u);
        v.bookmarks.bookmarks[1] = 4294967396u;
        v.bookmarks.bookmarks[2] = 0xFFFFFFFFu;
        v.bookmarks.bookmarks[3] = 0xFFFFFFFEu;
    });
    s.Keys({F5});
    for (char c : std::string("4294967496")) s.console().Key(static_cast<KeyWord>(c));
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().view.topPos, 4294967496u); });
    s.Keys({Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
    const std::string ini = s.dir().Read(kIniName);
    const size_t e = IniEntry(0);
    EXPECT_EQ(Le32At(ini, e + 133), 1000u);
    EXPECT_EQ(Le32At(ini, e + 93), 200u);
    EXPECT_EQ(Le32At(ini, e + 93 + 4), 0xFFFFFFFFu);
    EXPECT_EQ(Le32At(ini, e + 93 + 8), 0xFFFFFFFFu);
    EXPECT_EQ(Le32At(ini, e + 93 + 12), 0xFFFFFFFEu);
}

}  // namespace
}  // namespace morlanta::test
