// The Favorites window through whole runs of the viewer: a file added with
// Ins reopens in a later run exactly as it was left; entries are removed and
// edited; the limits of 21 entries and 80-byte paths; the start with /f and
// its two failures; an entry whose file is gone. The settings file's bytes are
// read at offsets computed by hand: the favourites block starts at 1,249, an
// entry is 210 bytes from 1,249 + 22.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/favorites_fixtures.h"
#include "support/session.h"
#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The file's length follows from its last block: 1,249 bytes come before the favourites, then one
// flag for the list, 21 flags for the slots and 21 entries of 210 bytes, so 1,249 + 22 + 4,410 =
// 5,681. A change to the entry layout or the number of slots moves this value and the offsets used
// below.
constexpr size_t kIniSize = 5681;
constexpr size_t kFav = kIniFavorites;
constexpr size_t kSettings = kIniSettings;
// A key word carries the scan code in its high byte and the character in its low byte. Alt-3 is
// scan code 0x7A with no character, Ctrl-Backspace is scan code 0x0E with character 0x7F.
constexpr KeyWord kAlt3 = 0x7A00, kAlt5 = 0x7C00;
constexpr KeyWord kCtrlBackspace = 0x0E7F;
const char* kIni = kIniName;

// Slots count from 0. With the block at 1,249, slot 0 starts at 1,271, slot 1 at 1,481 and slot 2
// at 1,691.
size_t Entry(int slot) { return IniEntry(slot); }

// The viewed files live outside the sessions' own directories, so that
// their full paths stay the same from one run to the next.
class FavoritesRuns : public ::testing::Test {
protected:
    // Gives back the full path of the written file, which the tests pass to a Session as its
    // argument or compare with the path field of an entry.
    std::string FilePath(const std::string& name, const std::string& content) { return files.Write(name, content); }
    TempDir files;
};

// What one run leaves: its exit, the settings file and what the checks saw.
struct RunOutcome {
    RunResult result;
    std::string ini;
};

// Keys and Check calls only queue steps; they take place here, inside Run, in the order they were
// queued. The settings file is read after Run because the viewer updates it on its way out. A test
// that queues checks and never gets here would check nothing.
RunOutcome Finish(Session& s) {
    RunOutcome o;
    o.result = s.Run();
    o.ini = s.dir().Read(kIni);
    return o;
}

