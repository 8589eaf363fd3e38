// The first page of the viewer in kitty, and the page keys that move it.
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"
#include "e2e/kitty/kitty_ansi.h"
#include "support/utf8_columns.h"

namespace morlanta::test {
namespace {

TEST_F(KittyE2E, FirstPageShowsTheFileFromItsFirstLine) {
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 1); }))
        << term.LastScreen();
    // The Russian line, written in CP 866, shows as the letters iconv wrote.
    EXPECT_EQ(term.LastRows().at(kRussianLine), kRussianText);
}

TEST_F(KittyE2E, PageKeysMoveByTheTextRows) {
    // 23 text rows: PgDn starts the page 23 lines further on, PgUp goes back.
    struct Step {
        const char* keysym;
        int firstLine;
    };
    const Step steps[] = {{"Next", 24}, {"Next", 47}, {"Prior", 24}, {"Prior", 1}};
    for (const Step& s : steps) {
        ASSERT_TRUE(term.Key(s.keysym));
        EXPECT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) { return PageStartsAt(rows, s.firstLine); }))
            << "after " << s.keysym << ", the page should start at line " << s.firstLine << ":\n"
            << term.LastScreen();
    }
}

// Keys that reach the viewer together are each handled, in order: five Down
// keys move five lines, F7 with "abc" behind it opens the search on "abc".
TEST_F(KittyE2E, KeysTypedTogetherAreEachHandled) {
    ASSERT_TRUE(term.KeysAtOnce({"Down", "Down", "Down", "Down", "Down"}));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 6); }))
        << term.LastScreen();
    ASSERT_TRUE(term.KeysAtOnce({"F7", "a", "b", "c"}));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() > 5 && ColumnOf(rows[5], "abc") == 11;
    })) << term.LastScreen();
    ASSERT_TRUE(term.Key("Escape"));
    EXPECT_TRUE(term.WaitRowStartsWith(LastRow(), kNormalBarStart)) << term.LastScreen();
}

// The VGA colours the default (Blue) palette uses, as 24-bit values.
constexpr uint32_t kVgaBlue = 0x0000AA;
constexpr uint32_t kVgaCyan = 0x00AAAA;
constexpr uint32_t kVgaBlack = 0x000000;
constexpr uint32_t kVgaLightCyan = 0x55FFFF;
constexpr uint32_t kVgaYellow = 0xFFFF55;
constexpr uint32_t kVgaWhite = 0xFFFFFF;

std::string Hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c);
    return buf;
}

TEST_F(KittyE2E, FirstScreenShowsTheDefaultPaletteColours) {
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 1); }))
        << term.LastScreen();
    std::string ansi;
    ASSERT_TRUE(term.ReadScreenAnsi(ansi));
    const std::vector<std::vector<ColouredCell>> cells = ParseAnsiScreen(ansi);
    ASSERT_GE(cells.size(), 25u);

    // Text in light cyan on blue, numbers highlighted in white; the bar in
    // black on cyan with the key names in yellow and the indicator in blue.
    struct Span {
        int row, col;
        const char* text;
        uint32_t fg, bg;
    };
    const Span spans[] = {
        {1, 0, "Line ", kVgaLightCyan, kVgaBlue},
        {1, 5, "001", kVgaWhite, kVgaBlue},
        {1, 8, " of the kitty fixture", kVgaLightCyan, kVgaBlue},
        {24, 0, "F1", kVgaYellow, kVgaCyan},
        {24, 2, " Help  ", kVgaBlack, kVgaCyan},
        {24, 9, "F2", kVgaYellow, kVgaCyan},
        {24, 72, "F10", kVgaYellow, kVgaCyan},
        {24, 75, " Exit", kVgaBlack, kVgaCyan},
    };
    for (const Span& s : spans) {
        const std::vector<ColouredCell>& row = cells[s.row];
        std::string text(s.text);
        ASSERT_GE(row.size(), s.col + text.size()) << "row " << s.row;
        for (size_t i = 0; i < text.size(); ++i) {
            const ColouredCell& cell = row[s.col + i];
            EXPECT_EQ(cell.glyph, text.substr(i, 1)) << "row " << s.row << " col " << s.col + i;
            // A blank shows no foreground, which may be any.
            if (text[i] != ' ') {
                EXPECT_EQ(Hex(cell.fg), Hex(s.fg)) << "foreground, row " << s.row << " col " << s.col + i;
            }
            EXPECT_EQ(Hex(cell.bg), Hex(s.bg)) << "background, row " << s.row << " col " << s.col + i;
        }
    }
    // The wrap indicator after "F2 Wrap", whichever way it stands.
    for (int col = 16; col < 20; ++col) {
        if (cells[24][col].glyph != " ") {
            EXPECT_EQ(Hex(cells[24][col].fg), Hex(kVgaBlue)) << "col " << col;
        }
        EXPECT_EQ(Hex(cells[24][col].bg), Hex(kVgaCyan)) << "col " << col;
    }
}

}  // namespace
}  // namespace morlanta::test
