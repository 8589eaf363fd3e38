// The favourites list as data: the lines shown, removing with the later
// entries moved up, the stored path and name, and the proposed description.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "favorites/favorite_list.h"
#include "files/charsets.h"
#include "support/iconv_text.h"

namespace morlanta {
namespace {

// Fills a slot by hand, past SetEntryPath and SetEntryNameFromPath, so the list functions are
// tested on their own. The clearing first supplies the zero bytes that end the path, the name and
// the description. The position is 1000 plus the slot, so a moved entry can be told by where it
// came from.
void Use(FavoritesBlock& f, int slot, const std::string& path, const std::string& description = "") {
    FavoriteEntry& e = f.entries[slot];
    std::memset(&e, 0, sizeof e);
    std::memcpy(e.fullPath, path.data(), path.size());
    size_t slash = path.rfind('/');
    std::string name = path.substr(slash + 1, 12);
    std::memcpy(e.keyName, name.data(), name.size());
    std::memcpy(e.description, description.data(), description.size());
    e.topPos.set(static_cast<uint32_t>(1000 + slot));
    f.entryUsed[slot] = 1;
    f.anyFavorite = 1;
}

// The lines stand one after another in a single array with no terminator between them, so a line
// is cut out by its offset and the fixed width.
std::string Line(const char (&lines)[kFavoriteLinesSize], int slot) {
    return std::string(lines + slot * kFavoriteLineWidth, kFavoriteLineWidth);
}

// The source text is UTF-8, where the bar takes three bytes; in CP866 it is the one byte 0xB3,
// which makes the line as wide as the others.
const std::string kTemplate =
    test::InCharset("     ---      │                  ---                     ---                  ", "CP866");

TEST(FavoriteList, LinesOfFreeAndUsedEntries) {
    FavoritesBlock f{};
    Use(f, 0, "/home/u/notes.txt", "My notes");
    // The 61 description bytes fill their field to its end with no zero after them, so the line
    // must be bounded by the field and not by a terminator.
    Use(f, 1, "/srv/a-very-long-name.txt", std::string(61, 'D'));
    char lines[kFavoriteLinesSize];
    BuildFavoriteLines(f, lines);
    // Fourteen bytes of name column, the bar and nine bytes of description make 24; blanks fill
    // the line up to 78.
    EXPECT_EQ(Line(lines, 0), " notes.txt    " "\xB3" " My notes" + std::string(78 - 24, ' '));
    // Twelve name bytes, then " │ " and all 61 description bytes.
    EXPECT_EQ(Line(lines, 1), " a-very-long- " "\xB3" " " + std::string(61, 'D') + " ");
    for (int slot = 2; slot < kFavoriteSlots; ++slot) EXPECT_EQ(Line(lines, slot), kTemplate) << slot;
}

TEST(FavoriteList, RemovingEntryThreeOfFiveMovesFourAndFiveUp) {
    FavoritesBlock f{};
    for (int i = 0; i < 5; ++i) Use(f, i, "/f/" + std::to_string(i + 1));
    ASSERT_TRUE(RemoveFavoriteSlot(f, 2));
    EXPECT_EQ(EntryPath(f.entries[2]), "/f/4");
    EXPECT_EQ(EntryPath(f.entries[3]), "/f/5");
    // Position 1004 was given to slot 4, so the whole record moved and not just its path.
    EXPECT_EQ(f.entries[3].topPos.get(), 1004u);
    EXPECT_EQ(f.entryUsed[3], 1);
    EXPECT_EQ(f.entryUsed[4], 0);
    // The slot left over at the end must be zero in full, not merely marked free.
    const FavoriteEntry zero{};
    EXPECT_EQ(std::memcmp(&f.entries[4], &zero, sizeof zero), 0);
    EXPECT_EQ(f.anyFavorite, 1);
    char lines[kFavoriteLinesSize];
    BuildFavoriteLines(f, lines);
    EXPECT_EQ(Line(lines, 4), kTemplate);
}

TEST(FavoriteList, RemovingTheLastEntryClearsAnyFavoriteAndAFreeSlotIsRefused) {
    FavoritesBlock f{};
    Use(f, 0, "/only");
    // Slot 1 is free: the call is refused and the entry in slot 0 stays for the next step.
    EXPECT_FALSE(RemoveFavoriteSlot(f, 1));
    ASSERT_TRUE(RemoveFavoriteSlot(f, 0));
    EXPECT_EQ(f.anyFavorite, 0);
    const FavoritesBlock zero{};
    EXPECT_EQ(std::memcmp(&f, &zero, sizeof f), 0);
}

TEST(FavoriteList, RemovingTheTwentyFirstEntryFreesIt) {
    FavoritesBlock f{};
    for (int i = 0; i < kFavoriteSlots; ++i) Use(f, i, "/f/" + std::to_string(i));
    EXPECT_EQ(FirstFreeSlot(f), -1);
    // Slot 20 is the last one, so there is no later entry to move up and the one before it stays
    // as it was.
    ASSERT_TRUE(RemoveFavoriteSlot(f, 20));
    EXPECT_EQ(FirstFreeSlot(f), 20);
    EXPECT_EQ(EntryPath(f.entries[19]), "/f/19");
}

TEST(FavoriteList, PathsAreComparedWholeAndOnlyInUsedSlots) {
    FavoritesBlock f{};
    Use(f, 0, "/a/Notes.txt");
    Use(f, 1, "/a/notes.txt");
    EXPECT_EQ(SlotOfPath(f, "/a/notes.txt"), 1);  // case counts
    EXPECT_EQ(SlotOfPath(f, "/a/Notes.txt"), 0);
    EXPECT_EQ(SlotOfPath(f, "/a/Notes.tx"), -1);
    // The free slots hold empty paths, and an empty path must still not be found in them.
    EXPECT_EQ(SlotOfPath(f, ""), -1);
    // The path's bytes stay in the slot; clearing the mark alone is enough to hide it.
    f.entryUsed[1] = 0;
    EXPECT_EQ(SlotOfPath(f, "/a/notes.txt"), -1);
}

TEST(FavoriteList, APathOfEightyBytesIsKeptOneOfEightyOneRefused) {
    FavoriteEntry e{};
    // The slash and 79 letters make 80 bytes, which leaves the last of the field's 81 for the
    // zero.
    const std::string eighty = "/" + std::string(79, 'p');
    ASSERT_TRUE(SetEntryPath(e, eighty));
    EXPECT_EQ(EntryPath(e), eighty);
    EXPECT_EQ(e.fullPath[80], 0);
    // A refusal leaves the old path whole, with no part of the longer one copied.
    EXPECT_FALSE(SetEntryPath(e, eighty + "q"));
    EXPECT_EQ(EntryPath(e), eighty);
}

TEST(FavoriteList, TheNameIsTheLastPartInCp866WithItsCase) {
    FavoriteEntry e{};
    SetEntryNameFromPath(e, "/home/Заметки.txt");
    // Eleven characters are eleven bytes in CP866, so the twelfth byte is left for the zero.
    const std::string want = test::InCharset("Заметки.txt", "CP866");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(e.keyName), want.size()), want);
    EXPECT_EQ(e.keyName[want.size()], 0);
    SetEntryNameFromPath(e, "/x/ReadMe.Markdown.txt");
    // A name of twelve bytes or more fills the field without a terminator, so it is read by
    // length.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(e.keyName), 12), "ReadMe.Markd");
    SetEntryNameFromPath(e, "no-slash");  // the name stays
    EXPECT_EQ(std::string(reinterpret_cast<char*>(e.keyName), 12), "ReadMe.Markd");
}

