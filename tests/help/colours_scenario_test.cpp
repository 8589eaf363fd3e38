// The palette menu and the colour dialog through whole runs of the viewer:
// what the screen shows while they run, what they keep, and the palette's
// bytes in the settings file afterwards and in the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"
#include "support/settings_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr size_t kPaletteOffset = 243 + 200;  // the settings block's header, then the palette's offset in it
const char* kIni = "bin/Morlanta.INI";

// The slot values of the preset tables, written out by hand.
const std::string kBlue("\x01\x0B\x00\x0E\x0F\x07\x03\x03\x09\x02\x0D\x03\x00\x01\x03\x00\x01\x0E", 18);
const std::string kGray1("\x08\x03\x01\x02\x07\x02\x07\x03\x03\x07\x09\x03\x00\x01\x03\x00\x01\x01", 18);
const std::string kCyan("\x03\x00\x0B\x0E\x0F\x08\x0B\x01\x08\x0A\x09\x0B\x01\x08\x0B\x06\x09\x01", 18);
const std::string kWhite("\x07\x00\x08\x0F\x0F\x08\x08\x08\x08\x08\x08\x08\x07\x0F\x08\x07\x07\x0F", 18);

std::string PaletteOf(const Viewer& v) {
    return std::string(reinterpret_cast<const char*>(v.settings.palette), 18);
}

std::vector<uint8_t> Attrs(VirtualConsole& c) {
    std::vector<uint8_t> a;
    for (int r = 0; r < c.ScreenRows(); ++r)
        for (int col = 0; col < c.ScreenCols(); ++col) a.push_back(c.AttrAt(col, r));
    return a;
}

struct StoredRun {
    std::string ini;
    int exitCode = -1;
};

// A run on a.txt (100 numbered lines) with the settings file given, or none.
StoredRun RunWith(std::initializer_list<KeyWord> ks, const std::string& ini = "",
            std::function<void(Session&)> more = nullptr) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    if (!ini.empty()) s.dir().Write(kIni, ini);
    s.Keys(ks);
    if (more) more(s);
    StoredRun r;
    r.exitCode = s.Run().exitCode;
    EXPECT_EQ(s.console().PendingSteps(), 0u);
    r.ini = s.dir().Read(kIni);
    return r;
}

TEST(PaletteMenuScenario, DownThenEscKeepsThePresetMovedToAndTheFileStoresIt) {
    const StoredRun r = RunWith({CtrlF5}, "", [](Session& s) {
        s.Check([](VirtualConsole& c) {
             EXPECT_EQ(c.Text(2, 1, 9), " Last    ");
             EXPECT_EQ(c.Text(10, 1, 9), " White   ");
             EXPECT_EQ(c.AttrAt(1, 2), 0x31);
             EXPECT_EQ(c.AttrAt(30, 12), 0x1B);  // the page behind, in Blue
         })
            .Keys({Down, Down, Down, Down})
            .Check([&](VirtualConsole& c) {
                // Gray 1 previewed: text background 8, foreground 3.
                EXPECT_EQ(c.Text(6, 1, 9), " Gray 1  ");
                EXPECT_EQ(c.AttrAt(30, 12), 0x83);
                EXPECT_EQ(c.AttrAt(3, 24), 0x30);  // BottomString 3 / 0
                EXPECT_EQ(PaletteOf(s.viewer()), kGray1);
            })
            .Keys({Esc})
            .Check([](VirtualConsole& c) {
                EXPECT_EQ(c.Text(2, 0, 6), "line 2");  // the menu is gone
                EXPECT_EQ(c.AttrAt(3, 2), 0x83);
            })
            .Keys({Esc});
    });
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.ini.size(), 5681u);
    EXPECT_EQ(r.ini.substr(kPaletteOffset, 18), kGray1);
}

TEST(PaletteMenuScenario, SpacePicksWhiteAndLastBringsBackThePaletteOfBefore) {
    const StoredRun first = RunWith({CtrlF5, Up, Enter, Esc});  // Up wraps to White
    EXPECT_EQ(first.ini.substr(kPaletteOffset, 18), kWhite);
    // The next run starts in White; Blue previewed, then Last, then Enter.
    const StoredRun second = RunWith({CtrlF5, Down, Up, Enter}, first.ini, [](Session& s) {
        s.Check([&](VirtualConsole& c) {
             EXPECT_EQ(PaletteOf(s.viewer()), kWhite);
             EXPECT_EQ(c.AttrAt(3, 2), 0x70);
         }).Keys({Esc});
    });
    EXPECT_EQ(second.ini.substr(kPaletteOffset, 18), kWhite);
}

