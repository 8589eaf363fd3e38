/*
 * Checks the routines that write text and attributes into screen cells, and the number parsers and
 * formatters that go with them. The drawing tests write through a viewer and read the result back
 * from the virtual console, while parsing and formatting are tested on plain values in tables of
 * cases. Many cases stand in pairs on either side of a limit, so a change of range shows up at
 * once.
 */
#include "ui/cell_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

// GoogleTest builds a new fixture for each test, so every one starts with a fresh viewer, a blank
// 80 by 25 screen and no leftover attribute.
class CellWrites : public ::testing::Test {
protected:
    CellWrites() : h("abc") {}
    Viewer& v() { return h.v(); }
    std::string Cells(int col, int row, int n) { return h.console().RowRaw(row).substr(col, n); }
    ViewerHarness h;
};

TEST_F(CellWrites, HexDigitsMostSignificantFirst) {
    PutHex16(v(), 10, 3, 0x1C0D);
    PutHex8(v(), 20, 3, 0x0A);
    EXPECT_EQ(Cells(10, 3, 4), "1C0D");
    EXPECT_EQ(Cells(20, 3, 2), "0A");
}

TEST_F(CellWrites, WritesUseTheCurrentAttributeAndRecolouringKeepsCharacters) {
    v().out.currentAttr = 0x4E;
    PutText(v(), 5, 2, "hello");
    EXPECT_EQ(Cells(5, 2, 5), "hello");
    EXPECT_EQ(h.console().AttrAt(9, 2), 0x4E);
    // The background is the high four bits and the foreground the low four: 4Eh becomes 1Eh with
    // background 1, and 4Ah with foreground Ah. SetAttribute replaces both.
    SetBackground(v(), 5, 2, 2, 0x1);
    SetForeground(v(), 7, 2, 1, 0xA);
    SetAttribute(v(), 8, 2, 1, 0x70);
    EXPECT_EQ(Cells(5, 2, 5), "hello");
    EXPECT_EQ(h.console().AttrAt(5, 2), 0x1E);
    EXPECT_EQ(h.console().AttrAt(7, 2), 0x4A);
    EXPECT_EQ(h.console().AttrAt(8, 2), 0x70);
    // Column 10 is the first cell after the five letters, so it must keep the console's initial
    // attribute.
    EXPECT_EQ(h.console().AttrAt(10, 2), 0x07);
    PutRun(v(), 0, 4, '*', 0);  // a count of 0 writes nothing
    EXPECT_EQ(Cells(0, 4, 1), " ");
}

TEST_F(CellWrites, WritesOutsideTheScreenAreDropped) {
    v().out.currentAttr = 0x1F;
    PutText(v(), 78, 24, "abcd");
    // Columns 78 and 79 are the last two of the row, so "cd" has no room and must not run on
    // elsewhere.
    EXPECT_EQ(Cells(78, 24, 2), "ab");
    PutCell(v(), -1, 0, 'x');
    PutCell(v(), 0, 25, 'x');
    EXPECT_EQ(h.console().Screen().find('x'), std::string::npos);
}

TEST(Shadow, AttributeRule) {
    struct Case {
        uint8_t attr, shadow;
    };
    // In these cases the background plays no part. The shadow is the low three bits of the
    // foreground, with 0 turned into 8 so that it stays visible: 3Bh gives 3 and 48h gives 8. A
    // foreground of Eh is the exception and gives 7, not 6.
    const Case cases[] = {{0x1F, 0x07}, {0x6E, 0x07}, {0x70, 0x08}, {0x3B, 0x03}, {0x19, 0x01},
                          {0x48, 0x08}, {0x21, 0x01}, {0x7D, 0x05}, {0xF7, 0x07}};
    for (Case c : cases) EXPECT_EQ(ShadowOf(c.attr), c.shadow) << std::hex << int(c.attr);
}

