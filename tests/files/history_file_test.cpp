// The history file: its byte layout from hand-computed offsets, the key of a
// file, the lookup by name and size, the move-to-front rule with its 40
// entries, the rejection of damaged files and safe replacement.
#include "files/history_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/iconv_text.h"
#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ByteAt;
using test::Le32At;
using test::StoredFilesRig;

// The table stores its 40 entries as parallel columns, so one entry is spread over four places:
// names take 40 * 12 = 480 bytes, sizes and positions 40 * 4 = 160 each, sets 40 * 1. That makes
// 840 bytes, and with the 242 of the header a whole file has 1082.
constexpr size_t kTable = 242;  // file offset of the table
constexpr size_t kSizes = kTable + 480;
constexpr size_t kPositions = kTable + 640;
constexpr size_t kSets = kTable + 800;

// One row of the table as the tests spell it. The key is already in its stored form and may take
// at most 12 bytes; a longer one would run into the name of the next entry in HistoryImage.
struct Entry {
    std::string key;
    uint32_t size, pos;
    uint8_t set;
};

// Overwrites four bytes in place, lowest first, so 0x00012345 becomes 45 23 01 00. The string must
// already reach past `at + 3`, because indexing does not make it longer.
void PutLe32(std::string& s, size_t at, uint32_t n) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(n >> (8 * i));
}

// A history file made by hand: entry i of the list at index i.
std::string HistoryImage(const std::vector<Entry>& entries) {
    // An all-zero row is a free entry, so a list shorter than 40 leaves the rest of the table
    // free.
    std::string f = test::SpeltHistoryHeader() + std::string(840, '\0');
    for (size_t i = 0; i < entries.size(); ++i) {
        // The replaced range is as long as the key itself, which keeps the file length and leaves
        // the zeros behind the name as its padding.
        f.replace(kTable + 12 * i, entries[i].key.size(), entries[i].key);
        PutLe32(f, kSizes + 4 * i, entries[i].size);
        PutLe32(f, kPositions + 4 * i, entries[i].pos);
        f[kSets + i] = static_cast<char>(entries[i].set);
    }
    return f;
}

// Gives the name without its padding and an empty string for a free entry. A name that fills its
// 12 bytes has no zero; `find` then returns npos and `substr` keeps the whole name.
std::string KeyAt(const std::string& f, int i) {
    std::string k = f.substr(kTable + 12 * i, 12);
    return k.substr(0, k.find('\0'));
}

// Files FILE0.TXT .. of 100 + i bytes at position 10 * i.
std::vector<Entry> NumberedEntries(int n) {
    // Sizes, positions and sets are derived from the index, so a value taken from a wrong row
    // shows. Entry 7 is FILE7.TXT with 107 bytes, position 70 and set 2. HistoryImage has room for
    // 40 of them.
    std::vector<Entry> e;
    for (int i = 0; i < n; ++i)
        e.push_back({"FILE" + std::to_string(i) + ".TXT", 100u + i, 10u * i, static_cast<uint8_t>(i % 5)});
    return e;
}

// Opens a file the way the open sequence does: read the table, look it up.
bool OpenInHistory(StoredFilesRig& rig, FilePos& pos, uint8_t& set) {
    // The result of the read is dropped on purpose: the look-up alone decides, so an entry the run
    // still holds in memory is found even where the file could not be written.
    test::ReadHistoryOf(rig.v());
    return test::LookUpHistoryOf(rig.v(), pos, set);
}