TEST(PaletteMenuScenario, EveryClassShowsWhileItRunsAndTheOptionsComeBack) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", std::string(20, ' ') + "x = 12; ; note\n");
    Viewer& v = s.viewer();
    s.Check([&](VirtualConsole&) {
        v.settings.highlight = kOff;
        v.settings.hlComment = kOff;
    });
    s.Keys({CtrlF5}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(IsOn(v.settings.highlight));
        EXPECT_EQ(c.AttrAt(24, 1), v.attrs.NumberAttr);  // "12", right of the menu
        EXPECT_EQ(c.AttrAt(30, 1), v.attrs.CommentAttr);
    });
    s.Keys({Esc}).Check([&](VirtualConsole& c) {
        EXPECT_FALSE(IsOn(v.settings.highlight));
        EXPECT_FALSE(IsOn(v.settings.hlComment));
        EXPECT_EQ(c.AttrAt(24, 1), v.attrs.TextAttr);
    });
    RunToEnd(s);
}

// The colour dialog.

TEST(ColourDialogScenario, OpensWithTheSlotListOverTheSamplePage) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    Viewer& v = s.viewer();
    s.Keys({AltF5}).Check([&](VirtualConsole& c) {
        // The list: single frame from row 1, column 0, 25 columns inside.
        EXPECT_EQ(c.Text(1, 0, 1), "┌");
        EXPECT_EQ(c.Text(1, 26, 1), "┐");
        EXPECT_EQ(c.Text(20, 0, 1), "└");
        EXPECT_EQ(c.Text(2, 1, 25), "     Text Background     ");
        EXPECT_EQ(c.Text(4, 1, 25), " Finding Text Background ");
        EXPECT_EQ(c.Text(19, 1, 25), "       FunctionKey       ");
        EXPECT_EQ(c.AttrAt(1, 2), 0x31);  // the bar on slot 0
        EXPECT_EQ(c.AttrAt(1, 3), 0x70);
        EXPECT_EQ(c.AttrAt(0, 1), 0x7F);
        // The sample page: found text and stopper at their places.
        EXPECT_EQ(c.Text(4, 54, 15), "Born to be Wild");
        for (int col = 54; col < 69; ++col) EXPECT_EQ(c.AttrAt(col, 4), 0x0B) << col;
        EXPECT_EQ(c.Text(5, 71, 8), "Color->>");
        EXPECT_EQ(c.AttrAt(77, 5), 0x1E);
        EXPECT_EQ(c.AttrAt(78, 5), 0x1E);
        EXPECT_EQ(c.AttrAt(70, 5), 0x1B);
        // The sample lines start right of the list; the key frame lies under it.
        EXPECT_EQ(c.Text(2, 27, 8), "  Select");
        EXPECT_EQ(c.Text(21, 0, 2), "╔═");
        EXPECT_EQ(c.AttrAt(0, 21), 0x12);  // a box line
        // The information line with [08] and tab size 27, the normal bar.
        EXPECT_EQ(c.Text(0, 0, 4), "[08]");
        EXPECT_EQ(c.Text(0, 57, 10), "TabSize 27");
        EXPECT_EQ(c.Text(24, 0, 7), "F1 Help");
        EXPECT_EQ(v.settings.tabSize, 27);
    });
    s.Keys({Esc}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 6), "line 1");
        EXPECT_EQ(c.Text(0, 57, 10), "TabSize  8");
        EXPECT_TRUE(IsOn(v.settings.wrap));
        EXPECT_EQ(v.settings.tabSize, 8);
    });
    RunToEnd(s);
}

