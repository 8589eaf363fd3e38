// The settings file: its byte layout from hand-computed offsets, the checks
// that reject a foreign or damaged file, when it is written and when not, the
// defaults and the options applied to each file opened, and safe replacement.
#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ApplyDefaultsOf;
using test::ApplyStartOfFileOptionsOf;
using test::ByteAt;
using test::ReadSettingsOf;
using test::WriteSettingsOf;
using test::StoredFilesRig;

// The file is the header of 243 bytes, a block of 1006 and the favourites: 243 + 1006 = 1249, and
// 4432 more bytes end it at 5681. Offsets in the tests are given from the start of a block.
constexpr size_t kBlock = 243;      // file offset of the settings block
constexpr size_t kFavorites = 1249; // file offset of the favourites block

// A first start on an English system: the defaults, then the save at exit.
std::string FreshFile(StoredFilesRig& rig) {
    // Expects a rig without a settings file, since the read has to fail. Afterwards the file
    // exists and the viewer holds the defaults, but tests that go on to change something read the
    // file first to have a fresh state to compare with.
    EXPECT_FALSE(ReadSettingsOf(rig.v()));
    ApplyDefaultsOf(rig.v());
    WriteSettingsOf(rig.v());
    return rig.SettingsBytes();
}

// The header is checked against a separately spelt copy, and that copy in turn against places
// counted by hand, so an equal slip in both would still show.
TEST(SettingsHeader, MatchesTheSpeltBytes) {
    const std::string spelt = test::SpeltSettingsHeader();
    ASSERT_EQ(spelt.size(), 243u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(SettingsFileHeader()), kSettingsHeaderSize), spelt);
    // Hand-counted places of the parts of the header.
    EXPECT_EQ(spelt.substr(40, 2), "\r\n");
    EXPECT_EQ(spelt.substr(87, 4), "\r\n\r\n");
    EXPECT_EQ(ByteAt(spelt, 91), 0x9D);  // Э in CP 866
    EXPECT_EQ(spelt.substr(158, 2), "\r\n");
    EXPECT_EQ(ByteAt(spelt, 160), 0x8F);  // П
    EXPECT_EQ(spelt.substr(211, 2), "\r\n");
    // Ten fixed bytes stand at 213 to 222; the line end at 223 follows them. The history file
    // shares the header up to that point.
    EXPECT_EQ(ByteAt(spelt, 213), 0x03);
    EXPECT_EQ(spelt.substr(223, 4), "\r\nIn");
}

// Walks through the block without a gap: flags and small values to 189, the colours at 200, the
// search text at 229, the program paths at 300 and the titles at 712. The two program fields have
// their own test.
TEST(SettingsLayout, FreshRunWritesTheInitialImage) {
    StoredFilesRig rig;
    const std::string f = FreshFile(rig);
    ASSERT_EQ(f.size(), 5681u);
    EXPECT_EQ(f.substr(0, 243), test::SpeltSettingsHeader());

    struct Range {
        size_t offset, size;
        uint8_t value;
        const char* what;
    };
    // A flag that is on is stored as 0x01 and one that is off as 0xFF, not 0. The reserved runs
    // are checked too, so a new field that takes bytes from them changes this table.
    const Range ranges[] = {
        {0, 4, 0x01, "wrap, wordWrap, textFilter, tabulation"},
        {4, 1, 0x01, "helpLanguage English"},
        {5, 1, 0xFF, "optDetectCharset off"},
        {6, 15, 0x01, "sortBookmarks .. optStartTextFilter"},
        {21, 50, 0x01, "first reserved run"},
        {71, 11, 0xFF, "hlComment .. optMouseRestore"},
        {82, 50, 0xFF, "second reserved run"},
        {132, 1, 8, "tabSize"},
        {133, 7, 0x00, "charset, favoriteIndex, helpPage, leftMargin, openInDefault"},
        {140, 50, 0x00, "third reserved run"},
        {229, 59, 0x00, "search length and text"},
    };
    for (const Range& r : ranges)
        for (size_t i = 0; i < r.size; ++i)
            EXPECT_EQ(ByteAt(f, kBlock + r.offset + i), r.value) << r.what << " at " << r.offset + i;

    EXPECT_EQ(f.substr(kBlock + 190, 10), " \r\nColor\r\n");
    // The length 18 is given because the colours contain zeros, at which a plain literal would
    // end.
    const std::string palette("\x01\x0B\x00\x0E\x0F\x07\x03\x03\x09\x02\x0D\x03\x00\x01\x03\x00\x01\x0E", 18);
    EXPECT_EQ(f.substr(kBlock + 200, 18), palette);
    EXPECT_EQ(f.substr(kBlock + 218, 11), " \r\nSearch\r\n");
    EXPECT_EQ(f.substr(kBlock + 288, 12), " \r\nOpen In\r\n");
    EXPECT_EQ(f.substr(kBlock + 710, 2), "\r\n");
    EXPECT_EQ(f.substr(kBlock + 992, 14), " \r\nFavorites\r\n");
    EXPECT_EQ(f.substr(kFavorites), std::string(4432, '\0'));
}