// Two runs are tied together by the settings file's bytes. The first sets bookmarks and options,
// adds the file and saves; the test then checks the saved entry byte by byte. The second run
// starts from those bytes on another file, opens the favourite and compares the viewer's state
// with the values noted in the first.
TEST_F(FavoritesRuns, AFileAddedWithInsReopensInALaterRunAsItWasLeft) {
    const std::string a = FilePath("a.txt", "Chapter 1 -- the start\n" + NumberedLines(400));
    const std::string b = FilePath("b.txt", NumberedLines(30));
    // Filled by the queued checks while Finish runs, so they are declared outside the block that
    // ends the first session and are still there for the second one.
    FilePos page2 = 0, page3 = 0;
    RunOutcome first;
    {
        Session s({a});
        s.Keys({PgDn});
        s.Check([&](VirtualConsole&) { page2 = s.viewer().view.topPos; });
        // The left Alt goes down and up as events of its own around the key word, so that the keys
        // queued next arrive without a modifier held.
        s.console().Press(kLeftAltBit).Key(kAlt3).Release(kLeftAltBit);
        s.Keys({PgDn});
        s.Check([&](VirtualConsole&) { page3 = s.viewer().view.topPos; });
        s.console().Press(kLeftAltBit).Key(kAlt5).Release(kLeftAltBit);
        // Cut lines one column in, a margin, tab size 9, the text filter off,
        // the Windows set and Remote mode.
        s.Keys({F2, Right, Period, GrayPlus, AltF2, F8, F9});
        s.Check([](VirtualConsole& c) {
            // Text takes the row first, then the column and the length, while CharAt, AttrAt and
            // Click take the column first. This title is on row 1 from column 34; the dialog
            // corner below, CharAt(6, 3), is at column 6 on row 3.
            EXPECT_EQ(c.Text(1, 34, 11), " Favorites ");
            EXPECT_EQ(c.Text(0, 0, 6), "Empty ");
            EXPECT_EQ(c.Row(24), "F1 Help  F4 EditPath  F5 EditIdent  Ins AddCurr  Del Remove  Entr Open  Esc Exit");
        });
        s.Keys({Ins});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.CharAt(6, 3), 0xC9);
            EXPECT_EQ(c.Text(3, 32, 16), " Favorite Ident ");
            EXPECT_EQ(c.Text(5, 9, 30), "Chapter 1 the start line 1 lin");
        });
        s.Keys({Enter});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Text(2, 2, 13), "a.txt        ");
            EXPECT_EQ(c.Text(2, 17, 20), "Chapter 1 the start ");
            EXPECT_EQ(c.Row(0).substr(0, a.size()), a);
        });
        // The first Esc closes the list and the last one ends the viewer. Alt-F9 comes between
        // them, after the entry was added, so the Remote byte checked below can be 1 only if the
        // entry is brought up to date when the run ends.
        s.Keys({Esc, AltF9, Esc});
        first = Finish(s);
    }
    ASSERT_EQ(first.result.exitCode, 0);
    ASSERT_EQ(first.ini.size(), kIniSize);
    const std::string& ini = first.ini;
    EXPECT_EQ(ByteAt(ini, kFav), 1);
    // One flag per slot follows the flag of the list: slot 0 is used and the other 20 are free.
    // The zeros are built with a count because a string literal would end at the first of them.
    EXPECT_EQ(ini.substr(kFav + 1, 21), std::string("\x01") + std::string(20, '\0'));
    const size_t e = Entry(0);
    // The path field is 81 bytes, room for 80 and the closing zero. The name follows at 81 with 12
    // bytes, then ten bookmarks of 4 bytes from 93 to 132.
    EXPECT_EQ(CStringAt(ini, e, 81), a);
    EXPECT_EQ(CStringAt(ini, e + 81, 12), "a.txt");
    EXPECT_EQ(Le32At(ini, e + 93), page2);
    EXPECT_EQ(Le32At(ini, e + 97), page3);
    // The eight bookmarks not set sit at offsets 101 to 129 of the entry and hold all ones, which
    // the second run reads back as kNoPos; a zero would mean the start of the file.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(Le32At(ini, e + 93 + 4 * static_cast<size_t>(i)), 0xFFFFFFFFu) << i;
    // The position in view follows the bookmarks, at 93 + 40 = 133. It equals page3 because
    // nothing after the second PgDn moved the top of the view.
    EXPECT_EQ(Le32At(ini, e + 133), page3);
    EXPECT_EQ(ByteAt(ini, e + 137), 1);     // WIN
    EXPECT_EQ(ByteAt(ini, e + 138), 0xFF);  // cut lines
    EXPECT_EQ(ByteAt(ini, e + 139), 0xFF);  // text filter off
    EXPECT_EQ(ByteAt(ini, e + 140), 0xFF);  // no HTML filter
    EXPECT_EQ(ByteAt(ini, e + 141), 1);     // tabulation when added
    EXPECT_EQ(ByteAt(ini, e + 142), 9);
    EXPECT_EQ(ByteAt(ini, e + 143), 1);     // bookmarks sorted
    EXPECT_EQ(ByteAt(ini, e + 144), 1);     // Remote on at the end of the run
    EXPECT_EQ(Le16At(ini, e + 145), 1);
    EXPECT_EQ(Le16At(ini, e + 147), 1);
    // The text is cut at 56 characters: 20 for the heading, 5 times 7 for the numbered lines, and
    // one letter of the sixth. The other 5 bytes of the 61-byte field are zeros, and 149 + 61 =
    // 210 closes the entry.
    EXPECT_EQ(CStringAt(ini, e + 149, 61), "Chapter 1 the start line 1 line 2 line 3 line 4 line 5 l");
    EXPECT_EQ(ini.substr(e + 149 + 56, 5), std::string(5, '\0'));

    // The next run views another file; the list opens the favourite.
    Session s({b});
    // Each session has a directory of its own, so the bytes saved by the first run are carried
    // over by hand, before Finish starts the viewer.
    s.dir().Write(kIni, first.ini);
    // The options of the viewer go back to their plain values first.
    s.Keys({F9});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 2, 5), "a.txt");
        EXPECT_EQ(c.Row(0).substr(0, a.size()), a);
        EXPECT_EQ(c.Text(3, 0, 20), "│     ---      │    ");
    });
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) {
        const Viewer& v = s.viewer();
        EXPECT_EQ(v.startup.fullPath, a);
        EXPECT_EQ(v.view.topPos, page3);
        // Set with Alt-3 and Alt-5, the bookmarks come back in the first two places in the order
        // of their positions, as they were stored.
        EXPECT_EQ(v.bookmarks.bookmarks[0], page2);
        EXPECT_EQ(v.bookmarks.bookmarks[1], page3);
        EXPECT_EQ(v.bookmarks.bookmarkUsed[1], kOn);
        EXPECT_EQ(v.bookmarks.bookmarks[2], kNoPos);
        EXPECT_EQ(v.settings.charset, 1);
        EXPECT_EQ(v.settings.wrap, kOff);
        EXPECT_EQ(v.settings.textFilter, kOff);
        EXPECT_EQ(v.settings.tabSize, 9);
        EXPECT_EQ(v.settings.leftMargin.get(), 1);
        EXPECT_EQ(v.view.columnOffset, 1);
        EXPECT_EQ(v.view.remote, kOn);
    });
    s.Keys({Esc});
    const RunOutcome second = Finish(s);
    EXPECT_EQ(second.result.exitCode, 0);
    // The history of b.txt is kept; the favourite's entry is the same.
    EXPECT_EQ(second.ini.substr(Entry(0), 149), first.ini.substr(Entry(0), 149));
}

