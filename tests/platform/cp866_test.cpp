/*
 * Checks the CP866 and UTF-8 conversions in both directions, at run time and while compiling,
 * against iconv or against glyphs written out by hand.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace morlanta {
namespace {

// glibc's iconv is the independent truth for the letters and box characters.
std::string IconvToUtf8(const std::string& in, const char* from) {
    iconv_t cd = iconv_open("UTF-8", from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Four bytes of room per input byte, plus four: a box character needs three in UTF-8, so one
    // input byte has 8 to fill.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // iconv lowers dstLeft by what it wrote: for "─" it goes from 8 to 5, so 3 bytes are kept.
    out.resize(out.size() - dstLeft);
    return out;
}

TEST(Cp866, UpperHalfMatchesIconv) {
    for (int b = 0x80; b < 0x100; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Cp866ToUtf8(one, true), IconvToUtf8(one, "CP866")) << "byte " << b;
    }
}

TEST(Cp866, ControlBytesBecomePcGlyphs) {
    EXPECT_EQ(Cp866ToUtf8(std::string("\x01\x0D\x0A\x1B\x7F", 5), true), "☺♪◙←⌂");
    // Built by count, since a NUL in a plain literal would end the string at length 0.
    EXPECT_EQ(Cp866ToUtf8(std::string(1, '\0'), true), " ");
    // Console messages keep their line ends.
    EXPECT_EQ(Cp866ToUtf8("a\r\n", false), "a\r\n");
}

TEST(Cp866, RoundTripThroughUtf8) {
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != 0x7F) all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(all, true)), all);
    // One question mark per character that CP866 lacks, not per UTF-8 byte: six bytes in, two out.
    EXPECT_EQ(Utf8ToCp866("日本"), "??");
}

// Texts converted while compiling give the bytes iconv gives for them.
constexpr Cp866Text kCompiled{"Ёё АБВ юя ─│┌┐└┘├┤┬┴ ▌ ~"};
// One byte per character: 19 visible ones and 5 blanks.
static_assert(kCompiled.length == 24);
static_assert(kCompiled.bytes[24] == '\0');

TEST(Cp866, TextsConvertedWhileCompilingMatchIconv) {
    EXPECT_EQ(IconvToUtf8(std::string(kCompiled.c_str(), kCompiled.length), "CP866"), "Ёё АБВ юя ─│┌┐└┘├┤┬┴ ▌ ~");
}

}  // namespace
}  // namespace morlanta
