// The Dec/Sum calculator under Shift and the PageStart tool under the right
// Alt: the number reader from a table, then whole runs of the viewer with
// the pointer, the modifiers and the clicks scripted.
#include "help/calculator.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

struct NumberCase {
    const char* text;
    int at;    // the pointer's cell in the text
    int room;  // cells to the end of the row (-1: the rest of the text)
    bool hex;
    bool found;
    uint32_t value;
    int digits;
};

TEST(ReadNumberAt, WordsUnderThePointer) {
    const NumberCase cases[] = {
        {"1F", 0, -1, true, true, 31, 2},
        {"1F", 0, -1, false, true, 1, 1},           // F is no decimal digit
        {"4294967295", 0, -1, false, true, 4294967295u, 10},
        {"4294967296", 0, -1, false, true, 429496729, 9},  // beyond 32 bits: nine digits
        {"12345678901", 0, -1, false, true, 1234567890, 10},
        {"FFFFFFFFF", 0, -1, true, true, 0xFFFFFFFFu, 8},  // at most eight hex digits
        {"0B800h;", 0, -1, true, true, 0xB800, 5},
        {"12345", 2, -1, false, true, 345, 3},        // from the pointer, not from the start
        {"12345", 0, 2, false, true, 12, 2},          // not beyond the last column
        {"7", 0, 1, true, true, 7, 1},
        {"abc", 0, -1, false, false, 0, 0},
        {"abc", 0, -1, true, true, 0xABC, 3},
        {"x12", 0, -1, true, false, 0, 0},
        {"-168", 0, -1, false, false, 0, 0},
        {"-168", 1, -1, false, true, 168, 3},
        {" 9", 0, -1, false, false, 0, 0},
        {"04cb:a7fc", 0, -1, true, true, 0x4CB, 4},
        {"Gg", 0, -1, true, false, 0, 0},
        {"99", 0, 0, false, false, 0, 0},
    };
    for (const NumberCase& c : cases) {
        const std::string text = c.text;
        const int room = c.room >= 0 ? c.room : static_cast<int>(text.size()) - c.at;
        NumberRead n;
        const bool found = ReadNumberAt(reinterpret_cast<const uint8_t*>(text.data()) + c.at, room, c.hex, n);
        EXPECT_EQ(found, c.found) << c.text << " at " << c.at;
        if (!found || !c.found) continue;
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.digits, c.digits) << c.text;
    }
}

std::string Top(VirtualConsole& c) { return c.RowRaw(0).substr(0, 80); }
std::string Field(VirtualConsole& c, int col) {
    std::string f = c.RowRaw(0).substr(static_cast<size_t>(col), 13);
    return f.substr(0, f.find_last_not_of(' ') + 1);
}

// One calculator scene: the first line of the file, where the pointer stands
// on it, the Shift held, the clicks made there (R add, L subtract, with the
// pointer moved to the column before each), and the value and sum fields.
struct Click {
    char button;  // 'R' or 'L'
    int col;
};
struct Scene {
    const char* name;
    const char* line;
    int col;
    uint16_t shift;
    std::vector<Click> clicks;
    const char* value;
    const char* sum;
    bool sumMarked;
};

TEST(DecSumScenario, ValueAndSumFromPointerAndClicks) {
    const Scene scenes[] = {
        {"left Shift reads hex", "1F here", 0, kLeftShiftBit, {}, "31", "", false},
        {"right Shift reads decimal", "1F here", 0, kRightShiftBit, {}, "1", "", false},
        {"ten digits beyond 32 bits", "4294967296", 0, kRightShiftBit, {}, "429,496,729", "", false},
        {"middle of a number", "12345", 2, kRightShiftBit, {}, "345", "", false},
        {"no digit", "hello 12", 1, kRightShiftBit, {}, "", "", false},
        {"two adds", "10 30", 0, kRightShiftBit, {{'R', 0}, {'R', 0}}, "10", "20", false},
        {"subtract below zero", "10 30", 0, kRightShiftBit, {{'R', 0}, {'R', 0}, {'L', 3}}, "30",
         "4,294,967,286", true},
        {"click where no value is shown", "10 x", 0, kRightShiftBit, {{'R', 0}, {'L', 3}}, "", "10", false},
        {"hex sum", "ff 1", 0, kLeftShiftBit, {{'R', 0}, {'R', 3}}, "1", "256", false},
    };
    for (const Scene& sc : scenes) {
        SCOPED_TRACE(sc.name);
        Session s({"/d", "a.txt"});
        s.dir().Write("a.txt", std::string(sc.line) + "\nsecond line\n");
        Viewer& v = s.viewer();
        VirtualConsole& con = s.console();
        con.MoveMouse(sc.col, 1).Press(sc.shift).Wait(3);
        for (const Click& k : sc.clicks) {
            con.MoveMouse(k.col, 1).Wait(2);
            con.Click(k.col, 1, k.button == 'R' ? kMouseRight : kMouseLeft).Wait(2);
        }
        std::string value, sum, top;
        uint8_t sumAttr = 0;
        con.Check([&](VirtualConsole& c) {
            top = Top(c);
            value = Field(c, 6);
            sum = Field(c, 27);
            sumAttr = c.AttrAt(27, 0);
        });
        con.Release(sc.shift).Wait(3);
        RunToEnd(s);
        EXPECT_EQ(top.substr(0, 5), " Dec:") << top;
        EXPECT_EQ(value, sc.value);
        EXPECT_EQ(sum, sc.sum);
        if (*sc.sum) {
            EXPECT_EQ(sumAttr, sc.sumMarked ? v.attrs.TopMarkAttr : v.attrs.TopNumberAttr);
        }
    }
}

