// The anchors of the scan: the rarest character of the pattern in ordinary
// text, then the next rarest, with the file bytes of the set that compare as
// each (iconv gives the small and the capital letter of every Russian letter
// in every set); "?" of the mask is never an anchor.
#include "navigation/search_anchor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "support/iconv_text.h"

namespace morlanta::test {
namespace {

SearchPattern Prepared(const std::string& utf8Pattern, uint8_t charset, bool matchCase, bool mask) {
    const std::string cp866 = InCharset(utf8Pattern, "CP866");
    SearchPattern p;
    PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(cp866.data()), static_cast<int>(cp866.size()), charset,
                         matchCase, mask);
    return p;
}

struct AnchorCase {
    const char* why;
    const char* pattern;  // UTF-8
    uint8_t charset;
    bool matchCase, mask;
    int first, second;  // the anchors' offsets in the pattern
};

TEST(SearchAnchor, TheRarestCharactersOfThePatternAreTheAnchors) {
    const AnchorCase cases[] = {
        // z is the rarest English letter, b the next in "zebra crossing".
        {"English, the rarest letter first", "zebra crossing", kCharsetDos, false, false, 0, 2},
        {"h is rarer than t, t than e", "the", kCharsetDos, false, false, 1, 0},
        // п is the rarest letter of привет, в the next (р, и, е and т are more common).
        {"Russian in KOI8-R", "привет", kCharsetKoi, false, false, 0, 3},
        {"Russian capitals typed, DOS set", "ПРИВЕТ", kCharsetDos, false, false, 0, 3},
        {"Russian in Windows 1251, ё kept apart by match case", "щётка", kCharsetWin, true, false, 1, 0},
        // Ignoring case ё compares as е, the most common Russian letter after о.
        {"Russian in Windows 1251, ё as е", "щётка", kCharsetWin, false, false, 0, 3},
        {"a blank is more common than any letter", "a b", kCharsetDos, false, false, 2, 0},
        {"ignoring case the first of equals wins", "tT", kCharsetDos, false, false, 0, 1},
        {"with match case a capital is rarer", "tT", kCharsetDos, true, false, 1, 0},
        {"the mask's ? is no anchor", "?ebra", kCharsetDos, false, true, 2, 3},
        {"without the mask ? is a character", "?e", kCharsetDos, false, false, 0, 1},
        {"one character is both anchors", "x", kCharsetDos, false, false, 0, 0},
        {"one character beside ?s is both anchors", "?q?", kCharsetKoi, false, true, 1, 1},
    };
    for (const AnchorCase& c : cases) {
        const SearchPattern p = Prepared(c.pattern, c.charset, c.matchCase, c.mask);
        EXPECT_EQ(p.anchors[0].offset, c.first) << c.why;
        EXPECT_EQ(p.anchors[1].offset, c.second) << c.why;
    }
    EXPECT_EQ(Prepared("???", kCharsetDos, false, true).anchorCount, 0) << "every character is ?";
}

struct SetName {
    uint8_t id;
    const char* iconv;
};
constexpr SetName kSets[] = {{kCharsetDos, "CP866"},
                             {kCharsetWin, "CP1251"},
                             {kCharsetKoi, "KOI8-R"},
                             {kCharsetMac, "MAC-CYRILLIC"},
                             {kCharsetIso, "ISO-8859-5"}};

// A one-letter pattern: its anchor takes the bytes of the small and the
// capital letter in the set (and look-alikes the set shows as that letter,
// such as Ґ for Г in Windows 1251), or the typed one alone with match case.
TEST(SearchAnchor, ARussianLetterAnchorsOnItsTwoCasesInEverySet) {
    const std::string capitals = RussianCapitals(), small = RussianSmallLetters();
    const std::string capitalsCp = InCharset(capitals, "CP866"), smallCp = InCharset(small, "CP866");
    ASSERT_EQ(capitalsCp.size(), 33u);
    for (const SetName& set : kSets) {
        const std::string capitalsIn = InCharset(capitals, set.iconv), smallIn = InCharset(small, set.iconv);
        for (size_t i = 0; i < 33; ++i) {
            SearchPattern p;
            PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(&smallCp[i]), 1, set.id, false, false);
            const SearchAnchor& a = p.anchors[0];
            ASSERT_GE(a.count, 2) << set.iconv << " letter " << i;
            ASSERT_LE(a.count, 4) << set.iconv << " letter " << i;
            const uint8_t* end = a.bytes + a.count;
            EXPECT_NE(std::find(a.bytes, end, static_cast<uint8_t>(capitalsIn[i])), end) << set.iconv << " " << i;
            EXPECT_NE(std::find(a.bytes, end, static_cast<uint8_t>(smallIn[i])), end) << set.iconv << " " << i;
            PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(&capitalsCp[i]), 1, set.id, true, false);
            const uint8_t* exactEnd = a.bytes + a.count;
            EXPECT_NE(std::find(a.bytes, exactEnd, static_cast<uint8_t>(capitalsIn[i])), exactEnd)
                << "match case: " << set.iconv << " " << i;
            EXPECT_EQ(std::find(a.bytes, exactEnd, static_cast<uint8_t>(smallIn[i])), exactEnd)
                << "match case keeps the small letter out: " << set.iconv << " " << i;
        }
    }
}

// Windows 1251 has no frame graphics (iconv refuses ╬): no byte compares as
// it, it becomes the anchor, and nothing is ever found.
TEST(SearchAnchor, ACharacterTheSetLacksIsTheAnchorAndNothingMatches) {
    std::string win;
    EXPECT_FALSE(IconvFromUtf8("╬", "CP1251", win));
    const SearchPattern p = Prepared("a╬", kCharsetWin, false, false);
    EXPECT_EQ(p.anchors[0].offset, 1);
    EXPECT_EQ(p.anchors[0].count, 0);
    std::string block(300, 'a');
    for (int b = 0; b < 256; ++b) block[static_cast<size_t>(b)] = static_cast<char>(b);
    EXPECT_EQ(FindInBlock(p, reinterpret_cast<const uint8_t*>(block.data()), 0, block.size()), -1);
}

}  // namespace
}  // namespace morlanta::test