TEST_F(FavoritesRuns, AddingTheSameFileTwiceLeavesOneEntry) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    Session s({a});
    s.dir().Write(kIni, IniWith({{a, "a.txt", "once"}}));
    s.Keys({F9, Ins});
    s.Check([](VirtualConsole& c) {
        // The description "once" is the one written by hand. Had Ins made a new entry, it would
        // stand here with text from the file, or on row 3, where the dashes of a free slot are
        // expected.
        EXPECT_EQ(c.Text(2, 17, 4), "once");
        EXPECT_EQ(c.Text(3, 6, 3), "---");
    });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(o.ini.substr(kFav, 22), std::string("\x01\x01") + std::string(20, '\0'));
}

TEST_F(FavoritesRuns, RemovingTheSecondOfThreeMovesTheThirdUp) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    const std::vector<HandEntry> three{{"/x/one", "one", "first"}, {"/x/two", "two", "second"}, {"/x/three", "three", "third"}};
    Session s({a});
    s.dir().Write(kIni, IniWith(three));
    // The list opens on its first line, so one Down selects "two" before Del asks about it.
    s.Keys({F9, Down, Del});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(11, 21, 37), " Remove this File from \"Favorites\" ? ");
        EXPECT_EQ(c.Text(9, 36, 8), " Delete ");
    });
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(3, 2, 5), "three");  // the selection stays on the second line
        EXPECT_EQ(c.Text(0, 0, 8), "/x/three");
        EXPECT_EQ(c.Text(4, 6, 3), "---");
    });
    // The question answered No changes nothing.
    s.Keys({Del, Right, Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().dialog.selectedButton, 0); });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    const std::string& ini = o.ini;
    // Two entries remain, yet the first byte is 1: it says that the list has entries and is no
    // count. The next three are the flags of slots 0 to 2. The length 4 is given because the
    // literal contains a zero.
    EXPECT_EQ(ini.substr(kFav, 4), std::string("\x01\x01\x01\x00", 4));
    EXPECT_EQ(CStringAt(ini, Entry(0), 81), "/x/one");
    EXPECT_EQ(CStringAt(ini, Entry(1), 81), "/x/three");
    EXPECT_EQ(CStringAt(ini, Entry(1) + 149, 61), "third");
    // The slot left free by the move is cleared as a whole, so no second copy of "third" stays
    // behind in bytes 1,691 to 1,900.
    EXPECT_EQ(ini.substr(Entry(2), 210), std::string(210, '\0'));
}