TEST(Parsing, Decimal) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    // Length and value are limited separately: "00000000001" fails for its eleven characters
    // although its value is 1, while "9999999999" has ten digits but exceeds 32 bits.
    const Case cases[] = {
        {"0", true, 0},          {"4294967295", true, 0xFFFFFFFFu}, {"4294967296", false, 0},
        {"9999999999", false, 0}, {"00000000001", false, 0},        {"", false, 0},
        {"12 3", false, 0},       {"-1", false, 0},                 {"1,000", false, 0},
        {"0000000123", true, 123},
    };
    for (Case c : cases) {
        uint32_t value = 77;
        EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
        // The value is compared only after a success, so these cases do not settle what a failed
        // parse leaves in it.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// File offsets: 19 decimal digits up to 2^63 - 1, 16 hexadecimal digits.
TEST(Parsing, Offsets) {
    struct Case {
        bool hex;
        const char* text;
        bool ok;
        uint64_t value;
    };
    // The two forms have different ceilings. Nineteen nines pass the limit on length but exceed
    // 2^63 - 1 and fail, whereas hexadecimal offsets may fill all 64 bits.
    const Case cases[] = {
        {false, "0", true, 0},
        {false, "4294967296", true, 4294967296u},
        {false, "00000000001", true, 1},
        {false, "9223372036854775807", true, 9223372036854775807u},
        {false, "9223372036854775808", false, 0},
        {false, "9999999999999999999", false, 0},
        {false, "18446744073709551616", false, 0},
        {false, "00000000000000000001", false, 0},  // twenty characters
        {false, "", false, 0},
        {false, "1f", false, 0},
        {true, "1000F4240", true, 0x1000F4240u},
        {true, "ffffffffffffffff", true, 0xFFFFFFFFFFFFFFFFu},
        {true, "10000000000000000", false, 0},  // seventeen digits
        {true, "", false, 0},
        {true, "12g", false, 0},
    };
    for (Case c : cases) {
        uint64_t value = 77;
        EXPECT_EQ(c.hex ? ParseHexOffset(c.text, value) : ParseDecimalOffset(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Parsing, Hex) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    // Both letter cases are accepted, even mixed. Eight digits fill 32 bits, and the ninth in
    // "100000000" makes it 2^32, which must fail.
    const Case cases[] = {{"ffFF", true, 0xFFFF}, {"FFFFFFFF", true, 0xFFFFFFFFu}, {"100000000", false, 0},
                          {"", false, 0},         {"1g", false, 0},                {"0", true, 0}};
    for (Case c : cases) {
        uint32_t value = 77;
        EXPECT_EQ(ParseHex(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Formatting, GroupedDecimal) {
    struct Case {
        uint64_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"},
                          {999999999, "999,999,999"}, {1000000000, "1,000,000,000"}, {4294967295u, "4,294,967,295"},
                          {4294967296u, "4,294,967,296"}, {5368709120u, "5,368,709,120"},
                          {9223372036854775807u, "9,223,372,036,854,775,807"},
                          {18446744073709551615u, "18,446,744,073,709,551,615"}};
    for (Case c : cases) {
        // The buffer must hold the longest result: the largest 64-bit value takes 20 digits, 6
        // separators and the terminator. The returned length leaves the terminator out.
        char out[kGroupedChars];
        int len = FormatGrouped(c.value, out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.text)));
    }
}

// Sizes and offsets for a field of 14 cells: separators while they fit,
// then the digits alone, then whole TiB (2^40 bytes).
TEST(Formatting, GroupedToFitAField) {
    struct Case {
        uint64_t value;
        const char* text;
    };
    // 99,999,999,999 fills the 14 cells exactly; one more would need 15, so the separators go. At
    // fifteen digits the plain number no longer fits either, and 10^14 / 2^40 = 90.9 is cut to 90
    // rather than rounded.
    const Case cases[] = {{0, "0"},
                          {4294967296u, "4,294,967,296"},
                          {99999999999u, "99,999,999,999"},
                          {100000000000u, "100000000000"},
                          {99999999999999u, "99999999999999"},
                          {100000000000000u, "90 TiB"},
                          {9223372036854775807u, "8,388,607 TiB"}};
    for (Case c : cases) {
        char out[kGroupedChars];
        int len = FormatGroupedToFit(c.value, 14, out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.text)));
    }
}

TEST(TextHelpers, UpperCp866) {
    // a..z, а..п (A0h-AFh), р..я (E0h-EFh) and ё (F1h); the rest stays.
    char text[] = "az\xA0\xAF\xE0\xEF\xF1\xF0\x80\xB3{";
    // The ranges move by different distances: A0h-AFh down by 20h, E0h-EFh down by 50h and F1h
    // down by 1. The brace follows z directly in ASCII and so guards the upper end of that range.
    UpperCp866(text);
    EXPECT_STREQ(text, "AZ\x80\x8F\x90\x9F\xF0\xF0\x80\xB3{");
    EXPECT_EQ(TextLength(text), 11);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST_F(CellWrites, OutFamilyCountsWhatItWritesAndStopsAtTheEnd) {
    char buf[6] = {};
    // The limit is one less than the array, whose last byte starts as zero, so the text can be
    // compared as a string.
    SetOutBuffer(v(), buf, 5);
    for (char ch : {'1', 'C', '0', 'D', ' ', 'x', 'y'}) OutChar(v(), ch);  // only five fit
    EXPECT_STREQ(buf, "1C0D ");
    EXPECT_EQ(v().out.buffer.written, 5);
    // With the buffer full, a number is dropped as characters are: neither the text nor the count
    // may change.
    OutDecimal8(v(), 255);
    EXPECT_STREQ(buf, "1C0D ");
    EXPECT_EQ(v().out.buffer.written, 5);
}

TEST_F(CellWrites, OutDecimal8HasNoLeadingZeros) {
    struct Case {
        uint8_t value;
        const char* text;
    };
    // The values lie around each change of digit count; 10 and 100 also show that zeros after the
    // first digit are kept.
    for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{10, "10"}, Case{99, "99"}, Case{100, "100"}, Case{255, "255"}}) {
        char buf[4] = {};
        SetOutBuffer(v(), buf, 3);
        OutDecimal8(v(), c.value);
        EXPECT_STREQ(buf, c.text);
    }
}

}  // namespace
}  // namespace morlanta::test
