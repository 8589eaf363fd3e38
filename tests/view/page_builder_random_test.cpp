// The page builder and scrolling on a few hundred random inputs (the body of
// the fuzz target): random bytes, line-heavy texts and control-heavy binaries.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/view_fuzz.h"

namespace morlanta::test {
namespace {

std::vector<uint8_t> RandomCase(std::mt19937& rng, int kind) {
    std::vector<uint8_t> bytes(kViewFuzzHeader);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    const size_t length = rng() % (kind == 2 ? 60000 : 3000);
    static const char kTexty[] = "ab \t\r\n\n\x0c\xff\x00<>&;\"'9Zz\xb0\xe0\x80";
    for (size_t i = 0; i < length; ++i) {
        switch (kind) {
            case 0: bytes.push_back(static_cast<uint8_t>(rng())); break;
            case 1: bytes.push_back(static_cast<uint8_t>(kTexty[rng() % (sizeof kTexty - 1)])); break;
            default: bytes.push_back(static_cast<uint8_t>(rng() % 7 == 0 ? '\n' : 'a' + rng() % 26)); break;
        }
    }
    return bytes;
}

TEST(PageBuilderRandom, ViewsAndScrollsAnyBytes) {
    std::mt19937 rng(20261223);
    for (int i = 0; i < 300; ++i) {
        const std::vector<uint8_t> input = RandomCase(rng, i % 3);
        std::string why;
        ASSERT_TRUE(RunViewFuzzCase(input.data(), input.size(), why)) << "case " << i << ": " << why;
    }
}

}  // namespace
}  // namespace morlanta::test
