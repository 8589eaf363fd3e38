// UTF-8 as a character set of the file: the decoding of one character, the
// look of characters without a CP 866 glyph, malformed bytes and the
// detection, checked against glibc's iconv.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::IconvToUtf8;
using test::InCharset;

FileChar Decode(const std::string& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    return DecodeFileChar(kCharsetUtf8, p, p + s.size());
}

// Every character of CP 866 but the no-break space, written in UTF-8 by iconv,
// decodes to its own CP 866 byte in one step that takes the whole sequence.
TEST(Utf8Decode, EveryCp866CharacterRoundTrips) {
    int checked = 0;
    for (int b = 0x20; b <= 0xFE; ++b) {
        if (b == 0x7F) continue;  // a control in UTF-8, a glyph only on the DOS screen
        std::string utf8;
        ASSERT_TRUE(IconvToUtf8(std::string(1, static_cast<char>(b)), "CP866", utf8)) << b;
        const FileChar c = Decode(utf8 + "x");
        EXPECT_EQ(c.ch, b) << std::hex << b;
        EXPECT_EQ(c.length, utf8.size()) << std::hex << b;
        EXPECT_FALSE(c.substitute) << std::hex << b;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(Utf8Decode, LookAlikesAndSubstitutes) {
    struct Case {
        const char* what;
        const char* utf8;
        uint8_t ch;
        bool substitute;
    };
    const Case cases[] = {
        {"no-break space", "\u00A0", ' ', false},
        {"left single quote", "\u2018", '\'', false},
        {"right single quote", "\u2019", '\'', false},
        {"low single quote", "\u201A", '\'', false},
        {"left double quote", "\u201C", '"', false},
        {"right double quote", "\u201D", '"', false},
        {"low double quote", "\u201E", '"', false},
        {"hyphen", "\u2010", '-', false},
        {"figure dash", "\u2012", '-', false},
        {"en dash", "\u2013", '-', false},
        {"em dash", "\u2014", '-', false},
        {"horizontal bar", "\u2015", '-', false},
        {"minus sign", "\u2212", '-', false},
        {"ellipsis", "\u2026", '.', false},
        {"numero sign", "\u2116", 0xFC, false},
        {"degree sign", "\u00B0", 0xF8, false},
        {"square root", "\u221A", 0xFB, false},
        {"black square", "\u25A0", 0xFE, false},
        {"capital Yo", "\u0401", 0xF0, false},
        {"e acute", "\u00E9", kSubstituteChar, true},
        {"Greek alpha", "\u03B1", kSubstituteChar, true},
        {"CJK", "\u4E2D", kSubstituteChar, true},
        {"emoji", "\U0001F600", kSubstituteChar, true},
        {"C1 control", "\u0085", kSubstituteChar, true},
        {"right arrow", "\u2192", kSubstituteChar, true},
    };
    for (const Case& c : cases) {
        const std::string s = c.utf8;
        const FileChar f = Decode(s + "x");
        EXPECT_EQ(f.ch, c.ch) << c.what;
        EXPECT_EQ(f.length, s.size()) << c.what;
        EXPECT_EQ(f.substitute, c.substitute) << c.what;
    }
}

// A byte that is not part of a valid sequence is one cell; decoding goes on
// at the next byte.
TEST(Utf8Decode, MalformedBytesAreOneCellEach) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"lone continuation", "\x80"},
        {"lead without continuation", "\xD0" "A"},
        {"over-long slash", "\xC0\xAF"},
        {"over-long three-byte", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"FF", "\xFF"},
        {"three-byte lead before an ASCII byte", "\xE2\x94" "A"},
    };
    for (const Case& c : cases) {
        const std::string s = c.bytes;
        const FileChar f = Decode(s);
        EXPECT_EQ(f.length, 1) << c.what;
        EXPECT_TRUE(f.substitute) << c.what;
        EXPECT_EQ(f.ch, kSubstituteChar) << c.what;
    }
}

// A valid beginning that runs past the bytes given says so (length 0).
TEST(Utf8Decode, ASequenceCutByTheEndIsReportedAsCut) {
    for (const std::string& s : {std::string("\xD0"), std::string("\xE2\x94"), std::string("\xF0\x9F\x98")}) {
        const FileChar f = Decode(s);
        EXPECT_EQ(f.length, 0) << s.size();
    }
    // A wrong second byte is known to be wrong before the end.
    EXPECT_EQ(Decode("\xE0\x80").length, 1);
}