TEST_F(FavoritesRuns, RemoveAllEmptiesTheBlock) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    Session s({a});
    s.dir().Write(kIni, IniWith({{"/x/one", "one", ""}, {"/x/two", "two", ""}}));
    s.Keys({F9, F8});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(11, 21, 37), " Remove All Files from \"Favorites\" ? "); });
    s.Keys({Enter, Esc, Esc});
    const RunOutcome o = Finish(s);
    // The block runs to the end of the file: 22 flag bytes and 21 times 210 make 4,432, all zero,
    // so the text of removed entries is gone along with their flags.
    EXPECT_EQ(o.ini.substr(kFav), std::string(4432, '\0'));
}

TEST_F(FavoritesRuns, EditingTheDescriptionAndThePath) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    // The file must exist, since the editor asks about a path that does not open. Its name has
    // exactly 12 characters, the full width of the name field.
    const std::string moved = FilePath("Moved Here/New-Name.TXT", "moved\n");
    Session s({a});
    // The name field takes 12 characters, so "old-place.txt", with 13, is stored as
    // "old-place.tx".
    s.dir().Write(kIni, IniWith({{"/x/old-place.txt", "old-place.tx", "old words"}}));
    s.Keys({F9, F5});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(5, 9, 9), "old words");
        EXPECT_EQ(c.AttrAt(9, 5), 0x3F);  // fresh: typing replaces it
    });
    TypeText(s, "Fresh words");
    s.Keys({Enter, F4});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.CharAt(2, 3), 0xC9);
        EXPECT_EQ(c.CharAt(77, 9), 0xBC);
        EXPECT_EQ(c.Text(3, 32, 15), " Favorite Path ");
        EXPECT_EQ(c.Text(5, 4, 16), "/x/old-place.txt");
    });
    // The case of the typed path is kept.
    TypeText(s, moved);
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 0, static_cast<int>(moved.size())), moved);
        // The name was never typed: it is taken from the part of the new path after the last
        // slash, and the list shows it at once.
        EXPECT_EQ(c.Text(2, 2, 12), "New-Name.TXT");
        EXPECT_EQ(c.Text(2, 17, 11), "Fresh words");
    });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    const size_t e = Entry(0);
    EXPECT_EQ(CStringAt(o.ini, e, 81), moved);
    // The raw bytes are compared, as a name of 12 characters leaves no room for a closing zero.
    EXPECT_EQ(o.ini.substr(e + 81, 12), "New-Name.TXT");
    // The new text takes 11 bytes and the other 50 must be zero, which makes up the field of 61.
    EXPECT_EQ(o.ini.substr(e + 149, 61), "Fresh words" + std::string(50, '\0'));
}

TEST_F(FavoritesRuns, APathThatDoesNotOpenAsksAndEditGoesBackToTheStoredPath) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    Session s({a});
    s.dir().Write(kIni, IniWith({{"/x/kept", "kept", ""}}));
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({F9, F4});
    TypeText(s, "/no/such/file");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find(" Warning "), std::string::npos);
        EXPECT_NE(c.Screen().find("File not found"), std::string::npos);
    });
    // Edit (the second button): the dialog again, from the stored path.
    s.Keys({Right, Enter});
    // The space after "/x/kept" is part of the check: the refused "/no/such/file" is longer and
    // would show past the stored path if any of it were left in the field.
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(5, 4, 8), "/x/kept "); });
    // Ignore keeps a path that does not open.
    TypeText(s, "/no/such/file");
    // The first Enter hands in the path and brings the warning, Left goes to Ignore and the second
    // Enter chooses it.
    s.Keys({Enter, Left, Enter});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(0, 0, 14), "/no/such/file "); });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(CStringAt(o.ini, Entry(0), 81), "/no/such/file");
    EXPECT_EQ(CStringAt(o.ini, Entry(0) + 81, 12), "file");
}

