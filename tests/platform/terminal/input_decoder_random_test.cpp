// The input decoder on a few thousand random inputs (the body of its fuzz
// target): random bytes, and bytes drawn from the pieces of real sequences so
// that most inputs reach deep into the parser.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/decoder_fuzz.h"

namespace morlanta::test {
namespace {

std::vector<uint8_t> RandomCase(std::mt19937& rng, bool pieces) {
    static const char* const kPieces[] = {"\x1b",  "\x1b[", "\x1bO", "\x1b[<", "\x1b[?", "\x1b[M", ";",   ":",
                                          "~",     "u",     "_",     "R",      "M",      "m",      "1;5", "57441",
                                          "27;5;", "0",     "9",     "\xd0\x90", "\xe2\x94", "\x80", "\x7f", "a"};
    std::vector<uint8_t> bytes;
    const size_t length = rng() % 400;
    while (bytes.size() < length) {
        if (!pieces || rng() % 4 == 0) {
            bytes.push_back(static_cast<uint8_t>(rng()));
            continue;
        }
        const std::string piece = kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

TEST(InputDecoderRandom, DecodesAnyBytesAtAnyPace) {
    std::mt19937 rng(20270104);
    for (int i = 0; i < 3000; ++i) {
        const std::vector<uint8_t> input = RandomCase(rng, i % 2 == 1);
        std::string why;
        ASSERT_TRUE(RunDecoderFuzzCase(input.data(), input.size(), why)) << "case " << i << ": " << why;
    }
}

}  // namespace
}  // namespace morlanta::test