// In text that iconv wrote character by character, every byte lies as far
// from its character's first byte as the pieces say, and each first byte
// tells the length of its piece.
TEST(Utf8Boundary, BackToTheStartInTextIconvWrote) {
    std::string text;
    std::vector<size_t> startOf;  // for each byte, the offset of its character's first byte
    auto add = [&](const std::string& utf8) {
        const size_t start = text.size();
        text += utf8;
        startOf.resize(text.size(), start);
    };
    for (int b = 0x20; b <= 0xFE; ++b) {
        std::string utf8;
        ASSERT_TRUE(IconvToUtf8(std::string(1, static_cast<char>(b)), "CP866", utf8)) << b;
        add(utf8);
    }
    add("\U0001F600");  // four bytes
    add("x");
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(Utf8BackToStart(data + i, data, data + text.size())), i - startOf[i]) << i;
        if (startOf[i] != i) continue;
        const size_t next = std::find_if(startOf.begin() + static_cast<long>(i), startOf.end(),
                                         [&](size_t s) { return s != i; }) - startOf.begin();
        EXPECT_EQ(static_cast<size_t>(Utf8LengthOfLead(data[i])), next - i) << i;
    }
    // Continuation bytes, the over-long leads C0h and C1h and the leads past U+10FFFF begin nothing.
    for (int b = 0x80; b <= 0xC1; ++b) EXPECT_EQ(Utf8LengthOfLead(static_cast<uint8_t>(b)), 0) << b;
    for (int b = 0xF5; b <= 0xFF; ++b) EXPECT_EQ(Utf8LengthOfLead(static_cast<uint8_t>(b)), 0) << b;
}

// The faults: what does not hold a byte leaves it where it is.
TEST(Utf8Boundary, BackToTheStartTable) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t at;
        size_t floor;  // the lowest byte that may start the character
        size_t end;    // the bytes given
        int back;
    };
    const Case cases[] = {
        {"ASCII", "ab", 1, 0, 2, 0},
        {"a first byte", "\xD0\xB6", 0, 0, 2, 0},
        {"second of two", "\xD0\xB6", 1, 0, 2, 1},
        {"third of three", "\xE2\x82\xAC", 2, 0, 3, 2},
        {"fourth of four", "\xF0\x9F\x98\x80", 3, 0, 4, 3},
        {"a stray byte after ASCII", "a\x80", 1, 0, 2, 0},
        {"one byte past a whole character", "\xD0\xB6\xB6", 2, 0, 3, 0},
        {"four continuation bytes", "\x80\x80\x80\x80", 3, 0, 4, 0},
        {"continuation bytes after a lead four back", "\xF0\x9F\x98\x80\x80", 4, 0, 5, 0},
        {"an over-long form", "\xC0\x80", 1, 0, 2, 0},
        {"a surrogate", "\xED\xA0\x80", 2, 0, 3, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1, 0, 4, 0},
        {"the floor above the first byte", "\xE2\x82\xAC", 2, 1, 3, 0},
        {"the floor on the first byte", "\xE2\x82\xAC", 2, 0, 3, 2},
        {"a character the end cuts", "\xE2\x82\xAC", 1, 0, 2, 0},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(Utf8BackToStart(data + c.at, data + c.floor, data + c.end), c.back) << c.what;
    }
}

// Where the rows after a cut begin: past at most three continuation bytes,
// never onto the last byte given.
TEST(Utf8Boundary, PastContinuationsTable) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t at;
        size_t want;
    };
    const Case cases[] = {
        {"a first byte stays", "\xD0\xB6x", 0, 0},
        {"ASCII stays", "ab", 0, 0},
        {"the rest of a character", "\xD0\xB6x", 1, 2},
        {"the rest of four bytes", "\xF0\x9F\x98\x80x", 1, 4},
        {"at most three", "\x80\x80\x80\x80x", 0, 3},
        {"never the last byte", "\xD0\xB6", 1, 1},
        {"stops before the last byte", "\xE2\x82\xAC", 1, 2},
        {"nothing given", "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(PastUtf8Continuations(data, c.at, c.bytes.size()), c.want) << c.what;
    }
}

const char kRussianText[] =
    "Он шёл по длинной дороге через лес и поле, и думал о том, что осенью дни становятся "
    "короче, а ночи длиннее. На краю деревни стоял старый дом с высокой крышей; в окнах "
    "горел свет, и из трубы поднимался тонкий серый дым.\r\n";

std::string Repeat(const std::string& s, size_t size) {
    std::string out;
    while (out.size() < size) out += s;
    out.resize(size);
    return out;
}

uint8_t Choose(const std::string& block, bool guess8Bit, uint8_t current, uint8_t last8Bit = kCharsetDos) {
    return ChooseCharset(reinterpret_cast<const uint8_t*>(block.data()), block.size(), guess8Bit, current, last8Bit);
}