// Path i starts at 300 + 82 * i and title i at 712 + 56 * i in the block. The last path ends at
// 710, where a line end of two bytes separates it from the titles.
TEST(SettingsLayout, ExternalProgramsFillTheirFixedFields) {
    StoredFilesRig rig;
    const std::string f = FreshFile(rig);
    for (int i = 0; i < 5; ++i) {
        const std::string path = f.substr(kBlock + 300 + 82 * i, 82);
        const std::string title = f.substr(kBlock + 712 + 56 * i, 56);
        const size_t pathLen = path.find('\0');
        const size_t titleLen = title.find('\0');
        // Checked with ASSERT because the padding lengths below are computed from it: with npos
        // the subtraction would wrap to a wrong length.
        ASSERT_NE(pathLen, std::string::npos) << i;
        ASSERT_NE(titleLen, std::string::npos) << i;
        EXPECT_EQ(path[0], '/') << "program " << i << " is an absolute path";
        EXPECT_EQ(path.substr(pathLen), std::string(82 - pathLen, '\0')) << i;
        EXPECT_EQ(title.substr(titleLen), std::string(56 - titleLen, '\0')) << i;
        // The title names the program it starts.
        EXPECT_NE(title.find(path.substr(0, pathLen)), std::string::npos) << title;
    }
}

// Wrap is byte 0 and tabulation byte 3 of the block. Each goes from 0x01 to 0xFF, and the
// comparison of the other bytes catches a save that moves or resets something else.
TEST(SettingsLayout, TogglingTwoOptionsChangesExactlyTheirBytes) {
    StoredFilesRig rig;
    const std::string before = FreshFile(rig);
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    Toggle(rig.v().settings.wrap);
    Toggle(rig.v().settings.tabulation);
    WriteSettingsOf(rig.v());
    const std::string after = rig.SettingsBytes();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        if (i == kBlock + 0 || i == kBlock + 3) EXPECT_EQ(ByteAt(after, i), 0xFF) << i;
        else EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
}

// Options that took bytes of the third reserved run, where every file has 0:
// a file nobody switched them in stays byte for byte, and each is its byte.
struct ReservedOption {
    const char* name;
    size_t offset;
    // A pointer to member, so that one loop can reach the same option in the settings of several
    // rigs.
    Flag SettingsBlock::*flag;
};

// For these options 0 is a third stored value beside 0x01 and 0xFF. It has to survive a read and a
// save unchanged, or a file from before the option was used would be altered.
TEST(SettingsLayout, OptionsInTheThirdReservedRunAreTheirBytes) {
    const ReservedOption options[] = {{"HtmlTagsOnly", 140, &SettingsBlock::optHtmlTagsOnly},
                                      {"TopLineNumber", 141, &SettingsBlock::optTopLineNumber},
                                      {"Regex", 142, &SettingsBlock::optRegex},
                                      {"Backward", 143, &SettingsBlock::optBackward},
                                      {"AllCharsets", 145, &SettingsBlock::optAllCharsets}};
    for (const ReservedOption& o : options) {
        StoredFilesRig rig;
        const std::string before = FreshFile(rig);
        EXPECT_EQ(ByteAt(before, kBlock + o.offset), 0x00) << o.name;
        ASSERT_TRUE(ReadSettingsOf(rig.v()));
        EXPECT_EQ(rig.v().settings.*o.flag, 0x00) << o.name;
        // Forced, so that the save setting cannot be what keeps the file as it is: nothing
        // changed, therefore nothing is written.
        WriteSettingsOf(rig.v(), true);
        EXPECT_EQ(rig.SettingsBytes(), before) << o.name;

        rig.v().settings.*o.flag = kOn;
        WriteSettingsOf(rig.v());
        const std::string after = rig.SettingsBytes();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            if (i == kBlock + o.offset) EXPECT_EQ(ByteAt(after, i), 0x01) << o.name;
            else EXPECT_EQ(after[i], before[i]) << o.name << " byte " << i;
        }
        // A second rig starts without the memory of the first, so the value can only come from the
        // file.
        StoredFilesRig other;
        other.PutSettingsBytes(after);
        ASSERT_TRUE(ReadSettingsOf(other.v()));
        EXPECT_EQ(other.v().settings.*o.flag, kOn) << o.name;
    }
}

