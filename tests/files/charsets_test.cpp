// The character-set tables, the search's case fold and the detection, checked
// against glibc's iconv rather than against tables of their own.
#include "files/charsets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::IconvFromUtf8;
using test::IconvToUtf8;
using test::InCharset;

// Pairs a set id the viewer uses with the name iconv knows the same set by, so one loop can ask
// both about the same byte and compare the answers. The two fields must name the same encoding, or
// a test would hold the tables against the wrong reference.
struct SetName {
    uint8_t id;
    const char* iconvName;
};

// DOS is left out because its bytes are already CP 866 and ToCp866 hands them back unchanged.
// UTF-8 is in neither list, since these tests work on sets where one byte is one character.
constexpr SetName kConvertedSets[] = {
    {kCharsetWin, "CP1251"}, {kCharsetKoi, "KOI8-R"}, {kCharsetMac, "MAC-CYRILLIC"}, {kCharsetIso, "ISO-8859-5"}};
constexpr SetName kAllSets[] = {{kCharsetDos, "CP866"},
                                {kCharsetWin, "CP1251"},
                                {kCharsetKoi, "KOI8-R"},
                                {kCharsetMac, "MAC-CYRILLIC"},
                                {kCharsetIso, "ISO-8859-5"}};

// Converts the same 66 letters to CP 866 and to each set, then compares position by position: А is
// C0h in Windows and must come out as 80h. The sizes are asserted first because one index walks
// both strings, which holds only if each letter takes one byte.
TEST(CharsetTables, RussianLettersLandOnTheirCp866Letters) {
    const std::string letters = test::RussianCapitals() + test::RussianSmallLetters();
    const std::string expected = InCharset(letters, "CP866");
    ASSERT_EQ(expected.size(), 66u);
    for (const SetName& set : kConvertedSets) {
        const std::string bytes = InCharset(letters, set.iconvName);
        ASSERT_EQ(bytes.size(), 66u) << set.iconvName;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const uint8_t b = static_cast<uint8_t>(bytes[i]);
            EXPECT_EQ(ToCp866(set.id, b), static_cast<uint8_t>(expected[i]))
                << set.iconvName << " byte " << std::hex << int{b};
        }
    }
}

// Every upper-half byte whose character CP 866 has shows as that character,
// except the look-alikes the viewer has always shown instead.
TEST(CharsetTables, AgreeWithIconvApartFromTheLookAlikes) {
    // These pairs are looked up before iconv is asked, because iconv would give another answer:
    // Windows A1h is Ў, which CP 866 has at F6h, while the table must yield the plain У at 93h.
    const std::map<std::pair<uint8_t, uint8_t>, uint8_t> lookAlikes = {
        // No-break space as a plain blank.
        {{kCharsetWin, 0xA0}, 0x20}, {{kCharsetKoi, 0x9A}, 0x20}, {{kCharsetMac, 0xCA}, 0x20},
        {{kCharsetIso, 0xA0}, 0x20},
        // Ў and ў as У and у.
        {{kCharsetWin, 0xA1}, 0x93}, {{kCharsetWin, 0xA2}, 0xE3}, {{kCharsetMac, 0xD8}, 0x93},
        {{kCharsetMac, 0xD9}, 0xE3}, {{kCharsetIso, 0xAE}, 0x93}, {{kCharsetIso, 0xFE}, 0xE3},
        // The middle dot of Windows as the bullet.
        {{kCharsetWin, 0xB7}, 0xF9},
        // Ukrainian letters as Latin ones.
        {{kCharsetMac, 0xB8}, 'E'}, {{kCharsetMac, 0xB9}, 'e'}, {{kCharsetMac, 0xBA}, 'I'},
        {{kCharsetMac, 0xBB}, 'i'}, {{kCharsetIso, 0xA7}, 'I'}, {{kCharsetIso, 0xF7}, 'i'},
    };
    // Counts the bytes really checked against iconv. Bytes that cannot be converted are skipped,
    // so without this count the test would also pass if every conversion failed. More than 280 of
    // the 512 upper-half bytes must be reached.
    int compared = 0;
    for (const SetName& set : kConvertedSets) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const uint8_t byte = static_cast<uint8_t>(b);
            auto alike = lookAlikes.find({set.id, byte});
            if (alike != lookAlikes.end()) {
                EXPECT_EQ(ToCp866(set.id, byte), alike->second) << set.iconvName << " " << std::hex << b;
                continue;
            }
            std::string utf8, cp866;
            // Two kinds of byte drop out here: those undefined in the source set and those whose
            // character has no single-byte CP 866 form. What the viewer shows for them is not
            // checked by this test.
            if (!IconvToUtf8(std::string(1, static_cast<char>(b)), set.iconvName, utf8)) continue;
            if (!IconvFromUtf8(utf8, "CP866", cp866) || cp866.size() != 1) continue;
            ++compared;
            EXPECT_EQ(ToCp866(set.id, byte), static_cast<uint8_t>(cp866[0])) << set.iconvName << " " << std::hex << b;
        }
    }
    // All letters and most of the rest have a CP 866 counterpart.
    EXPECT_GT(compared, 4 * 70);
}

