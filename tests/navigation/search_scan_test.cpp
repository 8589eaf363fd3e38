// The bulk scan of one block: a match is found at every offset, in both
// cases, also where it stands across the steps of the vector comparison or
// in the bytes after the last whole step; nothing is found that is not there.
#include "navigation/search_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "files/charsets.h"

namespace morlanta {
namespace {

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

}  // namespace
}  // namespace morlanta