TEST(DecSumScenario, CharacterFieldsAndTheMarkedDigits) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", "A 1F\n");
    Viewer& v = s.viewer();
    s.console().MoveMouse(0, 1).Press(kLeftShiftBit).Wait(3).Check([&](VirtualConsole& c) {
        const std::string top = Top(c);
        // " Dec:" template, the clock, the character and its code.
        EXPECT_EQ(top.substr(20, 6), "\xDE Sum:");
        EXPECT_EQ(top.substr(71, 8), "12:34:56");
        EXPECT_EQ(top.substr(43, 1), "A");
        EXPECT_EQ(c.AttrAt(43, 0), v.attrs.TopMarkAttr);
        EXPECT_EQ(top.substr(53, 2), "41");
        EXPECT_EQ(top.substr(62, 3), " 65");
        EXPECT_EQ(c.AttrAt(53, 0), v.attrs.TopNumberAttr);
        // "A" is a hex digit for the left Shift.
        EXPECT_EQ(Field(c, 6), "10");
        EXPECT_EQ(c.AttrAt(0, 1), 0x0B);  // Finding Text Background 0, foreground kept
    });
    s.console().MoveMouse(2, 1).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(c, 6), "31");
        EXPECT_EQ(c.AttrAt(0, 1), v.attrs.TextAttr);  // the old number lost its mark
        EXPECT_EQ(c.AttrAt(2, 1), 0x0F);              // "1" in Numbers, on the found background
        EXPECT_EQ(c.AttrAt(3, 1), 0x0B);
        EXPECT_EQ(c.AttrAt(4, 1), v.attrs.TextAttr);
        EXPECT_EQ(Top(c).substr(53, 2), "31");
    });
    // Past the end of the line (no file byte): only the character fields go.
    s.console().MoveMouse(30, 1).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Top(c).substr(43, 1), " ");
        EXPECT_EQ(Top(c).substr(53, 2), "  ");
        EXPECT_EQ(Top(c).substr(62, 3), "   ");
        EXPECT_EQ(Field(c, 6), "31");
    });
    s.console().Release(kLeftShiftBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 6, 5), "a.txt");
        EXPECT_EQ(c.AttrAt(2, 1), v.attrs.NumberAttr);
    });
    RunToEnd(s);
}

TEST(DecSumScenario, PointerOnRowZeroClearsTheSum) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", "10\n");
    VirtualConsole& con = s.console();
    con.MoveMouse(0, 1).Press(kRightShiftBit).Wait(3).Click(0, 1, kMouseRight).Wait(3);
    con.Check([&](VirtualConsole& c) { EXPECT_EQ(Field(c, 27), "10"); });
    con.MoveMouse(0, 0).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(c, 27), "");
        EXPECT_EQ(Field(c, 6), "");
        EXPECT_EQ(Top(c).substr(43, 1), " ");
        EXPECT_EQ(s.viewer().calc.decSum.calcSum, 0u);
    });
    // Back on the number, a click adds to a sum that starts from nothing.
    con.MoveMouse(0, 1).Wait(3).Click(0, 1, kMouseRight).Wait(3);
    con.Check([&](VirtualConsole& c) { EXPECT_EQ(Field(c, 27), "10"); });
    con.Release(kRightShiftBit).Wait(3);
    RunToEnd(s);
}