TEST(ColourDialogScenario, AChangedSlotRecoloursExactlyTheCellsThatUseIt) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    std::vector<uint8_t> before;
    std::string chars;
    s.Keys({AltF5, Down, Down, Down, Down, Down}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(7, 1, 25), "         Comment         ");
        before = Attrs(c);
        chars = c.Screen();
    });
    s.Keys({Right}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().settings.palette[5], 8);
        const std::vector<uint8_t> after = Attrs(c);
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const uint8_t want = before[i] == 0x17 ? 0x18 : before[i];  // CommentAttr, 7 -> 8
            EXPECT_EQ(after[i], want) << "cell " << i;
            changed += after[i] != before[i];
        }
        EXPECT_GT(changed, 10);
        EXPECT_EQ(c.Screen(), chars);
        EXPECT_EQ(c.AttrAt(50, 7), 0x18);  // inside the comment of row 7
    });
    s.Keys({Esc}).Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().settings.palette[5], 7); });
    RunToEnd(s);
}

TEST(ColourDialogScenario, KeysWrapTheColourAndTheList) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    Viewer& v = s.viewer();
    // Slot 2 holds 0: Left gives 15, the found text gets a white background.
    s.Keys({AltF5, Down, Down, Left}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(v.settings.palette[2], 15);
        EXPECT_EQ(c.AttrAt(60, 4), 0xFB);
    });
    // Slot 4 holds 15: Right gives 0; Up from slot 0 goes to the last slot.
    s.Keys({Down, Down, Right, Up, Up, Up, Up, Up, Plus}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(v.settings.palette[4], 0);
        EXPECT_EQ(v.settings.palette[17], 15);  // FunctionKey 14 + 1
        EXPECT_EQ(c.AttrAt(1, 19), 0x31);
        EXPECT_EQ(c.AttrAt(0, 24), 0x3F);  // the key names of the sample bar
    });
    s.Keys({Enter}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(v.settings.palette[2], 15);
        EXPECT_EQ(c.AttrAt(0, 24), 0x3F);
        EXPECT_EQ(c.Text(1, 0, 6), "line 1");
    });
    // The dialog opens again on the slot it was left on.
    s.Keys({AltF5}).Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(1, 19), 0x31); });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(ColourDialogScenario, EscBringsBackThePaletteItOpenedWithEvenAfterDefault) {
    // The stored palette is Cyan.
    StoredRun first = RunWith({CtrlF5, Down, Down, Down, Down, Down, Enter, Esc});
    ASSERT_EQ(first.ini.substr(kPaletteOffset, 18), kCyan);
    const StoredRun second = RunWith({AltF5, Right, Right, AltD}, first.ini, [](Session& s) {
        s.Check([&](VirtualConsole& c) {
             EXPECT_EQ(PaletteOf(s.viewer()), kBlue);  // D: the default palette
             EXPECT_EQ(c.AttrAt(40, 12), 0x1B);
         })
            .Keys({Esc})
            .Check([&](VirtualConsole& c) {
                EXPECT_EQ(PaletteOf(s.viewer()), kCyan);
                EXPECT_EQ(c.AttrAt(40, 10), 0x30);
                EXPECT_EQ(c.AttrAt(0, 24), 0xB1);  // the normal bar in Cyan's key colour
            })
            .Keys({Esc});
    });
    // Nothing changed: the file stays as it was.
    EXPECT_EQ(second.ini, first.ini);
}

TEST(ColourDialogScenario, LBringsBackThePaletteOfTheOpening) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    Viewer& v = s.viewer();
    s.Keys({AltF5, Right, Down, Right, LowerL}).Check([&](VirtualConsole&) { EXPECT_EQ(PaletteOf(v), kBlue); });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(ColourDialogScenario, TheMouseSelectsSlotsAndChangesColours) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    Viewer& v = s.viewer();
    s.Keys({AltF5});
    // A click on "Numbers" (slot 4, list row 6) selects it.
    s.console().Click(12, 6).Wait(2).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.AttrAt(1, 6), 0x31);
        EXPECT_EQ(c.AttrAt(1, 2), 0x70);
        EXPECT_EQ(v.settings.palette[4], 15);
    });
    // Left button on the text: - 1; the "+" of the information line: + 1
    // twice; the right button elsewhere: + 1.
    s.console().Click(40, 12, kMouseLeft).Wait(2).Check([&](VirtualConsole&) { EXPECT_EQ(v.settings.palette[4], 14); });
    s.console().Click(68, 0).Wait(2).Click(67, 0).Wait(2).Check([&](VirtualConsole&) {
        EXPECT_EQ(v.settings.palette[4], 0);
    });
    s.console().Click(72, 0).Wait(2).Check([&](VirtualConsole&) { EXPECT_EQ(v.settings.palette[4], 15); });
    s.console().Click(40, 12, kMouseRight).Wait(2).Check([&](VirtualConsole& c) {
        EXPECT_EQ(v.settings.palette[4], 0);
        EXPECT_EQ(c.AttrAt(1, 6), 0x31);
    });
    // The F10 area of the sample bar saves and leaves.
    s.console().Click(75, 24).Wait(2).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 6), "line 1");
        EXPECT_EQ(v.settings.palette[4], 0);
        EXPECT_EQ(c.AttrAt(5, 1), 0x10);  // the digit of "line 1" in Numbers 0
    });
    RunToEnd(s);
}