// Sends one value of each storage kind through a save and a read: a single byte, two-byte numbers,
// and a field of the favourites block.
TEST(SettingsRead, StoredValuesComeBack) {
    StoredFilesRig rig;
    FreshFile(rig);
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    rig.v().settings.tabSize = 3;
    // Stored lowest byte first: 0x34 at 135 and 0x12 at 136. The margin follows at 137 in the same
    // way, so 17 leaves a 0 at 138.
    rig.v().settings.helpPage.set(0x1234);
    rig.v().settings.leftMargin.set(17);
    rig.v().favorites.anyFavorite = 1;
    // The favourites lie outside the settings block, and this flag is what tells the save that
    // they changed.
    rig.v().settingsFile.favoritesChanged = true;
    WriteSettingsOf(rig.v());
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 135), 0x34);
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 136), 0x12);
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 137), 17);
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 138), 0);

    StoredFilesRig other;
    other.PutSettingsBytes(rig.SettingsBytes());
    ASSERT_TRUE(ReadSettingsOf(other.v()));
    EXPECT_EQ(other.v().settings.tabSize, 3);
    EXPECT_EQ(other.v().settings.helpPage.get(), 0x1234);
    EXPECT_EQ(other.v().settings.leftMargin.get(), 17);
    EXPECT_EQ(other.v().favorites.anyFavorite, 1);
    // Right after a read the live block equals the copy kept for comparison. A difference between
    // the two would count as a change and cause a needless save.
    EXPECT_EQ(std::memcmp(&other.v().settings, &other.v().settingsAsRead, sizeof(SettingsBlock)), 0);
}

// Each case differs from an acceptable file in its length or in one header byte. Rejection has to
// be complete: no value of the file may reach the live settings.
TEST(SettingsRead, DamagedOrForeignFilesAreRejected) {
    StoredFilesRig source;
    std::string good = FreshFile(source);
    // A stored tab size that the defaults would never give, to see whether any
    // of a rejected file reaches the live settings.
    good[kBlock + 132] = 5;
    good[kBlock + 1] = static_cast<char>(0xFF);  // wordWrap, which the defaults leave alone
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string banner = good;
    banner[10] = 'X';
    std::string russian = good;
    russian[100] ^= 0x01;
    std::string magic = good;
    // Offset 216 lies within the ten fixed bytes that start at 213.
    magic[216] = 0x21;
    const Case cases[] = {
        {"one byte too long", good + '\0'},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 243)},
        {"shorter than the header", good.substr(0, 100)},
        {"empty", ""},
        {"one banner byte changed", banner},
        {"one Russian banner byte changed", russian},
        {"one of the ten fixed bytes changed", magic},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        rig.PutSettingsBytes(c.bytes);
        // Copied before the read, so that the memcmp below finds a single byte taken over from the
        // rejected file.
        SettingsBlock before = rig.v().settings;
        EXPECT_FALSE(ReadSettingsOf(rig.v())) << c.what;
        EXPECT_EQ(std::memcmp(&before, &rig.v().settings, sizeof before), 0) << c.what;
        ApplyDefaultsOf(rig.v());
        EXPECT_EQ(rig.v().settings.tabSize, 8) << c.what;
        // The defaults do not set wordWrap, so they would not hide the 0xFF of the file if it had
        // slipped through.
        EXPECT_EQ(rig.v().settings.wordWrap, kOn) << c.what;
        // The next save replaces the bad file with a correct one.
        WriteSettingsOf(rig.v());
        EXPECT_EQ(rig.SettingsBytes().size(), 5681u) << c.what;
        EXPECT_TRUE(ReadSettingsOf(rig.v())) << c.what;
    }
    // The counterpart to the cases: the same bytes undamaged are accepted and give the tab size 5,
    // so the rejections come from the damage and not from the planted values.
    StoredFilesRig rig;
    rig.PutSettingsBytes(good);
    EXPECT_TRUE(ReadSettingsOf(rig.v()));
    EXPECT_EQ(rig.v().settings.tabSize, 5);
}