TEST_F(FavoritesRuns, AnEntryKeptByAnotherPathOfItsFileTakesTheCanonicalPath) {
    const std::string a = FilePath("a.txt", NumberedLines(300));
    // realpath writes into the caller's buffer and may need PATH_MAX bytes, which is 4096 on
    // Linux.
    char real[4096];
    ASSERT_NE(realpath(a.c_str(), real), nullptr);
    const std::string roundabout = files.path() + "/./sub/../a.txt";
    // Makes the directory "sub". Without it the system could not resolve "sub/.." and the
    // roundabout path would not open.
    files.Write("sub/x", "");
    const std::string b = FilePath("b.txt", "other\n");
    Session s({b});
    s.dir().Write(kIni, IniWith({HandEntry(roundabout, "a.txt", "", 1000)}));
    s.Keys({F9, Enter});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(s.viewer().startup.fullPath, real);
        EXPECT_EQ(s.viewer().view.topPos, 1000u);
    });
    s.Keys({Esc});
    const RunOutcome o = Finish(s);
    // Opening the entry replaced its path with the resolved one, so the "/./sub/../" spelling is
    // no longer in the file.
    EXPECT_EQ(CStringAt(o.ini, Entry(0), 81), real);
}

// A kernel file kept as a favourite is viewed from its copy, as when it is
// named at start (its size reads as 0: read as a plain file it was empty).
TEST_F(FavoritesRuns, AKernelFileAsAFavoriteIsViewedFromItsCopy) {
    const std::string b = FilePath("b.txt", "other\n");
    Session s({b});
    s.dir().Write(kIni, IniWith({HandEntry("/proc/version", "version", "")}));
    s.Keys({F9, Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fileName, "/proc/version");
        EXPECT_TRUE(s.viewer().file.spooled);
        EXPECT_GT(s.viewer().file.fileSize, 0u);
        EXPECT_EQ(c.Text(1, 0, 13), "Linux version") << c.Screen();
    });
    s.Keys({Esc});
    // The outcome is not needed, but without this call the queued checks would not run.
    Finish(s);
}

// Text piped in has no path to open in a later run: Ins says so and adds
// nothing, where with no file at all it has nothing to say.
TEST_F(FavoritesRuns, InsOnStandardInputSaysItHasNoPath) {
    Session s({"-"});
    int reader = -1;
    // A failed ASSERT inside a helper returns from the helper alone; this wrapper ends the test
    // too, so that the viewer does not run without its pipe.
    ASSERT_NO_FATAL_FAILURE(PipeAsStandardInput(s, "piped\n", reader));
    s.dir().Write(kIni, IniWith({}));
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({F9, Ins});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find("Standard input has no path: Favorites cannot keep it"), std::string::npos)
            << c.Screen();
    });
    s.Keys({Space});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Screen().find("cannot keep it"), std::string::npos);
        EXPECT_EQ(c.Text(0, 0, 6), "Empty ");
    });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(ByteAt(o.ini, kFav), 0);
    // The descriptor handed back by the helper is closed here, after the run that reads from it.
    close(reader);
}

TEST_F(FavoritesRuns, OnALargerScreenTheListAndItsDialogsStayInTheMiddle) {
    const std::string a = FilePath("a.txt", "Middle of the screen\n");
    Session s({a}, 100, 30);
    s.dir().Write(kIni, IniWith({}));
    s.Keys({F9});
    // The frame's corner at ((100 - 79) / 2, (30 - 23) / 2) = (10, 3).
    s.Check([](VirtualConsole& c) {
        // CharAt gives the character code of a cell. The frame is 80 columns by 23 rows, so from
        // (10, 3) its opposite corner is at (10 + 79, 3 + 22) = (89, 25).
        EXPECT_EQ(c.CharAt(10, 3), 0xDA);
        EXPECT_EQ(c.CharAt(89, 25), 0xD9);
        EXPECT_EQ(c.Text(3, 44, 11), " Favorites ");
        EXPECT_EQ(c.Text(0, 0, 6), "Empty ");
        EXPECT_EQ(c.Text(29, 0, 7), "F1 Help");
    });
    s.Keys({Ins});
    // The description dialog at (L + 6, T + 2), its field at (L + 9, T + 4).
    s.Check([](VirtualConsole& c) {
        // With L = 10 and T = 3 the dialog's corner is at (16, 5) and its field at column 19, row
        // 7. On 80 by 25, L is 0 and T is 1, which gives the (6, 3) and (9, 5) of the first test.
        EXPECT_EQ(c.CharAt(16, 5), 0xC9);
        EXPECT_EQ(c.Text(7, 19, 20), "Middle of the screen");
    });
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(4, 12, 5), "a.txt"); });
    s.Keys({Esc, Esc});
    EXPECT_EQ(Finish(s).result.exitCode, 0);
}

