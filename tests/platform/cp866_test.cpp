/*
 * Checks the conversions between CP 866 bytes, UTF-8 and the glyphs that stand for control bytes.
 * The upper half of the code page and a text converted while compiling are compared with iconv,
 * through IconvToUtf8. Control bytes, names and message lines are compared with written-out
 * results instead, since a glyph or a '?' takes the place of the character there. OnlyGlyphs
 * judges name and line results as a whole, and one test feeds it bad text to prove that it can
 * refuse.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "support/glyph_text.h"

namespace morlanta {
namespace {

using test::OnlyGlyphs;

// glibc's iconv is the independent truth for the letters and box characters.
std::string IconvToUtf8(const std::string& in, const char* from) {
    iconv_t cd = iconv_open("UTF-8", from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // iconv lowers dstLeft by the bytes it wrote, so this keeps just those: for the single byte
    // 0x80 the room is 8, two bytes are written, 6 are left and the result is 2 long.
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
    // Built by count, because a string made from the literal "\0" alone would be empty.
    EXPECT_EQ(Cp866ToUtf8(std::string(1, '\0'), true), " ");
    // Console messages keep their line ends.
    EXPECT_EQ(Cp866ToUtf8("a\r\n", false), "a\r\n");
}

TEST(Cp866, RoundTripThroughUtf8) {
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) {
        // 0x7F comes out as a glyph, as do the bytes below 0x20 where the loop does not start; the
        // other 223 must survive both ways.
        if (b != 0x7F) all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(all, true)), all);
    EXPECT_EQ(Utf8ToCp866("日本"), "??");
}

// Names reach a terminal outside the screen as the glyphs the screen shows.
TEST(Cp866, NamesBecomeTheGlyphsTheScreenShows) {
    // A hex escape swallows every hex digit after it, so literals are split before such a digit.
    // One '?' stands for a character, not a byte: the three bytes of U+202E give one.
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"ESC", "a\x1b" "b", "a←b"},
        {"CSI 2 J", "\x1b[2J.txt", "←[2J.txt"},
        {"OSC 52, ended by BEL", "\x1b]52;c;aGk=\x07", "←]52;c;aGk=•"},
        {"OSC 52, ended by ST", "\x1b]52;c;aGk=\x1b\\", "←]52;c;aGk=←\\"},
        {"C1 CSI as a raw byte", "\x9b" "2J", "?2J"},
        {"C1 CSI as UTF-8 U+009B", "\xC2\x9B" "2J", "?2J"},
        {"C1 OSC as UTF-8 U+009D", "\xC2\x9D" "52", "?52"},
        {"RLO U+202E", "evil\xE2\x80\xAEtxt.exe", "evil?txt.exe"},
        {"isolates U+2066..2069", "\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9", "?a?b?c?"},
        {"LRM and RLM U+200E/F", "\xE2\x80\x8E" "x\xE2\x80\x8F", "?x?"},
        {"zero width space U+200B", "a\xE2\x80\x8B" "b", "a?b"},
        {"DEL", "a\x7f", "a⌂"},
        {"CR, LF, TAB, BEL", "\r\n\t\a", "♪◙○•"},
        {"a Cyrillic name stays readable", "Отчёт за 2026.txt", "Отчёт за 2026.txt"},
        {"a name outside CP 866", "日本.txt", "??.txt"},
        {"a cut UTF-8 sequence", "\xD0", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = NameGlyphs(c.name);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(OnlyGlyphs(shown));
    }
}

TEST(Cp866, EveryByteOfANameComesOutAsAGlyph) {
    // A lone byte from 0x80 up is never complete UTF-8, so half of this loop is malformed input.
    for (int b = 0; b < 0x100; ++b) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(OnlyGlyphs(NameGlyphs(std::string(1, static_cast<char>(b)))));
    }
}

// The check above would pass by itself if it let through what a hostile
// name holds.
TEST(Cp866, TheGlyphCheckRefusesEveryHostileCharacter) {
    // \xC0\x9B is the overlong form of ESC: its payload bits make 0x1B.
    for (const char* raw : {"\x1b", "\x07", "\r", "\x7f", "\x9b", "\xC2\x9B", "\xC2\x85", "\xE2\x80\xAE", "\xE2\x81\xA6",
                            "\xE2\x81\xA9", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xEF\xBB\xBF", "\xC0\x9B", "\xD0"})
        EXPECT_FALSE(OnlyGlyphs(raw)) << testing::PrintToString(raw);
    EXPECT_TRUE(OnlyGlyphs("Отчёт ←♪◙ ╔═╗ ?"));
    EXPECT_FALSE(OnlyGlyphs("a\r\n"));
    EXPECT_TRUE(OnlyGlyphs("a\r\n", true));
}

// A console message keeps its CR LF line ends; a name within it is glyphs.
TEST(Cp866, LineTextKeepsOnlyItsLineEnds) {
    // CR and LF survive only as a pair; alone, each turns into its glyph.
    const struct {
        std::string cp866;
        std::string shown;
    } cases[] = {
        {"Settings: /a\x1b[2J/Morlanta.INI\r\n", "Settings: /a←[2J/Morlanta.INI\r\n"},
        {"one\r\ntwo\r\n\r\n", "one\r\ntwo\r\n\r\n"},
        {"lone\rCR, lone\nLF\x07\x7f", "lone♪CR, lone◙LF•⌂"},
        {"\x8f\xe0\xa8\xa2\xa5\xe2", "Привет"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp866ToLineText(c.cp866), c.shown);
        EXPECT_TRUE(OnlyGlyphs(Cp866ToLineText(c.cp866), true));
    }
}

// Texts converted while compiling give the bytes iconv gives for them.
constexpr Cp866Text kCompiled{"Ёё АБВ юя ─│┌┐└┘├┤┬┴ ▌ ~"};
// The length counts one byte for each character, not the UTF-8 bytes of the literal, and the
// closing zero follows at index 24.
static_assert(kCompiled.length == 24);
static_assert(kCompiled.bytes[24] == '\0');

TEST(Cp866, TextsConvertedWhileCompilingMatchIconv) {
    EXPECT_EQ(IconvToUtf8(std::string(kCompiled.c_str(), kCompiled.length), "CP866"), "Ёё АБВ юя ─│┌┐└┘├┤┬┴ ▌ ~");
}

}  // namespace
}  // namespace morlanta