TEST(ColourDialogScenario, APaletteSavedInTheDialogIsReadBackInTheNextRun) {
    // Slot 0 (Text Background) from 1 to 4, saved with F10.
    const StoredRun first = RunWith({AltF5, Right, Right, Right, F10, Esc});
    ASSERT_EQ(first.ini.size(), 5681u);
    std::string want = kBlue;
    want[0] = 4;
    EXPECT_EQ(first.ini.substr(kPaletteOffset, 18), want);
    EXPECT_EQ(first.ini.substr(kPaletteOffset - 10, 10), std::string(" \r\nColor\r\n"));
    RunWith({}, first.ini, [&](Session& s) {
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(PaletteOf(s.viewer()), want);
            EXPECT_EQ(c.AttrAt(40, 10), 0x4B);
        });
    });
}

TEST(ColourDialogScenario, LeavingShowsThePageOfTheFileWhereItWas) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({PgDn, Period, AltF5}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(4, 54, 15), "Born to be Wild"); });
    s.Keys({Esc}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 8), " line 24");  // the left margin is back too
        EXPECT_EQ(s.viewer().settings.leftMargin.get(), 1);
    });
    s.Keys({AltF5, Enter}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 8), " line 24"); });
    s.Keys({Home}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 7), " line 1"); });
    RunToEnd(s);
}

TEST(ColourDialogScenario, AnEmptyFileStaysEmptyAfterTheDialog) {
    Session s({"/d", "empty.txt"});
    s.dir().Write("empty.txt", "");
    s.Keys({AltF5}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(4, 54, 15), "Born to be Wild"); });
    s.Keys({Esc}).Check([](VirtualConsole& c) {
        for (int r = 1; r < 24; ++r) EXPECT_EQ(c.Text(r, 0, 80), std::string(80, ' ')) << r;
        EXPECT_EQ(c.Text(0, 76, 4), "100%");
    });
    s.Keys({End, PgUp});
    RunToEnd(s);
}

TEST(ColourDialogScenario, TheBarsOpenTheMenuAndTheDialog) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    // The F5 area of the Ctrl bar: the palette menu.
    s.console().Press(kLeftCtrlBit).Wait(3).Click(40, 24).Wait(3).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 1, 9), " Last    ");
    });
    s.Keys({Esc});
    s.console().Release(kLeftCtrlBit).Wait(3);
    // A right click on the F8 area of the normal bar: the colour dialog.
    s.console().Click(65, 24, kMouseRight).Wait(3).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(4, 54, 15), "Born to be Wild");
    });
    s.Keys({Esc});
    // The F5 area of the Alt bar: the colour dialog too.
    s.console().Press(kLeftAltBit).Wait(3).Click(38, 24).Wait(3).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 1, 25), "     Text Background     ");
    });
    s.Keys({Esc});
    s.console().Release(kLeftAltBit).Wait(3).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 6), "line 1");
        EXPECT_EQ(c.Text(24, 0, 7), "F1 Help");
    });
    RunToEnd(s);
}

TEST(ColourDialogScenario, NothingInFullScreenMode) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    Viewer& v = s.viewer();
    std::string screen;
    s.Check([&](VirtualConsole&) { v.settings.remoteFullScreen = kOn; });
    s.Keys({AltF9}).Check([&](VirtualConsole& c) {
        ASSERT_TRUE(v.view.fullScreen);
        screen = c.Screen();
    });
    s.Keys({AltF5, Right}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Screen(), screen);
        EXPECT_EQ(PaletteOf(v), kBlue);
    });
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