// The lengths and the header are right, so the file is accepted, and each bad value is mended by
// itself. Numbers out of range go back to a default, a text gets its last byte set to zero, a
// colour keeps its low four bits.
TEST(SettingsRead, ValuesOutOfRangeAreBroughtIntoRange) {
    StoredFilesRig source;
    std::string f = FreshFile(source);
    f[kBlock + 132] = 0;                       // tab size
    f[kBlock + 133] = 9;                       // character set
    f[kBlock + 134] = 40;                      // favourite index
    f[kBlock + 137] = static_cast<char>(0xF4); // left margin 500
    f[kBlock + 138] = 0x01;
    f[kBlock + 139] = 7;                       // Open In default
    // There are five programs, so valid values run from 0 to 4.
    f[kBlock + 200] = 0x3C;                    // a colour beyond 15
    f[kBlock + 229] = static_cast<char>(200);  // search length, with no terminator
    // The text has 57 bytes, 231 to 287, and is filled to the last one, so nothing in it marks an
    // end.
    f.replace(kBlock + 231, 57, std::string(57, 'a'));
    f.replace(kBlock + 300, 82, std::string(82, 'p'));  // a program path without its zero
    f[kFavorites] = 1;
    f[kFavorites + 1] = 1;  // slot 0 used
    // The slots begin 22 bytes into the favourites block; the offsets 137 and 142 below count from
    // the start of slot 0.
    const size_t slot0 = kFavorites + 22;
    f.replace(slot0, 81, std::string(81, 'x'));
    f[slot0 + 142] = 99;  // tab size
    f[slot0 + 137] = 12;  // character set
    StoredFilesRig rig;
    rig.PutSettingsBytes(f);
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    const SettingsBlock& s = rig.v().settings;
    EXPECT_EQ(s.tabSize, 8);
    EXPECT_EQ(s.charset, 0);
    EXPECT_EQ(s.favoriteIndex, 0);
    EXPECT_EQ(s.leftMargin.get(), 0);
    EXPECT_EQ(s.openInDefault, 0);
    // 0x3C is cut to 0x0C, its low four bits.
    EXPECT_EQ(s.palette[0], 0x0C);
    // The length 200 is cut to 56, the 57 bytes of the field less one for the terminating zero.
    EXPECT_EQ(s.searchLength.get(), 56);
    EXPECT_EQ(s.searchText[56], 0);
    EXPECT_EQ(s.openInPath[0][81], 0);
    const FavoriteEntry& e = rig.v().favorites.entries[0];
    EXPECT_EQ(e.fullPath[80], 0);
    EXPECT_EQ(e.tabSize, 8);
    EXPECT_EQ(e.charset, 0);
    // Free slots stay all zero.
    const FavoriteEntry& free = rig.v().favorites.entries[1];
    // A tab size of 0 becomes 8 in a used slot but stays 0 in a free one; otherwise reading a file
    // would alter unused slots.
    EXPECT_EQ(free.tabSize, 0);
    // The mended values count as a change: the next save repairs the file.
    WriteSettingsOf(rig.v());
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 132), 8);
}

TEST(SettingsRead, MissingFileAndNoIniSwitchFail) {
    StoredFilesRig rig;
    EXPECT_FALSE(ReadSettingsOf(rig.v()));
    // Now the file exists, so the failure after the next line is due to the switch and not to a
    // missing file.
    FreshFile(rig);
    rig.v().startup.stored.off = true;
    EXPECT_FALSE(ReadSettingsOf(rig.v()));
}

