/*
 * Calls the toggle commands directly on a viewer with a virtual console, then reads back both the
 * settings and the screen cells. One table covers the plain flags, which flip and show their new
 * state in a bar on the last row. A bar that belongs to a modifier is drawn only while that
 * modifier is held, so the modifiers are set before the command is called. The remaining tests
 * cover commands with a condition or a wider effect, such as full screen, which needs remote mode
 * and ends with it.
 */
#include "chrome/toggles.h"

#include <gtest/gtest.h>

#include <string>

#include "files/charsets.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

class Toggles : public ::testing::Test {
protected:
    Toggles() : h(std::string(5000, 'x')) {}
    Viewer& v() { return h.v(); }
    std::string Bar() { return h.console().RowRaw(v().view.geometry.lastRow); }
    ViewerHarness h;
};

// The pointer to member lets one loop read the flag that belongs to each command, before and after
// the call.
struct ToggleCase {
    const char* name;
    void (*command)(Viewer&);
    Flag SettingsBlock::*flag;
    uint16_t held;      // the modifier of the key, so that its bar may be drawn
    int indicatorCol;   // where the bar shows the flag
    const char* barStart;  // the first cells of that bar
};

TEST_F(Toggles, EachFlipsItsByteAndRedrawsItsBar) {
    const ToggleCase cases[] = {
        {"wrap", ToggleWrap, &SettingsBlock::wrap, 0, 16, "F1 Help"},
        {"textFilter", ToggleTextFilter, &SettingsBlock::textFilter, kAltBit | kLeftAltBit, 12, "F2 TxtF"},
        {"wordWrap", ToggleWordWrap, &SettingsBlock::wordWrap, kAltBit | kLeftAltBit, 66, "F2 TxtF"},
        {"highlight", ToggleHighlight, &SettingsBlock::highlight, kAltBit | kLeftAltBit, 28, "F2 TxtF"},
        {"htmlFilter", ToggleHtmlFilter, &SettingsBlock::htmlFilter, kCtrlBit | kLeftCtrlBit, 14, " F2 Html"},
        {"tabulation", ToggleTabulation, &SettingsBlock::tabulation, kCtrlBit | kLeftCtrlBit, 30, " F2 Html"},
        {"hlNumbers", ToggleHlNumbers, &SettingsBlock::hlNumbers, kLeftShiftBit, 6, "F1 Nmb"},
        {"hlSymbols", ToggleHlSymbols, &SettingsBlock::hlSymbols, kLeftShiftBit, 17, "F1 Nmb"},
        {"hlStrings", ToggleHlStrings, &SettingsBlock::hlStrings, kLeftShiftBit, 28, "F1 Nmb"},
        {"hlComment", ToggleHlComment, &SettingsBlock::hlComment, kLeftShiftBit, 39, "F1 Nmb"},
        {"hlPseudoGraphic", ToggleHlPseudoGraphic, &SettingsBlock::hlPseudoGraphic, kLeftShiftBit, 52, "F1 Nmb"},
        {"hlBoxLine", ToggleHlBoxLine, &SettingsBlock::hlBoxLine, kLeftShiftBit, 64, "F1 Nmb"},
        {"hlControl", ToggleHlControl, &SettingsBlock::hlControl, kLeftShiftBit, 75, "F1 Nmb"},
    };
    // A new harness for each case keeps flags and held modifiers from reaching the next one. The
    // command runs twice: the first call must flip the flag and the second must restore it, with
    // the indicator following both times.
    for (const ToggleCase& c : cases) {
        ViewerHarness fresh(std::string(100, 'x'));
        Viewer& v = fresh.v();
        fresh.console().HoldModifiers(c.held);
        const Flag before = v.settings.*c.flag;
        // The expected value is worked out from the old one, so a flag that holds neither kOn nor
        // kOff would make the comparisons below meaningless.
        ASSERT_TRUE(before == kOn || before == kOff) << c.name;
        c.command(v);
        const Flag after = v.settings.*c.flag;
        EXPECT_EQ(after, before == kOn ? kOff : kOn) << c.name;
        std::string bar = fresh.console().RowRaw(24);
        EXPECT_EQ(bar.substr(0, std::string(c.barStart).size()), c.barStart) << c.name;
        EXPECT_EQ(bar.substr(c.indicatorCol, 4), IsOn(after) ? " ON " : " OFF") << c.name;
        c.command(v);
        EXPECT_EQ(v.settings.*c.flag, before) << c.name;
        EXPECT_EQ(fresh.console().RowRaw(24).substr(c.indicatorCol, 4), IsOn(before) ? " ON " : " OFF") << c.name;
    }
}