TEST(CharsetTables, LowerHalfAndDosAreUnchanged) {
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        EXPECT_EQ(ToCp866(kCharsetDos, byte), byte);
        if (b < 0x80) {
            for (const SetName& set : kConvertedSets) EXPECT_EQ(ToCp866(set.id, byte), byte) << set.iconvName;
        }
    }
}

// In ISO 8859-5 the bytes 80h to 9Fh are control codes and A0h is the no-break space, 33 bytes in
// a row that must all turn into a blank.
TEST(CharsetTables, IsoControlsAndNoBreakSpaceAreBlanks) {
    for (int b = 0x80; b <= 0xA0; ++b) EXPECT_EQ(ToCp866(kCharsetIso, static_cast<uint8_t>(b)), 0x20) << b;
}

// The whole table, the single-byte call and the decoder must give the same character for each
// byte, so callers may use whichever suits them. The decoder gets a range of exactly one byte and
// must report that it used one.
TEST(CharsetTables, WholeTablesAndTheOneStepAgree) {
    for (const SetName& set : kAllSets) {
        const uint8_t* table = Cp866Table(set.id);
        for (int b = 0; b < 256; ++b) {
            const uint8_t byte = static_cast<uint8_t>(b);
            EXPECT_EQ(table[b], ToCp866(set.id, byte));
            FileChar c = DecodeFileChar(set.id, &byte, &byte + 1);
            EXPECT_EQ(c.ch, table[b]);
            EXPECT_EQ(c.length, 1);
        }
    }
    // A value that names no set reads as DOS rather than outside the tables.
    EXPECT_EQ(ToCp866(7, 0xE0), 0xE0);
    // The unknown id 200 folds by the DOS rules: A0h is а in CP 866 and becomes А, 80h.
    EXPECT_EQ(UpperForSearch(200, 0xA0), 0x80);
}

// The short name fills the top line's three-column field; the menu name fits
// the menu's 13 columns, where its leading blanks centre it; both name the same
// set, and no two sets share a name.
TEST(CharsetNames, FitTheTopLineFieldAndTheMenu) {
    constexpr size_t kFieldWidth = 3;  // the top line's columns 40 to 42
    constexpr size_t kMenuWidth = 13;  // inside the menu's frame of 17 columns
    std::set<std::string> shortNames, menuNames;
    for (uint8_t c = 0; c < kCharsetCount; ++c) {
        const std::string shortName = CharsetShortName(c);
        const std::string menuName = CharsetMenuName(c);
        ASSERT_EQ(shortName.size(), kFieldWidth) << shortName;
        for (char ch : shortName) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << shortName;
        ASSERT_LE(menuName.size(), kMenuWidth) << menuName;
        const size_t lead = menuName.find_first_not_of(' ');
        ASSERT_NE(lead, std::string::npos);
        EXPECT_NE(menuName.back(), ' ') << menuName;
        EXPECT_EQ(lead, (kMenuWidth - (menuName.size() - lead) + 1) / 2) << '"' << menuName << '"';
        std::string upper = menuName;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_NE(upper.find(shortName), std::string::npos) << shortName << " / " << menuName;
        shortNames.insert(shortName);
        menuNames.insert(menuName);
    }
    EXPECT_EQ(shortNames.size(), static_cast<size_t>(kCharsetCount));
    EXPECT_EQ(menuNames.size(), static_cast<size_t>(kCharsetCount));
    // A value that names no set reads as DOS.
    EXPECT_STREQ(CharsetShortName(kCharsetCount), CharsetShortName(kCharsetDos));
    EXPECT_STREQ(CharsetMenuName(200), CharsetMenuName(kCharsetDos));
}