// The key is what stands after the last slash, in capitals and in CP 866, where a Russian letter
// takes one byte. Dots in a directory name play no part, and exactly12.ab, with 9 + 3 = 12 bytes,
// just fits without being shortened.
TEST(FileKeyName, BaseNameInCp866Capitals) {
    struct Case {
        const char* path;
        std::string key;
    };
    const Case cases[] = {
        {"readme.txt", "README.TXT"},
        {"/home/user/Docs/notes.md", "NOTES.MD"},
        {"./a/b/c", "C"},
        {"MiXeD.Txt", "MIXED.TXT"},
        {"/dir.with.dots/x1_y-z", "X1_Y-Z"},
        {"/d/ёлка.txt", test::InCharset("ЁЛКА.TXT", "CP866")},
        {"/d/рябь", test::InCharset("РЯБЬ", "CP866")},
        {"exactly12.ab", "EXACTLY12.AB"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileKeyName(c.path), c.key) << c.path;
    // Every small Russian letter becomes its capital (each takes two bytes in UTF-8).
    const std::string small = test::RussianSmallLetters(), capitals = test::RussianCapitals();
    // The loop below cuts both strings at the same offsets, so they must match in length before
    // letters can be compared pairwise.
    ASSERT_EQ(small.size(), capitals.size());
    for (size_t i = 0; i < small.size(); i += 2)
        EXPECT_EQ(FileKeyName(small.substr(i, 2)), test::InCharset(capitals.substr(i, 2), "CP866")) << small.substr(i, 2);
}

// A name over 12 bytes cannot be stored whole. Its key must still have the full width, start
// readably and differ between two names that share a long beginning.
TEST(FileKeyName, LongNamesKeepTheirBeginningAndStayApart) {
    const std::string a = FileKeyName("/x/chapter-one-of-the-book.txt");
    const std::string b = FileKeyName("/x/chapter-one-of-the-book2.txt");
    ASSERT_EQ(a.size(), 12u);
    ASSERT_EQ(b.size(), 12u);
    // Seven letters and a tilde take eight bytes, which leaves four to tell long names apart.
    EXPECT_EQ(a.substr(0, 8), "CHAPTER~");
    EXPECT_NE(a, b);
    // The key does not depend on the directory, nor on the case of the name.
    EXPECT_EQ(a, FileKeyName("CHAPTER-ONE-OF-THE-BOOK.TXT"));
    // Twelve bytes after conversion: six Russian letters and a six-byte tail fit.
    EXPECT_EQ(FileKeyName("/x/абвгде.txt.z").size(), 12u);
    // The array is not initialised, so the ten zeros expected after AB must come from
    // FileKeyField. A full field has no terminator, hence the explicit length 12 when it is
    // compared.
    uint8_t field[12];
    FileKeyField("/x/ab", field);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 12), std::string("AB") + std::string(10, '\0'));
}

// Nothing is stored yet, so the look-up fails and the save has to build the whole file: header,
// one entry at index 0 and 39 free ones.
TEST(HistoryLayout, FirstSaveWritesOneEntryAtItsOffsets) {
    StoredFilesRig rig;
    FilePos pos = 0;
    uint8_t set = 0;
    EXPECT_FALSE(OpenInHistory(rig, pos, set));
    // The digits of the size and position differ from byte to byte, so a swapped byte order or
    // swapped columns would show in the offsets checked below.
    rig.ViewAs("/data/Report.txt", 0x00012345, 0x00001F00, 2);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    ASSERT_EQ(f.size(), 1082u);
    EXPECT_EQ(f.substr(0, 242), test::SpeltHistoryHeader());
    // The history and settings headers share their first 223 bytes; the 19 bytes of the label line
    // then complete the 242.
    EXPECT_EQ(f.substr(0, 223), test::SpeltSettingsHeader().substr(0, 223));
    EXPECT_EQ(f.substr(223, 19), "\r\nSaved Positions\r\n");
    EXPECT_EQ(f.substr(kTable, 12), std::string("REPORT.TXT\0\0", 12));
    EXPECT_EQ(f.substr(kSizes, 4), std::string("\x45\x23\x01\x00", 4));
    EXPECT_EQ(f.substr(kPositions, 4), std::string("\x00\x1F\x00\x00", 4));
    EXPECT_EQ(ByteAt(f, kSets), 2);
    // Every other entry is free: all zero.
    std::string rest;
    for (int i = 1; i < 40; ++i) {
        rest += f.substr(kTable + 12 * i, 12) + f.substr(kSizes + 4 * i, 4) + f.substr(kPositions + 4 * i, 4) +
                f.substr(kSets + i, 1);
    }
    // Each of the 39 free entries gives 12 + 4 + 4 + 1 = 21 bytes.
    EXPECT_EQ(rest, std::string(39 * 21, '\0'));
}