// A wrapped page has no use for a sideways offset, so an offset of 40 must be 0 after wrap goes
// on. The top line is read as well, to show that it was drawn after the reset.
TEST_F(Toggles, WrapBringsTheViewBackToColumnZeroFirst) {
    v().settings.wrap = kOff;
    v().view.columnOffset = 40;
    ToggleWrap(v());
    EXPECT_EQ(v().view.columnOffset, 0);
    EXPECT_EQ(v().settings.wrap, kOn);
    EXPECT_EQ(h.console().RowRaw(0).substr(46, 6), "Col 0 ");
}

TEST_F(Toggles, TogglesRedrawThePage) {
    // On an 80-column screen cell 80 is column 0 of row 1, the first text row under the top line.
    // The Q planted there disappears only if the page is drawn again.
    h.v().console.Cells()[80] = ScreenCell{'Q', 0x07};
    ToggleHighlight(v());
    EXPECT_EQ(h.console().CharAt(0, 1), 'x');
}

TEST_F(Toggles, AltBarIsNotDrawnOnceAltIsReleased) {
    ToggleWordWrap(v());  // Ctrl-W: no Alt held
    EXPECT_EQ(Bar(), std::string(80, ' '));
}

// Shift-F3 from a terminal that tells of Shift only in the key's sequence:
// the flag flips, and no Shift bar is drawn that no release would take away.
TEST_F(Toggles, ShiftBarIsNotDrawnWithoutShiftHeld) {
    const Flag before = v().settings.hlStrings;
    ToggleHlStrings(v());
    EXPECT_NE(v().settings.hlStrings, before);
    EXPECT_EQ(Bar(), std::string(80, ' '));
}

// With the text filter on, the command must leave the flag as it was; with the filter off, the
// same call flips it.
TEST_F(Toggles, VisibleSpacesOnlyWithoutTheTextFilter) {
    v().settings.visibleSpaces = kOff;
    v().settings.textFilter = kOn;
    ToggleVisibleSpaces(v());
    EXPECT_EQ(v().settings.visibleSpaces, kOff);
    v().settings.textFilter = kOff;
    ToggleVisibleSpaces(v());
    EXPECT_EQ(v().settings.visibleSpaces, kOn);
}

TEST_F(Toggles, HexNumbersOnlyWithHighlightAndNumbers) {
    struct Case {
        Flag highlight, numbers;
        bool flips;
    };
    for (Case c : {Case{kOff, kOn, false}, Case{kOn, kOff, false}, Case{kOff, kOff, false}, Case{kOn, kOn, true}}) {
        v().settings.highlight = c.highlight;
        v().settings.hlNumbers = c.numbers;
        // Hex starts from off in each round, so kOn afterwards can only come from this round's
        // call. Just one of the four combinations, both flags on, lets it flip.
        v().settings.hlHex = kOff;
        ToggleHexNumbers(v());
        EXPECT_EQ(v().settings.hlHex, c.flips ? kOn : kOff);
    }
}

TEST_F(Toggles, CharsetCyclesDosWinKoiUtf8) {
    // The harness starts on set 0. The cycle goes 1, 2, 5 and back to 0, passing over sets 3 and
    // 4, and the last 1 shows that it starts again.
    const uint8_t order[] = {1, 2, 5, 0, 1};
    for (uint8_t next : order) {
        NextCharsetCommand(v());
        EXPECT_EQ(v().settings.charset, next);
        EXPECT_EQ(h.console().RowRaw(0).substr(40, 3), CharsetShortName(next));
    }
}