TEST(SettingsWrite, UnchangedSettingsLeaveTheFileUntouched) {
    StoredFilesRig rig;
    FreshFile(rig);
    struct stat before {};
    ASSERT_TRUE(rig.Stat("Morlanta.INI", before));
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    // Taken after the read, so that writes made while the file was created do not count.
    const int writes = rig.system().writes;
    WriteSettingsOf(rig.v());
    struct stat after {};
    ASSERT_TRUE(rig.Stat("Morlanta.INI", after));
    EXPECT_EQ(rig.system().writes, writes);
    // A rewrite would put a new file (a new inode) in place of the old one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A save needs a change in the settings or favourites. Forcing overrides the switched-off save
// setting but not the lack of a change, and the /d switch outranks everything.
TEST(SettingsWrite, ConditionsOfTheSave) {
    struct Case {
        const char* what;
        bool saveSettings;
        bool forced;
        bool change;
        bool favoritesChanged;
        bool noIni;
        bool written;
    };
    const Case cases[] = {
        {"a change is saved", true, false, true, false, false, true},
        {"nothing changed", true, false, false, false, false, false},
        {"the favourites changed", true, false, false, true, false, true},
        {"save setting off", false, false, true, false, false, false},
        {"save setting off, forced by the dialog", false, true, true, false, false, true},
        {"forced, but nothing changed", true, true, false, false, false, false},
        {"the /d switch", true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        FreshFile(rig);
        ASSERT_TRUE(ReadSettingsOf(rig.v()));
        rig.v().settings.optSaveSettings = FlagOf(c.saveSettings);
        // Set in the copy as well, so that the option itself does not look like a change in the
        // cases that say nothing changed.
        rig.v().settingsAsRead.optSaveSettings = FlagOf(c.saveSettings);
        if (c.change) rig.v().settings.tabSize = 12;
        rig.v().settingsFile.favoritesChanged = c.favoritesChanged;
        // Switched after the read above, which would fail with it on.
        rig.v().startup.stored.off = c.noIni;
        struct stat before {};
        ASSERT_TRUE(rig.Stat("Morlanta.INI", before));
        WriteSettingsOf(rig.v(), c.forced);
        struct stat after {};
        ASSERT_TRUE(rig.Stat("Morlanta.INI", after));
        // A save puts a new file in place of the old one, so a different inode number means it was
        // written.
        EXPECT_EQ(after.st_ino != before.st_ino, c.written) << c.what;
        if (c.written && c.change) {
            EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 132), 12) << c.what;
        }
    }
}

TEST(SettingsWrite, SaveOffBringsBackTheStoredValueAtTheNextOpen) {
    StoredFilesRig rig;
    FreshFile(rig);
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    rig.v().settings.optSaveSettings = kOff;
    WriteSettingsOf(rig.v(), true);  // the settings dialog stores the option itself
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    rig.v().settings.tabSize = 4;
    // Not forced, and the option is off: the tab size 4 is dropped, and the read that follows
    // brings back the 8 from the file.
    WriteSettingsOf(rig.v());  // giving up the file for another one
    ASSERT_TRUE(ReadSettingsOf(rig.v()));
    EXPECT_EQ(rig.v().settings.tabSize, 8);
}

// A failure at any of the writes must leave the old file byte for byte, the folder without
// leftovers and the run with its own settings.
TEST(SettingsWrite, FailedWritesKeepThePreviousFile) {
    struct Case {
        const char* what;
        int writeFault;  // the n-th write fails outright
        int halfWrite;   // the n-th write stores half its bytes, then the disk is full
    };
    // The save makes three writes: header, settings block, favourites block.
    const Case cases[] = {
        {"header write fails", 1, 0},  {"settings block fails", 2, 0}, {"favourites block fails", 3, 0},
        {"disk full in the header", 0, 1}, {"disk full in the block", 0, 2}, {"disk full at the end", 0, 3},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        const std::string good = FreshFile(rig);
        const std::string listing = rig.BinListing();
        ASSERT_TRUE(ReadSettingsOf(rig.v()));
        rig.v().settings.tabSize = 2;
        // Creating the file already counted writes; from zero, the numbers in the cases match the
        // three writes of this save.
        rig.system().writes = 0;
        rig.system().writeFault.onCall = c.writeFault;
        rig.system().writeFault.error = kErrWriteFault;
        rig.system().halfWriteOnCall = c.halfWrite;
        WriteSettingsOf(rig.v());
        EXPECT_EQ(rig.SettingsBytes(), good) << c.what;
        EXPECT_EQ(rig.BinListing(), listing) << c.what << ": no temporary file is left";
        // The viewer goes on with its settings, and a later save succeeds.
        EXPECT_TRUE(ReadSettingsOf(rig.v())) << c.what;
        // The file still says 8, so after a failed save the read has to give back what the run
        // holds and not the older stored value.
        EXPECT_EQ(rig.v().settings.tabSize, 2) << c.what;
        // Both faults are lifted, and the save below must still know that the change was not
        // stored, though a read came in between.
        rig.system().writeFault.onCall = 0;
        rig.system().halfWriteOnCall = 0;
        WriteSettingsOf(rig.v());
        EXPECT_EQ(ByteAt(rig.SettingsBytes(), kBlock + 132), 2) << c.what;
    }
}