struct ProposalCase {
    const char* what;
    std::string text;
    std::string proposal;
};

TEST(FavoriteList, ProposedDescriptions) {
    // A run of other characters becomes one blank, while blanks at the very start vanish. In the
    // last case the final "!" is the byte not taken, and the ")" before it gives the closing
    // blank.
    const ProposalCase cases[] = {
        {"a line of hyphens", "----------\nChapter one: the start\r\nof it\n", " Chapter one the start of it"},
        {"leading blanks and empty lines", "   \n\n\t  Word and more\n", "Word and more"},
        {"the last byte is not taken", "abc", "ab"},
        {"only blanks", "  \n ", ""},
        {"stops at 56", std::string(70, 'x'), std::string(56, 'x')},
        {"digits and runs", "v1.2 -- (draft)!", "v1 2 draft "},
    };
    for (const ProposalCase& c : cases) {
        char out[kProposalLength + 1];
        int n = ProposeDescription(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), kCharsetDos, out);
        EXPECT_EQ(std::string(out), c.proposal) << c.what;
        EXPECT_EQ(n, static_cast<int>(c.proposal.size())) << c.what;
    }
}

TEST(FavoriteList, TheProposalIsConvertedFromTheFilesCharacterSet) {
    // In KOI8-R the letter Ё is 0xB3, the bar's byte in CP866, so bytes passed on unconverted
    // would show here.
    const std::string koi = test::InCharset("Глава первая. Ёж\n", "KOI8-R");
    char out[kProposalLength + 1];
    ProposeDescription(reinterpret_cast<const uint8_t*>(koi.data()), koi.size(), kCharsetKoi, out);
    EXPECT_EQ(std::string(out), test::InCharset("Глава первая Ёж", "CP866"));
}

TEST(FavoriteList, TheProposalOfAUtf8FileTakesItsCharacters) {
    // Quotes and dash take two and three bytes each, yet each run with its neighbouring blanks
    // gives one blank.
    const std::string text = "\u00ABГлава\u00BB первая \u2014 Ёж\n";
    char out[kProposalLength + 1];
    ProposeDescription(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kCharsetUtf8, out);
    EXPECT_EQ(std::string(out), test::InCharset(" Глава первая Ёж", "CP866"));
}

}  // namespace
}  // namespace morlanta