TEST_F(Toggles, FullScreenOnlyInRemoteMode) {
    ToggleFullScreen(v());
    EXPECT_FALSE(v().view.fullScreen);
    v().view.remote = kOn;
    ToggleFullScreen(v());
    EXPECT_TRUE(v().view.fullScreen);
    // Full screen gives all 25 rows to text. Leaving it returns the top and the bottom row, so 23
    // remain.
    EXPECT_EQ(v().view.geometry.textRows, 25);
    EXPECT_EQ(h.console().CharAt(0, 0), 'x');  // row 0 holds text now
    ToggleFullScreen(v());
    EXPECT_FALSE(v().view.fullScreen);
    EXPECT_EQ(v().view.geometry.textRows, 23);
}

TEST_F(Toggles, RemoteParksThePointerAndBringsItBack) {
    v().startup.mousePresent = true;
    // With this flag off, remote mode keeps the normal layout, so the last row still has a bar
    // whose remote label can be checked below.
    v().settings.remoteFullScreen = kOff;
    h.console().MoveMouse(30, 10);
    h.console().Advance();
    h.console().HoldModifiers(kAltBit | kLeftAltBit);
    ToggleRemote(v());
    EXPECT_EQ(v().view.remote, kOn);
    EXPECT_FALSE(v().view.fullScreen);
    MouseState m = h.console().MouseRead();
    EXPECT_EQ(m.col, 0);
    EXPECT_EQ(m.row, 0);
    h.console().MouseMoveTo(50, 20);  // the ranges keep it in the corner
    EXPECT_EQ(h.console().MouseRead().col, 0);
    EXPECT_EQ(h.console().RowRaw(24).substr(72, 8), "F9 Remot");
    EXPECT_TRUE(h.console().CursorHidden());

    ToggleRemote(v());
    EXPECT_EQ(v().view.remote, kOff);
    // The opposite corner can be reached again only if leaving remote mode has opened the
    // pointer's ranges to the whole 80 x 25 screen.
    h.console().MouseMoveTo(79, 24);
    m = h.console().MouseRead();
    EXPECT_EQ(m.col, 79);
    EXPECT_EQ(m.row, 24);
    EXPECT_TRUE(h.console().MouseVisible());
}

// Nobody calls the full-screen command here: entering remote mode switches full screen on because
// of the setting, and leaving switches it off.
TEST_F(Toggles, RemoteWithFullScreenAndLeavingEndsIt) {
    v().settings.remoteFullScreen = kOn;
    ToggleRemote(v());
    EXPECT_TRUE(v().view.fullScreen);
    EXPECT_EQ(v().view.geometry.textRows, 25);
    ToggleRemote(v());
    EXPECT_FALSE(v().view.fullScreen);
    EXPECT_EQ(v().view.geometry.textRows, 23);
}

// The whole screen is compared, so the quiet variant may change the mode but not a single
// character.
TEST_F(Toggles, RemoteQuietDrawsNothing) {
    std::string before = h.console().Screen();
    ToggleRemoteQuiet(v());
    EXPECT_EQ(v().view.remote, kOn);
    EXPECT_EQ(h.console().Screen(), before);
}

TEST_F(Toggles, RemoteIndicatorOnAWideScreen) {
    // The indicator starts at column 81, so a screen of 100 columns is needed to see it. Row 29 is
    // the last of 30.
    ViewerHarness wide(std::string(100, 'x'), 100, 30);
    wide.console().HoldModifiers(kAltBit | kLeftAltBit);
    wide.v().settings.remoteFullScreen = kOff;
    ToggleRemote(wide.v());
    EXPECT_EQ(wide.console().RowRaw(29).substr(81, 4), " ON ");
    ToggleRemote(wide.v());
    EXPECT_EQ(wide.console().RowRaw(29).substr(81, 4), " OFF");
}

}  // namespace
}  // namespace morlanta::test