// A hit needs both the whole name and the size. FILE7.TXT with 108 bytes misses by its size,
// FILE7.TX by its name, and FILE40.TXT lies one past the last entry. The directory and the case of
// the letters do not matter.
TEST(HistoryLookUp, FindsByNameAndSizeAndReopensThere) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage(NumberedEntries(40)));
    struct Case {
        const char* name;
        uint32_t size;
        bool found;
        int index;
    };
    const Case cases[] = {
        {"file0.txt", 100, true, 0},          {"/other/dir/FILE7.TXT", 107, true, 7},
        {"FILE30.TXT", 130, true, 30},        {"FILE31.TXT", 131, true, 31},
        {"FILE39.TXT", 139, true, 39},        {"FILE7.TXT", 108, false, 0},
        {"FILE7.TX", 107, false, 0},          {"FILE40.TXT", 140, false, 0},
    };
    for (const Case& c : cases) {
        rig.ViewAs(c.name, c.size, 0, 0);
        // Neither start value can come from the table, whose positions end at 390 and sets at 4,
        // so a hit that left them unset would be noticed.
        FilePos pos = 12345;
        uint8_t set = 9;
        EXPECT_EQ(OpenInHistory(rig, pos, set), c.found) << c.name;
        EXPECT_EQ(rig.v().historyHit.hitFound, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(rig.v().historyHit.hitIndex, c.index) << c.name;
        // The border lies between index 30 and 31. The save treats the two sides differently:
        // index 5 is updated where it stands, index 35 is copied to the front.
        EXPECT_EQ(rig.v().historyHit.hitOld, c.index >= 31) << c.name;
        EXPECT_EQ(pos, 10u * c.index) << c.name;
        EXPECT_EQ(set, c.index % 5) << c.name;
    }
}

TEST(HistoryWrite, RecentEntryIsUpdatedInPlace) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage(NumberedEntries(10)));
    // The tests call ViewAs twice: first with the name and size the look-up needs, then, before
    // the save, with the position and set at which the reader leaves.
    rig.ViewAs("FILE5.TXT", 105, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    rig.ViewAs("FILE5.TXT", 105, 777, 3);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    EXPECT_EQ(KeyAt(f, 0), "FILE0.TXT");
    EXPECT_EQ(KeyAt(f, 5), "FILE5.TXT");
    // Entry 5 has its position at 4 * 5 = 20 bytes into the column.
    EXPECT_EQ(Le32At(f, kPositions + 20), 777u);
    EXPECT_EQ(ByteAt(f, kSets + 5), 3);
    // Ten entries went in and ten come out: the update added no row.
    EXPECT_EQ(KeyAt(f, 10), "");
}

// An entry found far down is not moved but written anew at index 0, while the others shift by one.
// The stale copy goes from 35 to 36 with its old position 350.
TEST(HistoryWrite, OldEntryIsCopiedToTheFrontAndItsCopyStays) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage(NumberedEntries(40)));
    rig.ViewAs("FILE35.TXT", 135, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    EXPECT_EQ(pos, 350u);
    rig.ViewAs("FILE35.TXT", 135, 999, 1);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    EXPECT_EQ(KeyAt(f, 0), "FILE35.TXT");
    EXPECT_EQ(Le32At(f, kPositions), 999u);
    EXPECT_EQ(ByteAt(f, kSets), 1);
    EXPECT_EQ(KeyAt(f, 1), "FILE0.TXT");
    // The old copy moved one place down with the others.
    EXPECT_EQ(KeyAt(f, 36), "FILE35.TXT");
    EXPECT_EQ(Le32At(f, kPositions + 4 * 36), 350u);
    // The shift pushed the last entry, FILE39.TXT, out of the table.
    EXPECT_EQ(KeyAt(f, 39), "FILE38.TXT");
    // The next open finds the front one.
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    EXPECT_EQ(rig.v().historyHit.hitIndex, 0);
    EXPECT_EQ(pos, 999u);
}

// With the table full, a new file takes index 0 and each old entry moves down one. Index 39 then
// holds FILE38.TXT with size 138 and position 380, and FILE39.TXT is gone.
TEST(HistoryWrite, FortyFirstFileDropsTheLeastRecent) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage(NumberedEntries(40)));
    rig.ViewAs("NEW.TXT", 5, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    ASSERT_FALSE(OpenInHistory(rig, pos, set));
    rig.ViewAs("NEW.TXT", 5, 4, 0);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    ASSERT_EQ(f.size(), 1082u);
    EXPECT_EQ(KeyAt(f, 0), "NEW.TXT");
    for (int i = 1; i < 40; ++i) {
        EXPECT_EQ(KeyAt(f, i), "FILE" + std::to_string(i - 1) + ".TXT") << i;
        EXPECT_EQ(Le32At(f, kSizes + 4 * i), 100u + i - 1) << i;
        EXPECT_EQ(Le32At(f, kPositions + 4 * i), 10u * (i - 1)) << i;
    }
    EXPECT_EQ(f.find("FILE39.TXT"), std::string::npos);
}