// A set is multi-byte where iconv writes a Russian letter in more than one byte.
TEST(CharsetNames, MultiByteAsIconvWritesTheLetters) {
    std::vector<SetName> sets(std::begin(kAllSets), std::end(kAllSets));
    sets.push_back({kCharsetUtf8, "UTF-8"});
    ASSERT_EQ(sets.size(), static_cast<size_t>(kCharsetCount));
    for (const SetName& set : sets) {
        EXPECT_EQ(IsMultiByte(set.id), InCharset("ж", set.iconvName).size() > 1) << set.iconvName;
    }
    EXPECT_FALSE(IsMultiByte(kCharsetCount));
}

// The capital a Russian letter (UTF-8) folds to: its own, Е for Ё and ё.
std::string FoldedCapital(const std::string& letter) {
    const std::string small = test::RussianSmallLetters(), capitals = test::RussianCapitals();
    if (letter == "Ё" || letter == "ё") return "Е";
    const size_t at = small.find(letter);
    return at == std::string::npos ? letter : capitals.substr(at, letter.size());
}

TEST(SearchFold, EverySmallRussianLetterFoldsToItsCapitalInEverySet) {
    const std::string small = test::RussianSmallLetters();
    const std::string capitals = test::RussianCapitals();
    for (const SetName& set : kAllSets) {
        const std::string s = InCharset(small, set.iconvName);
        const std::string c = InCharset(capitals, set.iconvName);
        ASSERT_EQ(s.size(), 33u);
        for (size_t i = 0; i < s.size(); ++i) {
            // Capitals stay, Ё apart, which folds to Е as ё does.
            const std::string letter = capitals.substr(2 * i, 2);
            const auto want = static_cast<uint8_t>(InCharset(FoldedCapital(letter), set.iconvName)[0]);
            EXPECT_EQ(UpperForSearch(set.id, static_cast<uint8_t>(s[i])), want)
                << set.iconvName << " " << std::hex << int{static_cast<uint8_t>(s[i])};
            EXPECT_EQ(UpperForSearch(set.id, static_cast<uint8_t>(c[i])), want) << set.iconvName << " " << letter;
        }
    }
}

// Only a to z move, down by 20h, so 61h becomes 41h. The neighbours 60h and 7Bh must stay, which
// catches a range that is one too wide.
TEST(SearchFold, AsciiFoldsOnlyTheLatinLetters) {
    for (const SetName& set : kAllSets) {
        for (int b = 0; b < 0x80; ++b) {
            const uint8_t want = b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : static_cast<uint8_t>(b);
            EXPECT_EQ(UpperForSearch(set.id, static_cast<uint8_t>(b)), want) << set.iconvName << " " << b;
        }
    }
}

// A byte the fold changes is a small letter (by iconv) and becomes its
// capital, or it is Ё and becomes Е; nothing else moves (MAC FFh, the last
// byte, stays too).
TEST(SearchFold, ChangesNothingButSmallLetters) {
    for (const SetName& set : kAllSets) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const uint8_t byte = static_cast<uint8_t>(b);
            const uint8_t folded = UpperForSearch(set.id, byte);
            if (folded == byte) continue;
            std::string from, to;
            ASSERT_TRUE(IconvToUtf8(std::string(1, static_cast<char>(byte)), set.iconvName, from));
            ASSERT_TRUE(IconvToUtf8(std::string(1, static_cast<char>(folded)), set.iconvName, to));
            EXPECT_TRUE(test::RussianSmallLetters().find(from) != std::string::npos || from == "Ё")
                << set.iconvName << " " << b;
            EXPECT_EQ(to, FoldedCapital(from)) << set.iconvName << " " << b;
        }
    }
    EXPECT_EQ(UpperForSearch(kCharsetMac, 0xFF), 0xFF);
}