TEST_F(FavoritesRuns, OnTwentyFourRowsThePathAndTheBarStay) {
    const std::string a = FilePath("a.txt", "text\n");
    // The path line, a frame of 23 rows and the bar need 25 rows. With 24 the path keeps row 0,
    // the title row 1 and the 21 slots rows 2 to 22; the bar then takes row 23, where the frame's
    // lower edge would be.
    Session s({a}, 80, 24);
    s.dir().Write(kIni, IniWith({HandEntry("/x/one", "one", "first"), HandEntry("/x/two", "two", "second")}));
    s.Keys({F9, Down});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 0, 7), "/x/two ");
        EXPECT_EQ(c.Text(1, 34, 11), " Favorites ");
        EXPECT_EQ(c.Text(2, 2, 3), "one");
        EXPECT_EQ(c.Text(22, 6, 3), "---");  // the last entry
        EXPECT_EQ(c.Row(23), "F1 Help  F4 EditPath  F5 EditIdent  Ins AddCurr  Del Remove  Entr Open  Esc Exit");
    });
    // The bar's "Entr Open" on row 23 opens the entry; its file is not there.
    s.console().Click(65, 23);
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Screen().find(" Error "), std::string::npos); });
    // Space ends the message, the first Esc leaves the path editor that follows it, the second the
    // list and the third the viewer.
    s.Keys({Space, Esc, Esc, Esc});
    EXPECT_EQ(Finish(s).result.exitCode, 0);
}

TEST_F(FavoritesRuns, TwentyOneEntriesTakeNoMore) {
    const std::string a = FilePath("a.txt", NumberedLines(10));
    std::vector<HandEntry> full;
    for (int i = 0; i < 21; ++i) full.push_back({"/x/f" + std::to_string(i), "f" + std::to_string(i), "d"});
    const std::string ini = IniWith(full);
    Session s({a});
    s.dir().Write(kIni, ini);
    s.Keys({F9, Ins});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 2, 3), "f0 ");
        // Slots 0 to 20 fill rows 2 to 22, so "f20" on row 22 shows that the list is full.
        EXPECT_EQ(c.Text(22, 2, 3), "f20");
        EXPECT_EQ(c.Screen().find("Favorite Ident"), std::string::npos);
    });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    // The whole block is compared with what was written, so a refused Ins may not touch a flag or
    // an entry.
    EXPECT_EQ(o.ini.substr(kFav), ini.substr(kFav));
}

// A directory path of the given length in bytes under the base.
std::string PathOfLength(const std::string& base, size_t length) {
    std::string path = base;
    while (path.size() + 1 < length) {
        size_t part = length - path.size() - 1;
        if (part > 40) part = 40;
        path += "/" + std::string(part, 'd');
    }
    return path;
}

TEST_F(FavoritesRuns, APathOfEightyBytesIsAddedOneOfEightyOneIsRefusedWithAMessage) {
    struct Case {
        size_t length;
        bool added;
    };
    // The path field has 81 bytes and one is for the closing zero, so 80 is the longest path that
    // fits and 81 the first that does not.
    for (const Case c : {Case{80, true}, Case{81, false}}) {
        char real[4096];
        // The lengths are built on the resolved directory, so that a link in the temporary path
        // cannot make the viewer's full path longer or shorter than the one measured here.
        ASSERT_NE(realpath(files.path().c_str(), real), nullptr);
        // "/a.txt" takes 6 bytes, so the directory is built to 74 or 75.
        const std::string dir = PathOfLength(std::string(real) + "/n", c.length - 6);
        const std::string path = dir + "/a.txt";
        ASSERT_EQ(path.size(), c.length);
        // Write takes a name relative to the directory, hence the base and the slash after it are
        // cut off.
        files.Write(path.substr(std::string(real).size() + 1), NumberedLines(5));
        Session s({path});
        s.dir().Write(kIni, IniWith({}));
        s.viewer().settings.helpLanguage = kOn;
        s.Keys({F9, Ins});
        s.Check([&](VirtualConsole& con) {
            const bool message = con.Screen().find("The path is longer than 80 bytes: Favorites cannot keep it") !=
                                 std::string::npos;
            EXPECT_EQ(message, !c.added) << c.length;
            EXPECT_EQ(con.Screen().find("Favorite Ident") != std::string::npos, c.added) << c.length;
        });
        // One key serves both cases: it accepts the proposed description when the dialog is up, or
        // ends the message when the path was refused.
        s.Keys({Enter});
        s.Check([&](VirtualConsole& con) { EXPECT_EQ(con.Text(2, 2, 5) == "a.txt", c.added) << c.length; });
        s.Keys({Esc, Esc});
        const RunOutcome o = Finish(s);
        EXPECT_EQ(ByteAt(o.ini, kFav), c.added ? 1 : 0) << c.length;
        if (c.added) {
            EXPECT_EQ(CStringAt(o.ini, Entry(0), 81), path);
        }
    }
}