// The size is part of the identity, so the same name with 1200 bytes instead of 1000 is a miss.
// The save adds a second LOG.TXT in front and leaves the position of the shorter one at 500.
TEST(HistoryWrite, GrownFileGetsANewEntryAndTheOldStays) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage({{"LOG.TXT", 1000, 500, 1}}));
    rig.ViewAs("log.txt", 1200, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    EXPECT_FALSE(OpenInHistory(rig, pos, set));
    rig.ViewAs("log.txt", 1200, 40, 0);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    EXPECT_EQ(KeyAt(f, 0), "LOG.TXT");
    EXPECT_EQ(Le32At(f, kSizes), 1200u);
    EXPECT_EQ(Le32At(f, kPositions), 40u);
    EXPECT_EQ(KeyAt(f, 1), "LOG.TXT");
    EXPECT_EQ(Le32At(f, kSizes + 4), 1000u);
    EXPECT_EQ(Le32At(f, kPositions + 4), 500u);
}

// The key holds no directory, so the second file opens at position 120 of the first and its save
// then overwrites that entry with 60.
TEST(HistoryWrite, SameNameAndSizeInTwoDirectoriesShareOneEntry) {
    StoredFilesRig rig;
    FilePos pos = 0;
    uint8_t set = 0;
    rig.ViewAs("/one/notes.txt", 300, 0, 0);
    ASSERT_FALSE(OpenInHistory(rig, pos, set));
    rig.ViewAs("/one/notes.txt", 300, 120, 4);
    test::WriteHistoryOf(rig.v());
    rig.ViewAs("/two/notes.txt", 300, 0, 0);
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    EXPECT_EQ(pos, 120u);
    EXPECT_EQ(set, 4);
    rig.ViewAs("/two/notes.txt", 300, 60, 4);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    EXPECT_EQ(Le32At(f, kPositions), 60u);
    EXPECT_EQ(KeyAt(f, 1), "");
}

TEST(HistoryWrite, SavePositionOffReadsButNeitherUsesNorWrites) {
    StoredFilesRig rig;
    const std::string image = HistoryImage({{"A.TXT", 10, 5, 2}});
    rig.PutHistoryBytes(image);
    rig.v().settings.optSavePosition = kOff;
    rig.ViewAs("a.txt", 10, 0, 0);
    // Counted after the rig is set up, so that the difference below is the one open made by the
    // read.
    const int opens = rig.system().opens;
    FilePos pos = 0;
    uint8_t set = 0;
    // With the option off the file is still read, but the look-up reports no hit and the save
    // leaves the bytes alone.
    EXPECT_TRUE(test::ReadHistoryOf(rig.v()));
    EXPECT_EQ(rig.system().opens, opens + 1);
    EXPECT_FALSE(test::LookUpHistoryOf(rig.v(), pos, set));
    EXPECT_FALSE(rig.v().historyHit.hitFound);
    rig.ViewAs("a.txt", 10, 8, 0);
    test::WriteHistoryOf(rig.v());
    EXPECT_EQ(rig.HistoryBytes(), image);
}