TEST(SearchFold, WindowsYoIsFoundAsCapitalAndSmall) {
    // The file's ё (B8h) compares equal to the CP 866 Ё (F0h) once both are folded.
    EXPECT_EQ(ToCp866(kCharsetWin, 0xB8), 0xF1);
    // The order matters: fold in the file's set first, then convert. B8h folds to A8h, which
    // converts to F0h; on the DOS side F1h folds to F0h and F0h stays, so either form of the
    // letter matches.
    EXPECT_EQ(ToCp866(kCharsetWin, UpperForSearch(kCharsetWin, 0xB8)), UpperForSearch(kCharsetDos, 0xF1));
    EXPECT_EQ(ToCp866(kCharsetWin, UpperForSearch(kCharsetWin, 0xB8)), UpperForSearch(kCharsetDos, 0xF0));
}

// Builds a block from pairs of a byte and its repeat count, so a detection case can set the score
// of each charset directly.
std::string Bytes(std::initializer_list<std::pair<uint8_t, int>> runs) {
    std::string s;
    for (auto [b, n] : runs) s.append(static_cast<size_t>(n), static_cast<char>(b));
    return s;
}

uint8_t Guess(const std::string& s) {
    return GuessCharset(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// The cases pin down the tie rules. Windows wins only when it beats both others, as with 10
// against 9 and 9; KOI wins only when it beats DOS, as with 6 against 5; anything else is DOS,
// including a block where nothing counts.
TEST(Detection, Cases) {
    struct Case {
        const char* what;
        std::string block;
        uint8_t want;
    };
    const Case cases[] = {
        {"empty block", "", kCharsetDos},
        {"pure ASCII", "Hello, world.\r\nNo Cyrillic here at all.\r\n", kCharsetDos},
        // DOS letters 10 (о), WIN letters 10 (е), KOI letters 3 (а).
        {"WIN ties DOS", Bytes({{0xAE, 10}, {0xE5, 10}, {0xC1, 3}}), kCharsetDos},
        {"WIN ties KOI", Bytes({{0xAE, 2}, {0xE5, 10}, {0xC1, 10}}), kCharsetKoi},
        {"WIN above both", Bytes({{0xAE, 9}, {0xE5, 10}, {0xC1, 9}}), kCharsetWin},
        {"DOS ties KOI", Bytes({{0xAE, 5}, {0xC1, 5}}), kCharsetDos},
        {"KOI above DOS", Bytes({{0xAE, 5}, {0xC1, 6}}), kCharsetKoi},
        // Frames count with the letters: KOI box lines outweigh DOS letters.
        {"KOI frames", Bytes({{0xAE, 3}, {0x80, 2}, {0xA1, 2}}), kCharsetKoi},
        {"DOS frames", Bytes({{0xC1, 3}, {0xCD, 4}}), kCharsetDos},
        {"byte outside every list", Bytes({{0xFF, 100}}), kCharsetDos},
    };
    for (const Case& c : cases) EXPECT_EQ(Guess(c.block), c.want) << c.what;
}

// Holds only Russian letters and ASCII signs, so it converts to all three sets without loss. A
// long dash, for one, would have no byte in CP 866 or KOI8-R.
const char kRussianText[] =
    "Он шёл по длинной дороге через лес и поле, и думал о том, что осенью дни становятся "
    "короче, а ночи длиннее. На краю деревни стоял старый дом с высокой крышей; в окнах "
    "горел свет, и из трубы поднимался тонкий серый дым.\r\n"
    "Вечером они сидели у печи, читали письма и говорили о новостях из города.\r\n";

TEST(Detection, RealRussianTextIsRecognisedInEachSet) {
    EXPECT_EQ(Guess(InCharset(kRussianText, "CP866")), kCharsetDos);
    EXPECT_EQ(Guess(InCharset(kRussianText, "CP1251")), kCharsetWin);
    EXPECT_EQ(Guess(InCharset(kRussianText, "KOI8-R")), kCharsetKoi);
}

TEST(Detection, ReadsTheBlockAndSetsTheCurrentSet) {
    test::ViewerHarness h(InCharset(kRussianText, "KOI8-R"));
    h.v().settings.charset = kCharsetMac;
    DetectCharset(h.v().file.data, h.v().file.blockLength, h.v().settings.charset);
    EXPECT_EQ(h.v().settings.charset, kCharsetKoi);

    test::ViewerHarness empty("");
    empty.v().settings.charset = kCharsetWin;
    DetectCharset(empty.v().file.data, empty.v().file.blockLength, empty.v().settings.charset);
    EXPECT_EQ(empty.v().settings.charset, kCharsetDos);
}

TEST(CycleCharset, GoesDosWinKoiUtf8AndLeavesMacAndIsoForDos) {
    test::ViewerHarness h("text\n");
    Viewer& v = h.v();
    for (uint8_t start : {kCharsetMac, kCharsetIso}) {
        v.settings.charset = start;
        CycleCharset(v.settings.charset);
        EXPECT_EQ(v.settings.charset, kCharsetDos);
    }
    CycleCharset(v.settings.charset);
    EXPECT_EQ(v.settings.charset, kCharsetWin);
    CycleCharset(v.settings.charset);
    EXPECT_EQ(v.settings.charset, kCharsetKoi);
    CycleCharset(v.settings.charset);
    EXPECT_EQ(v.settings.charset, kCharsetUtf8);
    CycleCharset(v.settings.charset);
    EXPECT_EQ(v.settings.charset, kCharsetDos);
}

// The page shows the text of a file in each set as the text it was made from.
TEST(CharsetsOnThePage, TextInEverySetShowsAsWritten) {
    const std::string line = "Ёж и ёжик — Съешь "
                             "же ещё этих мягких";
    // Differs from the line above only in the dash. CP 866 has no long dash, so the page must show
    // a hyphen whether the file held a dash or a hyphen.
    const std::string shown = "Ёж и ёжик - Съешь "
                              "же ещё этих мягких";
    for (const SetName& set : kAllSets) {
        std::string bytes;
        // The dash exists in the Windows and Macintosh sets only; elsewhere a hyphen stands in the text.
        if (!IconvFromUtf8(line + "\n", set.iconvName, bytes)) bytes = InCharset(shown + "\n", set.iconvName);
        test::ViewerHarness h(bytes);
        test::ApplyOptions(h.v(), test::ViewOptions{});
        h.v().settings.charset = set.id;
        // The set is written straight into the settings, so the page has to be drawn again before
        // its row is read.
        Redraw(h.v());
        EXPECT_EQ(test::TextRow(h, 0), shown) << set.iconvName;
    }
}

TEST(CharsetsOnThePage, IsoControlsShowAsBlanks) {
    std::string bytes = "a";
    for (int b = 0x80; b <= 0xA0; ++b) bytes += static_cast<char>(b);
    bytes += "b\n";
    test::ViewerHarness h(bytes);
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.charset = kCharsetIso;
    Redraw(h.v());
    // The 33 bytes from 80h to A0h must each keep one column. If any were dropped or acted on as a
    // control, the b would not stand right after 33 blanks.
    EXPECT_EQ(test::TextRow(h, 0), "a" + std::string(33, ' ') + "b");
}

TEST(SelectCharset, TakesTheSixSetsAndIgnoresOthers) {
    test::ViewerHarness h("text\n");
    Viewer& v = h.v();
    for (uint8_t c = 0; c < kCharsetCount; ++c) {
        SelectCharset(v.settings.charset, c);
        EXPECT_EQ(v.settings.charset, c);
    }
    SelectCharset(v.settings.charset, kCharsetCount);
    EXPECT_EQ(v.settings.charset, kCharsetUtf8);
}

}  // namespace
}  // namespace morlanta