// The failed open must not disturb the file already in view: the message and the path editor come
// first, and after both are left the old file is still open and drawn.
TEST_F(FavoritesRuns, AnEntryWhoseFileIsGoneLeavesTheViewerOnItsFile) {
    const std::string a = FilePath("a.txt", "the file in view\n");
    const std::string gone = files.path() + "/gone.txt";
    Session s({a});
    s.dir().Write(kIni, IniWith({{gone, "gone.txt", "was here"}}));
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({F9, Enter});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find("File not found"), std::string::npos);
        EXPECT_NE(c.Screen().find(" Error "), std::string::npos);
    });
    // Any key ends the message; the path editor comes next.
    s.Keys({Space});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find(" Favorite Path "), std::string::npos);
        EXPECT_EQ(c.Text(5, 4, static_cast<int>(gone.size())), gone);
    });
    s.Keys({Esc, Esc});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fullPath, a);
        EXPECT_TRUE(s.viewer().file.fileOpen);
        EXPECT_EQ(c.Text(1, 0, 16), "the file in view");
    });
    s.Keys({Esc});
    EXPECT_EQ(Finish(s).result.exitCode, 0);
}

TEST_F(FavoritesRuns, ALeftClickOnTheBarsOpenOpensTheSelectedEntry) {
    const std::string a = FilePath("a.txt", "first\n");
    const std::string b = FilePath("b.txt", "second file\n");
    Session s({a});
    s.dir().Write(kIni, IniWith({{a, "a.txt", ""}, {b, "b.txt", ""}}));
    s.Keys({F9, Down});
    // On 25 rows the bar is on row 24; column 65 is inside "Entr Open", as on the smaller screen.
    s.console().Click(65, 24);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fullPath, b);
        EXPECT_EQ(c.Text(1, 0, 11), "second file");
    });
    // A right click on a line only selects it; a left click opens it.
    s.Keys({F9});
    s.console().Click(10, 2, kMouseRight);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fullPath, b);
        // The attribute of the selected line, on row 2, where the first entry stands. The path
        // checked above is still b, so the right click moved the selection and opened nothing.
        EXPECT_EQ(c.AttrAt(10, 2), 0x31);
    });
    s.console().Click(10, 2);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().startup.fullPath, a);
        EXPECT_EQ(c.Text(1, 0, 5), "first");
    });
    s.Keys({Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(ByteAt(o.ini, kSettings + 134), 0);  // favoriteIndex: the entry last opened
}

TEST_F(FavoritesRuns, HelpFromTheListShowsTheFavoritesPage) {
    const std::string a = FilePath("a.txt", "text\n");
    Session s({a});
    s.dir().Write(kIni, IniWith({{"/x/one", "one", ""}}));
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({F9, Down, F1});
    s.Check([&](VirtualConsole& c) {
        // The list asks for its own help page. The number is also saved with the settings, as the
        // last check of this test reads from the file.
        EXPECT_EQ(s.viewer().settings.helpPage.get(), 8);
        EXPECT_NE(c.Screen().find("Add to Favorites current opened file"), std::string::npos);
    });
    // Back from the help the list starts again, from the entry it was left at.
    s.Keys({Esc});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 34, 11), " Favorites ");
        EXPECT_EQ(c.AttrAt(10, 2), 0x31);
        EXPECT_EQ(c.Text(0, 0, 6), "/x/one");
    });
    s.Keys({Esc, Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(Le16At(o.ini, kSettings + 135), 8);
}

TEST_F(FavoritesRuns, TheStartWithoutASettingsFileEndsWithCode10) {
    // The session's directory holds no settings file, and no keys are queued: the program must
    // print its message and end without waiting for input.
    Session s({"/f"});
    const RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 10);
    EXPECT_EQ(r.output, "\r\n\r\nMorlanta.ini not found or not correct\r\n\r\n");
}