// The switch shuts off both directions: the entry for a.txt matches by name and size, yet it is
// not found, and the file is not rewritten.
TEST(HistoryWrite, NoIniSwitchNeitherReadsNorWrites) {
    StoredFilesRig rig;
    const std::string image = HistoryImage({{"A.TXT", 10, 5, 2}});
    rig.PutHistoryBytes(image);
    rig.v().startup.stored.off = true;
    rig.ViewAs("a.txt", 10, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    EXPECT_FALSE(OpenInHistory(rig, pos, set));
    test::WriteHistoryOf(rig.v());
    EXPECT_EQ(rig.HistoryBytes(), image);
}

TEST(HistoryRead, DamagedFilesGiveAnEmptyTable) {
    const std::string good = HistoryImage({{"A.TXT", 10, 5, 2}});
    std::string header = good;
    // The label starts at 225, after its line end, so offset 230 is the space between its two
    // words.
    header[230] = 'X';  // inside "Saved Positions"
    std::string banner = good;
    banner[95] ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"one byte too long", good + 'x'}, {"one byte short", good.substr(0, 1081)}, {"header only", good.substr(0, 242)},
        {"label changed", header},         {"banner changed", banner},               {"empty", ""},
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        rig.PutHistoryBytes(c.bytes);
        // Planted in a slot the good image leaves free: it must read 0 afterwards, which shows
        // that a rejected file clears the table and does not leave entries behind.
        rig.v().history.fileSize[3].set(77);  // left over from a previous file
        rig.ViewAs("a.txt", 10, 0, 0);
        FilePos pos = 0;
        uint8_t set = 0;
        EXPECT_FALSE(test::ReadHistoryOf(rig.v())) << c.what;
        EXPECT_FALSE(test::LookUpHistoryOf(rig.v(), pos, set)) << c.what;
        EXPECT_EQ(rig.v().history.fileSize[3].get(), 0u) << c.what;
        // A rejected file does not block saving. The next save starts from the empty table and
        // puts a full file with one entry in its place.
        test::WriteHistoryOf(rig.v());
        const std::string f = rig.HistoryBytes();
        EXPECT_EQ(f.size(), 1082u) << c.what;
        EXPECT_EQ(KeyAt(f, 0), "A.TXT") << c.what;
        EXPECT_EQ(KeyAt(f, 1), "") << c.what;
    }
}

TEST(HistoryWrite, NextFileWithoutAHistoryFileStartsAtTheFront) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage(NumberedEntries(5)));
    FilePos pos = 0;
    uint8_t set = 0;
    rig.ViewAs("FILE3.TXT", 103, 0, 0);
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    // The history file disappears before the next file is opened; the open
    // sequence does not look a file up when the read failed.
    rig.PutHistoryBytes("");
    EXPECT_FALSE(test::ReadHistoryOf(rig.v()));
    rig.ViewAs("OTHER.TXT", 9, 4, 0);
    test::WriteHistoryOf(rig.v());
    const std::string f = rig.HistoryBytes();
    // The earlier hit was at index 3. If it outlived the failed read, OTHER.TXT would be written
    // there and not at the front.
    EXPECT_EQ(KeyAt(f, 0), "OTHER.TXT");
    EXPECT_EQ(Le32At(f, kPositions), 4u);
    EXPECT_EQ(KeyAt(f, 3), "");
}

// The save makes two writes, header then table. Whichever of them fails or stops halfway, the old
// file must remain whole and the folder must list the same names, with no temporary file left.
TEST(HistoryWrite, FailedWritesKeepThePreviousFile) {
    struct Case {
        const char* what;
        int writeFault, halfWrite;
    };
    const Case cases[] = {{"header fails", 1, 0}, {"table fails", 2, 0}, {"disk full in the table", 0, 2}};
    for (const Case& c : cases) {
        StoredFilesRig rig;
        const std::string image = HistoryImage({{"A.TXT", 10, 5, 2}});
        rig.PutHistoryBytes(image);
        const std::string listing = rig.BinListing();
        rig.ViewAs("b.txt", 20, 0, 0);
        FilePos pos = 0;
        uint8_t set = 0;
        ASSERT_FALSE(OpenInHistory(rig, pos, set));
        rig.ViewAs("b.txt", 20, 15, 0);
        // The fault numbers count from here, so call 1 is the header of this save.
        rig.system().writes = 0;
        rig.system().writeFault.onCall = c.writeFault;
        rig.system().halfWriteOnCall = c.halfWrite;
        test::WriteHistoryOf(rig.v());
        EXPECT_EQ(rig.HistoryBytes(), image) << c.what;
        EXPECT_EQ(rig.BinListing(), listing) << c.what;
        // The run keeps what it learnt: the next open of b.txt finds it.
        rig.ViewAs("b.txt", 20, 0, 0);
        // The file on disk still has A.TXT alone, so this hit can only come from the table kept in
        // memory, and reading the file again must not discard it.
        EXPECT_TRUE(OpenInHistory(rig, pos, set)) << c.what;
        EXPECT_EQ(pos, 15u) << c.what;
    }
}