// The Russian locale guesses among the 8-bit sets too; the English one keeps
// the current set unless the block is UTF-8.
TEST(Utf8Detection, TableOfFilesInBothLocales) {
    const std::string ascii = Repeat("Plain ASCII text, nothing else.\n", 25000);
    std::string oneInAscii = ascii;
    oneInAscii.replace(12000, 2, "\u00E9");  // é
    // The block ends in the middle of a Russian letter.
    const std::string cut = Repeat(kRussianText, 25000);
    ASSERT_EQ(static_cast<uint8_t>(cut.back()) & 0xC0, 0xC0);
    const std::string koi = InCharset(kRussianText, "KOI8-R");
    const std::string win = InCharset(kRussianText, "CP1251");
    const std::string dos = InCharset(kRussianText, "CP866");
    const std::string iso = InCharset(kRussianText, "ISO-8859-5");
    const std::string mac = InCharset(kRussianText, "MAC-CYRILLIC");
    struct Case {
        const char* what;
        std::string block;
        uint8_t russian;
        uint8_t english;
    };
    const Case cases[] = {
        {"UTF-8 Russian", kRussianText, kCharsetUtf8, kCharsetUtf8},
        {"one multi-byte character in ASCII", oneInAscii, kCharsetUtf8, kCharsetUtf8},
        {"a letter cut by the block's end", cut, kCharsetUtf8, kCharsetUtf8},
        {"KOI8-R", koi, kCharsetKoi, kCharsetMac},
        {"Windows-1251", win, kCharsetWin, kCharsetMac},
        {"CP 866", dos, kCharsetDos, kCharsetMac},
        {"ISO 8859-5", iso, GuessCharset(reinterpret_cast<const uint8_t*>(iso.data()), iso.size()), kCharsetMac},
        {"Macintosh", mac, GuessCharset(reinterpret_cast<const uint8_t*>(mac.data()), mac.size()), kCharsetMac},
        {"pure ASCII", ascii, kCharsetDos, kCharsetMac},
        {"empty", "", kCharsetDos, kCharsetMac},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Choose(c.block, true, kCharsetMac), c.russian) << c.what;
        EXPECT_EQ(Choose(c.block, false, kCharsetMac), c.english) << c.what;
    }
    // Four CP 866 letters that form a valid sequence of an unassigned plane
    // (ёлка) leave a CP 866 text in CP 866.
    const std::string yolka = "Numbered lines\n" + InCharset("ёлка\n", "CP866");
    EXPECT_EQ(Choose(yolka, true, kCharsetMac), kCharsetDos);
    // A real character of plane 1 still counts.
    EXPECT_EQ(Choose("smile \U0001F600\n", false, kCharsetMac), kCharsetUtf8);
    // None of the 8-bit texts is taken for UTF-8.
    for (const std::string* s : {&koi, &win, &dos, &iso, &mac}) {
        EXPECT_FALSE(LooksLikeUtf8(reinterpret_cast<const uint8_t*>(s->data()), s->size()));
    }
}

// A UTF-8 text with a few stray bytes (a Latin-1 byte in a log, a file cut
// and joined) is still UTF-8; one with too many is not, and no text of the
// 8-bit sets, however long, comes near the rule.
TEST(Utf8Detection, StrayBytesAreToleratedUpToTheRule) {
    const std::string utf8 = Repeat(kRussianText, 25000);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(utf8.data());
    const Utf8Evidence whole = CountUtf8Evidence(data, utf8.size());
    ASSERT_EQ(whole.malformed, 0u);
    std::string oneStray = utf8;
    oneStray[5000] = '\xE9';  // a Latin-1 é over the first byte of a letter: its second byte strays too
    std::string joined = utf8.substr(0, 9001) + utf8.substr(9002);  // a letter cut in two
    std::string fourLetters = "log line\n\xE9t\xE9 " + Repeat("\u00E9", 8) + "\n";  // 2 strays, 4 letters
    std::string manyStrays = utf8;
    for (size_t at = 0; at + 2 < manyStrays.size(); at += 20) manyStrays[at] = '\xFF';
    struct Case {
        const char* what;
        std::string block;
        bool utf8;
    };
    const Case cases[] = {
        {"one Latin-1 byte", oneStray, true},
        {"a letter cut in two", joined, true},
        {"two strays, four letters: fewer than 20 a stray", fourLetters, false},
        {"one stray byte in every 20", manyStrays, false},
        {"one stray byte and three letters", "\xFF \u00E9\u00E9\u00E9", false},
        {"one stray byte and 20 letters", "\xFF " + Repeat("\u00E9", 40), true},
        {"one stray byte and 19 letters", "\xFF " + Repeat("\u00E9", 38), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LooksLikeUtf8(reinterpret_cast<const uint8_t*>(c.block.data()), c.block.size()), c.utf8) << c.what;
        EXPECT_EQ(Choose(c.block, false, kCharsetKoi), c.utf8 ? kCharsetUtf8 : kCharsetKoi) << c.what;
    }
    // The same Russian text in each 8-bit set, a whole block of it.
    for (const char* set : {"CP866", "KOI8-R", "CP1251", "ISO-8859-5", "MAC-CYRILLIC"}) {
        const std::string block = InCharset(utf8.substr(0, 24000), set);
        const Utf8Evidence e = CountUtf8Evidence(reinterpret_cast<const uint8_t*>(block.data()), block.size());
        EXPECT_LT(uint64_t{e.multiByte}, uint64_t{e.malformed}) << set;
        EXPECT_FALSE(LooksLikeUtf8(reinterpret_cast<const uint8_t*>(block.data()), block.size())) << set;
    }
}