TEST_F(FavoritesRuns, TheStartWithAnEmptyListEndsWithCode11) {
    Session s({"/f"});
    const std::string ini = IniWith({});
    s.dir().Write(kIni, ini);
    const RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 11);
    EXPECT_EQ(r.output, "\r\n\r\nNo Favorites found\r\n\r\n");
    // The file is present and correct but has no entries, which gives a code of its own; the
    // failed start leaves its bytes alone.
    EXPECT_EQ(s.dir().Read(kIni), ini);
}

TEST_F(FavoritesRuns, TheStartListIgnoresInsDelAndF8AndEscEndsWithoutWriting) {
    Session s({"/f"});
    const std::string ini = IniWith({{"/x/one", "one", "only"}});
    s.dir().Write(kIni, ini);
    struct stat before;
    ASSERT_EQ(stat((s.dir().path() + "/" + kIni).c_str(), &before), 0);
    s.Keys({Ins, Del, F8});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 2, 3), "one");
        EXPECT_EQ(c.Text(1, 34, 11), " Favorites ");
        EXPECT_EQ(c.Screen().find(" Delete "), std::string::npos);
    });
    // A single Esc is enough, because at this start there is no file behind the list to return to.
    s.Keys({Esc});
    const RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    struct stat after;
    ASSERT_EQ(stat((s.dir().path() + "/" + kIni).c_str(), &after), 0);
    // Equal bytes alone would not show that the file was left alone, as a rewrite could produce
    // the same ones. A file replaced by a new one would have another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(s.dir().Read(kIni), ini);
}

TEST_F(FavoritesRuns, AnEditInTheStartListIsKept) {
    Session s({"/f"});
    s.dir().Write(kIni, IniWith({{"/x/one", "one", "old"}}));
    s.Keys({F5, kCtrlBackspace});
    TypeText(s, "new");
    s.Keys({Enter, Esc});
    const RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    // Leaving the start list with Esc does save when an entry was edited, unlike in the test
    // before. The field holds "new" alone, with nothing left of "old".
    EXPECT_EQ(CStringAt(s.dir().Read(kIni), Entry(0) + 149, 61), "new");
}

TEST_F(FavoritesRuns, TheStartListOpensAFavouriteAtItsPosition) {
    const std::string a = FilePath("a.txt", NumberedLines(300));
    Session s({"/f"});
    s.dir().Write(kIni, IniWith({{a, "a.txt", "", 1000, {}}}));
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().view.topPos, 1000u);
        // Once a favourite is open the viewer works as in a usual start: the mark of the /f start
        // is cleared and the bar is the viewer's own.
        EXPECT_FALSE(s.viewer().startup.favoritesStart);
        EXPECT_EQ(c.Row(24).substr(0, 8), "F1 Help ");
    });
    s.Keys({PgDn, Esc});
    const RunOutcome o = Finish(s);
    EXPECT_EQ(o.result.exitCode, 0);
    // PgDn moved the view on from 1,000, and the entry's position at offset 133 follows at the end
    // of the run, also for a file opened from the start list.
    EXPECT_GT(Le32At(o.ini, Entry(0) + 133), 1000u);
}

TEST_F(FavoritesRuns, WithoutSettingsFilesF9DoesNothing) {
    const std::string a = FilePath("a.txt", "text\n");
    // With /d the viewer works without its settings file, and the favourites are kept in that
    // file, so F9 has no list to show. One Esc then ends the viewer, as no window is open.
    Session s({"/d", a});
    s.Keys({F9});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Screen().find(" Favorites "), std::string::npos); });
    s.Keys({Esc});
    EXPECT_EQ(Finish(s).result.exitCode, 0);
}

}  // namespace
}  // namespace morlanta::test