TEST(HistoryWrite, UnwritableDirectoryKeepsTheHistoryForTheRun) {
    StoredFilesRig rig;
    // The folder of this path is not created, so no save can succeed and both entries live in
    // memory for the run.
    rig.v().startup.stored.history = rig.dir().path() + "/gone/Morlanta.HIS";
    FilePos pos = 0;
    uint8_t set = 0;
    rig.ViewAs("one.txt", 50, 0, 0);
    ASSERT_FALSE(OpenInHistory(rig, pos, set));
    rig.ViewAs("one.txt", 50, 30, 1);
    test::WriteHistoryOf(rig.v());
    rig.ViewAs("two.txt", 60, 0, 0);
    ASSERT_FALSE(OpenInHistory(rig, pos, set));
    rig.ViewAs("two.txt", 60, 0, 0);
    test::WriteHistoryOf(rig.v());
    rig.ViewAs("one.txt", 50, 0, 0);
    // By now two.txt was saved in front of it, so one.txt must be found further down in the table
    // held by the run.
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    EXPECT_EQ(pos, 30u);
    EXPECT_EQ(set, 1);
}

// The entry a run found at its open is updated where it stands when the run
// leaves, though another run's entry came to the front meanwhile; that entry
// is kept.
TEST(HistoryWrite, AnEntryFoundAtOpenIsUpdatedWhereItStandsNow) {
    StoredFilesRig rig;
    rig.PutHistoryBytes(HistoryImage({{"A.TXT", 10, 5, 2}, {"B.TXT", 20, 0, 0}}));
    rig.ViewAs("b.txt", 20, 0, 0);
    FilePos pos = 0;
    uint8_t set = 0;
    // B.TXT is found at index 1 here and stands at index 2 by the time of the save.
    ASSERT_TRUE(OpenInHistory(rig, pos, set));
    // Another run leaves: its file goes to the front.
    rig.PutHistoryBytes(HistoryImage({{"C.TXT", 30, 3, 1}, {"A.TXT", 10, 5, 2}, {"B.TXT", 20, 0, 0}}));
    rig.ViewAs("b.txt", 20, 15, 3);
    test::WriteHistoryOf(rig.v());
    // An update at the remembered index 1 would have hit A.TXT; comparing the whole file shows
    // that the other two entries are unchanged.
    EXPECT_EQ(rig.HistoryBytes(), HistoryImage({{"C.TXT", 30, 3, 1}, {"A.TXT", 10, 5, 2}, {"B.TXT", 20, 15, 3}}));
}

// The history is read again, merged and written under the folder's lock: a
// run that leaves while another holds the lock to save its entry waits for
// it, then keeps that entry beside its own.
TEST(HistoryWrite, ARunLeavingWhileAnotherSavesWaitsAndKeepsItsEntry) {
    StoredFilesRig holder;
    StoredFilesRig leaver;
    // Each rig has a folder and viewer of its own; sharing the path makes them two runs over one
    // history file.
    leaver.v().startup.stored.history = holder.v().startup.stored.history;
    holder.PutHistoryBytes(HistoryImage({{"OLD.TXT", 5, 0, 0}}));
    FilePos pos = 0;
    uint8_t set = 0;
    leaver.ViewAs("leaver.txt", 20, 0, 0);
    ASSERT_FALSE(OpenInHistory(leaver, pos, set));
    FileHandle lock = kNoFile;
    // Taken before the fork, so that the child cannot get to its save first.
    ASSERT_TRUE(holder.system().LockFolder(holder.dir().path() + "/bin", lock));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // After fork both processes have this descriptor open. The child gives up its copy, so
        // that the holder's Close below is the last one.
        close(lock);  // the holder's, not this run's
        leaver.ViewAs("leaver.txt", 20, 9, 1);
        test::WriteHistoryOf(leaver.v());
        // Leaves without running the destructors or the rest of the tests in the child. A failed
        // expectation here would not reach the parent, so the outcome travels in the exit code.
        _exit(leaver.v().historyHit.writeFailed ? 1 : 0);
    }
    // The other run saves while the leaving one waits for the lock.
    usleep(200 * 1000);
    holder.PutHistoryBytes(HistoryImage({{"HOLDER.TXT", 30, 7, 2}, {"OLD.TXT", 5, 0, 0}}));
    // Released only after the holder's file is in place, or the child could merge with the old
    // one.
    ASSERT_TRUE(holder.system().Close(lock));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Had the child written the table it read at its open, HOLDER.TXT would be missing.
    EXPECT_EQ(holder.HistoryBytes(),
              HistoryImage({{"LEAVER.TXT", 20, 9, 1}, {"HOLDER.TXT", 30, 7, 2}, {"OLD.TXT", 5, 0, 0}}));
}

}  // namespace
}  // namespace morlanta