// Like a failed write, but here no file exists at any time, so there is nothing to read back.
TEST(SettingsWrite, UnwritableDirectoryKeepsTheSettingsForTheRun) {
    StoredFilesRig rig;
    rig.v().startup.stored.settings = rig.dir().path() + "/no such dir/Morlanta.INI";
    EXPECT_FALSE(ReadSettingsOf(rig.v()));
    ApplyDefaultsOf(rig.v());
    rig.v().settings.tabSize = 6;
    rig.v().settings.palette[0] = 4;
    WriteSettingsOf(rig.v());  // giving up the file: the save fails silently
    // The next open keeps what the run had instead of falling back to the defaults.
    if (!ReadSettingsOf(rig.v())) ApplyDefaultsOf(rig.v());
    // The defaults would have given 8, so this also shows that the second read reported success
    // although there is no file.
    EXPECT_EQ(rig.v().settings.tabSize, 6);
    EXPECT_EQ(rig.v().settings.palette[0], 4);
}

// Help in Russian needs country 7 and code page 866 together; either one alone gives English.
// Detection of the character set is the opposite of the help flag: on where the help is Russian.
TEST(SettingsDefaults, LanguageAndDetectionFollowCountryAndCodePage) {
    struct Case {
        uint16_t country, codePage;
        Flag help, detect;
    };
    const Case cases[] = {
        {7, 866, kOff, kOn}, {7, 437, kOn, kOff}, {1, 866, kOn, kOff}, {1, 437, kOn, kOff}, {49, 850, kOn, kOff},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        rig.system().country = c.country;
        rig.system().codePage = c.codePage;
        ApplyDefaultsOf(rig.v());
        EXPECT_EQ(rig.v().settings.helpLanguage, c.help) << c.country << "/" << c.codePage;
        EXPECT_EQ(rig.v().settings.optDetectCharset, c.detect) << c.country << "/" << c.codePage;
    }
}

TEST(SettingsDefaults, LocaleDecidesLanguage) {
    struct Case {
        const char* lang;
        Flag help;
    };
    // The language must be exactly ru, alone or before an underscore: rus begins the same way and
    // still gives English.
    const Case cases[] = {{"ru_RU.UTF-8", kOff}, {"ru", kOff}, {"en_US.UTF-8", kOn}, {"C", kOn}, {"rus", kOn}};
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMessages = std::getenv("LC_MESSAGES");
    const char* savedLang = std::getenv("LANG");
    // Copied before the environment is changed, since the pointers from getenv may not stay valid
    // after setenv or unsetenv. Later the pointers serve only to tell whether a variable was set.
    std::string all = savedAll ? savedAll : "", messages = savedMessages ? savedMessages : "",
                lang = savedLang ? savedLang : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they have to be out of the way for LANG
    // to decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        StoredFilesRig rig;
        rig.system().useLocale = true;
        ApplyDefaultsOf(rig.v());
        EXPECT_EQ(rig.v().settings.helpLanguage, c.help) << c.lang;
        EXPECT_EQ(rig.v().settings.optDetectCharset, c.help == kOn ? kOff : kOn) << c.lang;
    }
    // The environment belongs to the whole process, so tests that run later must find it as it
    // was. The loop uses EXPECT and not ASSERT, so a failed case does not skip this.
    if (savedAll) setenv("LC_ALL", all.c_str(), 1);
    if (savedMessages) setenv("LC_MESSAGES", messages.c_str(), 1);
    if (savedLang) setenv("LANG", lang.c_str(), 1);
    else unsetenv("LANG");
}