// A file that is not UTF-8 never takes UTF-8 from the file before it: the
// guess where it is on, else the last 8-bit set used, else DOS.
TEST(Utf8Detection, TheUtf8SetIsNotCarriedToAFileOutsideIt) {
    const std::string dos = InCharset(kRussianText, "CP866");
    EXPECT_EQ(Choose(dos, false, kCharsetUtf8, kCharsetDos), kCharsetDos);
    EXPECT_EQ(Choose(dos, false, kCharsetUtf8, kCharsetKoi), kCharsetKoi);
    EXPECT_EQ(Choose(dos, true, kCharsetUtf8, kCharsetKoi), kCharsetDos);
    // A damaged last set reads as DOS; an 8-bit current set stays.
    EXPECT_EQ(Choose(dos, false, kCharsetUtf8, kCharsetUtf8), kCharsetDos);
    EXPECT_EQ(Choose(dos, false, kCharsetUtf8, 77), kCharsetDos);
    EXPECT_EQ(Choose(dos, false, kCharsetWin, kCharsetKoi), kCharsetWin);
}

// On the page: a Russian UTF-8 text in its CP 866 cells as in the 8-bit
// sets, and every character beyond CP 866 (typographic punctuation, accented
// Latin letters) as itself, one cell a character.
TEST(Utf8OnThePage, TextShowsAsItselfOneCellACharacter) {
    test::ViewerHarness h("Ёж и ёжик \u2014 \u201CСъешь\u201D же ещё\u2026 GNOME\u2019s \u00E9t\u00E9\n"
                          "\u2554\u2550\u2557 \u2116 5\n");
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.charset = kCharsetUtf8;
    Redraw(h.v());
    EXPECT_EQ(test::TextRow(h, 0), "Ёж и ёжик \u2014 \u201CСъешь\u201D же ещё\u2026 GNOME\u2019s \u00E9t\u00E9");
    EXPECT_EQ(test::TextRow(h, 1), "╔═╗ № 5");
    // The Cyrillic letters and the frames are CP 866 cells, as in the 8-bit sets.
    const ScreenCell* row = h.console().Cells() + h.console().ScreenCols();
    EXPECT_EQ(row[0].ch, 0xF0);
    EXPECT_EQ(row[0].glyph, 0u);
    EXPECT_EQ(row[10].glyph, 0x2014u);
    EXPECT_EQ(row[10].ch, '-');  // its CP 866 look-alike, for the places that must be CP 866
}

// Malformed bytes are one substitute each, in the reverse of the text's
// colours; the character after is whole.
TEST(Utf8OnThePage, MalformedBytesShowAsSubstitutes) {
    test::ViewerHarness h("a\x80" "b\xC0\xAF" "c\xED\xA0\x80" "d\xD0\n" "e\xD0\xB6 \uFFFD\n");
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.charset = kCharsetUtf8;
    Redraw(h.v());
    EXPECT_EQ(test::TextRow(h, 0), "a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFDd\uFFFD");
    EXPECT_EQ(test::TextRow(h, 1), "eж \uFFFD");
    const uint8_t text = h.console().AttrAt(0, 1);
    const uint8_t reversed = static_cast<uint8_t>((text << 4) | (text >> 4));
    for (int col : {1, 3, 4, 6, 7, 8, 10}) EXPECT_EQ(h.console().AttrAt(col, 1), reversed) << col;
    // A U+FFFD of the text itself is drawn in the text's colours.
    EXPECT_EQ(h.console().AttrAt(3, 2), text);
}

// The last byte of the file is a cut lead byte: one substitute a byte.
TEST(Utf8OnThePage, ALeadByteAtTheEndOfTheFile) {
    test::ViewerHarness h("end\xE2\x94");
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.charset = kCharsetUtf8;
    Redraw(h.v());
    EXPECT_EQ(test::TextRow(h, 0), "end\uFFFD\uFFFD");
}

}  // namespace
}  // namespace morlanta