TEST(DecSumScenario, ASumStaysThroughARedrawWhileShiftIsHeld) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", "10\n");
    VirtualConsole& con = s.console();
    con.MoveMouse(0, 1).Press(kRightShiftBit).Wait(3).Click(0, 1, kMouseRight).Wait(3);
    s.Keys({keys::ShiftF1}).Check([&](VirtualConsole& c) { EXPECT_EQ(Field(c, 27), "10"); });
    con.Release(kRightShiftBit).Wait(3);
    // A new press starts from nothing.
    con.Press(kRightShiftBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(c, 27), "");
        EXPECT_EQ(Field(c, 6), "10");
    });
    con.Release(kRightShiftBit).Wait(3);
    RunToEnd(s);
}

TEST(DecSumScenario, NothingButTheClockInFullScreenMode) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", "10 and more\n");
    Viewer& v = s.viewer();
    s.Check([&](VirtualConsole&) { v.settings.remoteFullScreen = kOn; });
    s.Keys({keys::AltF9});
    s.console().MoveMouse(0, 0).Press(kRightShiftBit).Wait(3).Check([&](VirtualConsole& c) {
        ASSERT_TRUE(v.view.fullScreen);
        EXPECT_EQ(c.Text(0, 0, 11), "10 and more");
        EXPECT_EQ(c.Text(0, 71, 8), "12:34:56");
    });
    s.console().Release(kRightShiftBit).Wait(3);
    RunToEnd(s);
}

// 40 lines of 49 "x" and a line end: the byte at offset 300 starts line 7.
std::string FiftyByteLines() {
    std::string t;
    for (int i = 0; i < 40; ++i) t += std::string(49, 'x') + "\n";
    return t;
}

TEST(PageStartScenario, RightAltShowsThePageStartAndTheOffsetUnderThePointer) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", FiftyByteLines());
    VirtualConsole& con = s.console();
    s.Keys({keys::Down});  // the page starts at 50
    con.MoveMouse(0, 6).Press(kRightAltBit).Wait(3).Check([&](VirtualConsole& c) {
        const std::string top = Top(c);
        EXPECT_EQ(top.substr(0, 11), " PageStart:");
        EXPECT_EQ(Field(c, 12), "50");
        EXPECT_EQ(Field(c, 33), "300");
        EXPECT_EQ(Field(c, 54), "012C");
        EXPECT_EQ(top.substr(69, 10), "23/12/2026");
        EXPECT_EQ(c.AttrAt(33, 0), s.viewer().attrs.TopNumberAttr);
    });
    con.MoveMouse(3, 1).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(c, 33), "53");
        EXPECT_EQ(Field(c, 54), "35");
    });
    // Past the end of a line: the offset fields are empty.
    con.MoveMouse(60, 3).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(c, 33), "");
        EXPECT_EQ(Field(c, 54), "");
        EXPECT_EQ(Field(c, 12), "50");
    });
    con.Release(kRightAltBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 6, 5), "a.txt");
        EXPECT_EQ(c.Text(24, 0, 7), "F1 Help");
    });
    // The next press draws the line anew.
    con.MoveMouse(3, 1).Press(kRightAltBit).Wait(3).Check([&](VirtualConsole& c) { EXPECT_EQ(Field(c, 33), "53"); });
    con.Release(kRightAltBit).Wait(3);
    RunToEnd(s);
}

TEST(PageStartScenario, EightHexDigitsAboveFFFFAndNothingForTheLeftAlt) {
    Session s({"/d", "a.txt"});
    std::string text;
    for (int i = 0; i < 2000; ++i) text += std::string(49, 'x') + "\n";
    s.dir().Write("a.txt", text);
    VirtualConsole& con = s.console();
    s.Keys({keys::End});
    con.MoveMouse(0, 1).Press(kRightAltBit).Wait(3).Check([&](VirtualConsole& c) {
        const FilePos top = s.viewer().view.topPos;
        ASSERT_GT(top, 0xFFFFu);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(top));
        EXPECT_EQ(Field(c, 54), hex);
    });
    con.Release(kRightAltBit).Wait(3);
    con.Press(kLeftAltBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Top(c).find("PageStart"), std::string::npos) << Top(c);
        EXPECT_NE(Top(c).find("Toggle"), std::string::npos) << Top(c);
    });
    con.Release(kLeftAltBit).Wait(3);
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