// Fields the defaults own are first set to something else, so that each reset is visible. Three
// more get unusual values to show that the defaults pass over them.
TEST(SettingsDefaults, ResetOnlyTheFieldsTheyOwn) {
    StoredFilesRig rig;
    SettingsBlock& s = rig.v().settings;
    s.wrap = s.textFilter = s.tabulation = s.highlight = s.hlNumbers = kOff;
    s.htmlFilter = s.hlComment = kOn;
    s.tabSize = 3;
    s.charset = 2;
    s.palette[5] = 0;
    s.wordWrap = kOff;
    s.visibleSpaces = kOff;
    s.leftMargin.set(7);
    // The favourites are cleared along with the settings, both the overall mark and the single
    // slots.
    rig.v().favorites.anyFavorite = 1;
    rig.v().favorites.entries[3].charset = 4;
    ApplyDefaultsOf(rig.v());
    EXPECT_EQ(s.wrap, kOn);
    EXPECT_EQ(s.textFilter, kOn);
    EXPECT_EQ(s.tabulation, kOn);
    EXPECT_EQ(s.highlight, kOn);
    EXPECT_EQ(s.hlNumbers, kOn);
    EXPECT_EQ(s.htmlFilter, kOff);
    EXPECT_EQ(s.hlComment, kOff);
    EXPECT_EQ(s.tabSize, 8);
    EXPECT_EQ(s.charset, 0);
    EXPECT_EQ(s.palette[5], 0x07);
    EXPECT_EQ(rig.v().favorites.anyFavorite, 0);
    EXPECT_EQ(rig.v().favorites.entries[3].charset, 0);
    // Not theirs: kept.
    EXPECT_EQ(s.wordWrap, kOff);
    EXPECT_EQ(s.visibleSpaces, kOff);
    EXPECT_EQ(s.leftMargin.get(), 7);
}

// The switch turns the filter on for any name. The option looks only at the last extension, in any
// case of letters: page.htm.txt does not count, nor does the bare name htm or a directory called
// site.htm.
TEST(StartOfFileOptions, HtmlFilterFromSwitchOptionAndExtension) {
    struct Case {
        const char* name;
        bool htmlSwitch;
        bool htmOption;
        Flag expected;
    };
    const Case cases[] = {
        {"page.htm", false, true, kOn},       {"PAGE.HTML", false, true, kOn},
        {"Page.HtMl", false, true, kOn},      {"dir/page.htm", false, true, kOn},
        {"page.txt", false, true, kOff},      {"page.ht", false, true, kOff},
        {"htm", false, true, kOff},           {"page.htm.txt", false, true, kOff},
        {"site.htm/readme", false, true, kOff}, {"page.htm", false, false, kOff},
        {"page.txt", true, false, kOn},       {"page.txt", true, true, kOn},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        rig.v().startup.fileName = c.name;
        rig.v().startup.htmlAtStart = c.htmlSwitch;
        rig.v().settings.optStartHtmlForHtm = FlagOf(c.htmOption);
        // Starts from the opposite of the expected value, so the filter has to be set in both
        // directions and an HTML file does not leave it on for the next text file.
        rig.v().settings.htmlFilter = c.expected == kOn ? kOff : kOn;
        ApplyStartOfFileOptionsOf(rig.v());
        EXPECT_EQ(rig.v().settings.htmlFilter, c.expected) << c.name << " /m=" << c.htmlSwitch;
    }
}

TEST(StartOfFileOptions, TextFilterTurnedOnOnlyByItsOption) {
    for (Flag option : {kOn, kOff}) {
        for (Flag before : {kOn, kOff}) {
            StoredFilesRig rig;
            rig.v().settings.optStartTextFilter = option;
            rig.v().settings.textFilter = before;
            ApplyStartOfFileOptionsOf(rig.v());
            // Unlike the HTML filter, this one is not turned off at the start of a file: with the
            // option off it keeps the value it had.
            EXPECT_EQ(rig.v().settings.textFilter, IsOn(option) ? kOn : before);
        }
    }
}

}  // namespace
}  // namespace morlanta
