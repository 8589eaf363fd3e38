// The bulk scan of one block: a match is found at every offset, in both
// cases, also where it stands across the steps of the vector comparison or
// in the bytes after the last whole step; nothing is found that is not there.
#include "navigation/search_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "support/iconv_text.h"

namespace morlanta {
namespace {

using test::InCharset;

TEST(SearchScan, FindsTheMatchAtEveryOffsetOfTheBlock) {
    const std::string pattern = "ZEBRA";
    for (bool matchCase : {false, true}) {
        SearchPattern p;
        PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(pattern.data()), 5, kCharsetDos, matchCase, false);
        for (size_t length : {5u, 31u, 64u, 65u, 130u, 200u}) {
            for (size_t at = 0; at + 5 <= length; ++at) {
                // Letters that fold to neither pattern letter, one of its letters
                // just before the match, and "zebr" cut off at the block's end.
                std::string block(length, 'x');
                if (at > 0) block[at - 1] = 'z';
                block.replace(at, 5, matchCase ? "ZEBRA" : (at % 2 ? "zEbRa" : "ZEBRA"));
                const auto* data = reinterpret_cast<const uint8_t*>(block.data());
                EXPECT_EQ(FindInBlock(p, data, 0, length), static_cast<long>(at)) << length << " " << at;
                EXPECT_EQ(FindInBlock(p, data, at + 1, length), -1) << length << " " << at;
            }
            std::string tail(length, 'x');
            if (length >= 4) tail.replace(length - 4, 4, "zebr");
            EXPECT_EQ(FindInBlock(p, reinterpret_cast<const uint8_t*>(tail.data()), 0, length), -1) << length;
        }
    }
    // With match case the other case is no match.
    SearchPattern exact;
    PrepareSearchPattern(exact, reinterpret_cast<const uint8_t*>("ZEBRA"), 5, kCharsetDos, true, false);
    const std::string lower(100, 'x');
    std::string block = lower;
    block.replace(70, 5, "zebra");
    EXPECT_EQ(FindInBlock(exact, reinterpret_cast<const uint8_t*>(block.data()), 0, block.size()), -1);
}

// The reference fold: ASCII letters and the Russian letter pairs that iconv
// gives, in CP 866, with Ё and ё as Е.
uint8_t UpperReference(uint8_t c) {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(256);
        for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = static_cast<uint8_t>(b >= 'a' && b <= 'z' ? b - 32 : b);
        const std::string small = InCharset(test::RussianSmallLetters(), "CP866");
        const std::string capitals = InCharset(test::RussianCapitals(), "CP866");
        for (size_t i = 0; i < small.size(); ++i) t[static_cast<uint8_t>(small[i])] = static_cast<uint8_t>(capitals[i]);
        const auto e = static_cast<uint8_t>(InCharset("Е", "CP866")[0]);
        t[static_cast<uint8_t>(InCharset("Ё", "CP866")[0])] = e;
        t[static_cast<uint8_t>(InCharset("ё", "CP866")[0])] = e;
        return t;
    }();
    return table[c];
}

// The first place at or after `from` where the pattern stands whole inside
// the first `length` characters, compared one by one.
long PlainFind(const std::string& shown, size_t length, const std::string& pattern, size_t from, bool matchCase,
               bool mask) {
    for (size_t i = from; i + pattern.size() <= length; ++i) {
        bool ok = true;
        for (size_t j = 0; j < pattern.size() && ok; ++j) {
            const auto pc = static_cast<uint8_t>(pattern[j]), fc = static_cast<uint8_t>(shown[i + j]);
            if (mask && pc == '?') continue;
            ok = matchCase ? pc == fc : UpperReference(pc) == UpperReference(fc);
        }
        if (ok) return static_cast<long>(i);
    }
    return -1;
}

// Random blocks of English and Russian words in each set, cut at every
// length around the vector steps, scanned from random places for patterns
// taken from them (case changed, "?" put in): the scan finds exactly what
// the plain comparison finds.
TEST(SearchScan, FindsWhatAPlainComparisonFinds) {
    const char* const words[] = {"zebra", "Zebra", "the", "THE", "ёж", "Ёж", "щётка", "ЩЁТКА", "привет", "Привет",
                                 "Гуси", "гуси", "Iris", "iris", "a", "??", "t?st", "test", "  ", ", ", ".\n", "_1", "йод",
                                 "ёлка", "елка", "ЁЛКА", "Елка"};
    struct SetName {
        uint8_t id;
        const char* iconv;
    } sets[] = {{kCharsetDos, "CP866"}, {kCharsetWin, "CP1251"}, {kCharsetKoi, "KOI8-R"},
                {kCharsetMac, "MAC-CYRILLIC"}, {kCharsetIso, "ISO-8859-5"}};
    std::mt19937 rng(20261225);
    for (const SetName& set : sets) {
        for (int round = 0; round < 600; ++round) {
            std::string utf8;
            const size_t length = round < 500 ? rng() % 200 : 25000;
            while (utf8.size() < 2 * length + 20) utf8 += words[rng() % (sizeof words / sizeof words[0])];
            std::string bytes = InCharset(utf8, set.iconv), shown = InCharset(utf8, "CP866");
            bytes.resize(length + 8, '.');  // bytes past the block are never looked at
            shown.resize(length + 8, '.');
            const bool matchCase = rng() % 2 == 0, mask = rng() % 3 == 0;
            std::string pattern;
            if (length > 0 && rng() % 4 != 0) {
                const size_t at = rng() % length;
                pattern = shown.substr(at, 1 + rng() % 8);
            } else {
                pattern = InCharset(words[rng() % (sizeof words / sizeof words[0])], "CP866");
            }
            for (char& c : pattern) {
                if (rng() % 3 == 0) c = static_cast<char>(UpperReference(static_cast<uint8_t>(c)));
                if (mask && rng() % 6 == 0) c = '?';
            }
            SearchPattern p;
            PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(pattern.data()), static_cast<int>(pattern.size()),
                                 set.id, matchCase, mask);
            const size_t from = rng() % (length + 1);
            std::string shownPattern;
            test::IconvToUtf8(pattern, "CP866", shownPattern);
            EXPECT_EQ(FindInBlock(p, reinterpret_cast<const uint8_t*>(bytes.data()), from, length),
                      PlainFind(shown, length, pattern, from, matchCase, mask))
                << set.iconv << " length " << length << " from " << from << " pattern '"
                << shownPattern << "' case " << matchCase << " mask " << mask;
        }
    }
}

}  // namespace
}  // namespace morlanta
