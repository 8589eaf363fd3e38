// The terminal's modes: what is entered is left in the exact mirror order.
// The truth is the terminal's own grammar, not the table: every sequence that
// sets a mode has one undo (CSI ? n h by CSI ? n l, CSI ? 25 l by CSI ? 25 h,
// a saved and set xterm mode by its restore CSI ? n r, ESC = by ESC >, a
// pushed keyboard flag set by CSI < u), and the undos must come in the
// reverse order of what they undo.
#include "platform/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morlanta {
namespace {

// Splits terminal output into its escape sequences (ESC [ ... final, or ESC
// and one byte); anything else is a token of its own byte.
std::vector<std::string> Sequences(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
            i += 2;
            while (i < s.size() && (s[i] < 0x40 || s[i] > 0x7E)) ++i;
            ++i;
        } else if (s[i] == '\x1b') {
            i += 2;
        } else {
            ++i;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The undo of each sequence that sets a mode, in the order they were sent.
std::vector<std::string> UndosOf(const std::string& enter) {
    std::vector<std::string> undos;
    for (const std::string& q : Sequences(enter)) {
        char final = q.back();
        if (q == "\x1b=") {
            undos.push_back("\x1b>");
        } else if (q.rfind("\x1b[>", 0) == 0 && final == 'u') {
            undos.push_back("\x1b[<u");
        } else if (q.rfind("\x1b[?", 0) == 0 && final == 's') {
            undos.push_back(q.substr(0, q.size() - 1) + "r");  // saved: restored
        } else if (q.rfind("\x1b[?", 0) == 0 && (final == 'h' || final == 'l')) {
            std::string undo = q.substr(0, q.size() - 1) + (final == 'h' ? "l" : "h");
            // A mode saved just before is restored, not reset.
            if (!undos.empty() && undos.back() == q.substr(0, q.size() - 1) + "r") continue;
            undos.push_back(undo);
        } else {
            ADD_FAILURE() << "not a mode: " << testing::PrintToString(q);
        }
    }
    return undos;
}

// The sequences of `leave` that undo a mode (the others reset what frames
// drew: colours, the cursor's shape, the screen itself).
std::vector<std::string> UndosIn(const std::string& leave) {
    std::vector<std::string> undos;
    for (const std::string& q : Sequences(leave)) {
        char final = q.back();
        bool decMode = q.rfind("\x1b[?", 0) == 0 && (final == 'h' || final == 'l' || final == 'r');
        if (decMode || q == "\x1b>" || q == "\x1b[<u") undos.push_back(q);
    }
    return undos;
}

std::vector<std::string> Reversed(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }

size_t Find(const std::string& s, const char* what) { return s.find(what); }

struct Terminal {
    const char* name;
    TerminalTraits traits;
};

const Terminal kTerminals[] = {
    {"kitty", {false, false, true, true}},
    {"xterm with the mouse", {false, true, true, false}},
    {"xterm without the mouse", {false, true, false, false}},
    {"Linux console", {true, false, false, true}},
};

TEST(TerminalModes, WhatIsEnteredIsLeftInMirrorOrder) {
    for (const Terminal& t : kTerminals) {
        TerminalModes modes;
        std::string enter, leave;
        modes.Enter(SetUpModes(t.traits), enter);
        if (!t.traits.linuxConsole) modes.Enter(TerminalMode::KeyboardFlags, enter);  // the reply came
        modes.LeaveAll(leave);
        EXPECT_EQ(UndosIn(leave), Reversed(UndosOf(enter))) << t.name;
        EXPECT_TRUE(modes.OnModes().Empty()) << t.name;
        // The cursor is shown again, and the colours reset, on every terminal.
        EXPECT_NE(Find(leave, "\x1b[?25h"), std::string::npos) << t.name;
        EXPECT_NE(Find(leave, "\x1b[0m"), std::string::npos) << t.name;
    }
}

TEST(TerminalModes, KeyboardFlagsArePushedOnTheViewersScreenAndPoppedBeforeLeavingIt) {
    TerminalModes modes;
    std::string enter, leave;
    modes.Enter(SetUpModes(kTerminals[0].traits), enter);
    modes.Enter(TerminalMode::KeyboardFlags, enter);
    modes.LeaveAll(leave);
    ASSERT_NE(Find(enter, "\x1b[?1049h"), std::string::npos);
    EXPECT_LT(Find(enter, "\x1b[?1049h"), Find(enter, "\x1b[>27u"));
    ASSERT_NE(Find(leave, "\x1b[<u"), std::string::npos);
    EXPECT_LT(Find(leave, "\x1b[<u"), Find(leave, "\x1b[?1049l"));
    // The main screen comes back last: nothing after it lands on the user's screen.
    EXPECT_EQ(leave.rfind("\x1b[?1049l"), leave.size() - 8);
}

TEST(TerminalModes, TheLinuxConsoleIsClearedForWantOfAnAlternateScreen) {
    TerminalModes modes;
    std::string enter, leave;
    modes.Enter(SetUpModes(kTerminals[3].traits), enter);
    modes.LeaveAll(leave);
    EXPECT_EQ(Find(enter + leave, "1049"), std::string::npos);
    // Cleared with the colours reset first, the cursor shown last.
    EXPECT_LT(Find(leave, "\x1b[0m"), Find(leave, "\x1b[H\x1b[2J"));
    EXPECT_EQ(leave.rfind("\x1b[?25h"), leave.size() - 6);
    // The bell's pitch and length, which a tone may have changed, are reset.
    EXPECT_NE(Find(leave, "\x1b[10]\x1b[11]"), std::string::npos);
}

TEST(TerminalModes, XtermsAltModeIsSavedAndRestoredNotReset) {
    TerminalModes modes;
    std::string enter, leave;
    modes.Enter(SetUpModes(kTerminals[1].traits), enter);
    modes.LeaveAll(leave);
    EXPECT_LT(Find(enter, "\x1b[?1036s"), Find(enter, "\x1b[?1036h"));
    EXPECT_NE(Find(leave, "\x1b[?1036r"), std::string::npos);
    EXPECT_EQ(Find(leave, "\x1b[?1036l"), std::string::npos);
    std::string kitty;
    TerminalModes other;
    other.Enter(SetUpModes(kTerminals[0].traits), kitty);
    EXPECT_EQ(Find(kitty, "1036"), std::string::npos);
}

TEST(TerminalModes, AModeIsEnteredOnceAndLeftOnlyWhenOn) {
    TerminalModes modes;
    std::string out;
    modes.Leave(TerminalMode::KeyboardFlags, out);
    EXPECT_EQ(out, "");  // never pushed: nothing to pop
    modes.Enter(TerminalMode::KeyboardFlags, out);
    modes.Enter(TerminalMode::KeyboardFlags, out);
    EXPECT_EQ(out, "\x1b[>27u");  // a second push would need a second pop
    out.clear();
    modes.Leave(TerminalMode::KeyboardFlags, out);
    modes.Leave(TerminalMode::KeyboardFlags, out);
    EXPECT_EQ(out, "\x1b[<u");
}

TEST(TerminalModes, TheUserScreenLeavesTheScreenAndComesBackToItInMirrorOrder) {
    for (const Terminal& t : kTerminals) {
        TerminalModes modes;
        std::string setUp;
        modes.Enter(SetUpModes(t.traits), setUp);
        if (!t.traits.linuxConsole) modes.Enter(TerminalMode::KeyboardFlags, setUp);
        ModeSet input = modes.OnModes().Without(UserScreenModes(t.traits));
        std::string away, back;
        modes.Leave(UserScreenModes(t.traits), away);
        // Input keeps coming while the user screen shows: a key ends it.
        EXPECT_EQ(modes.OnModes(), input) << t.name;
        modes.Enter(UserScreenModes(t.traits), back);
        EXPECT_EQ(UndosIn(away), Reversed(UndosOf(back))) << t.name;
        if (!t.traits.linuxConsole) {
            EXPECT_LT(Find(away, "\x1b[<u"), Find(away, "\x1b[?1049l")) << t.name;
            EXPECT_LT(Find(back, "\x1b[?1049h"), Find(back, "\x1b[>27u")) << t.name;
        }
    }
}

// A fatal signal may cut a frame off anywhere, inside a colour sequence or
// between the start and the end of a synchronized update: its text first
// cancels the sequence (CAN), ends the update, then leaves what leaving would.
TEST(TerminalModes, TheFatalSignalTextEndsACutOffFrameThenLeavesWhatLeavingWould) {
    for (const Terminal& t : kTerminals) {
        ModeSet all = SetUpModes(t.traits) | LaterModes(t.traits);
        const bool synchronized = !t.traits.linuxConsole;
        TerminalModes modes;
        std::string enter, leave, written;
        modes.Enter(all, enter);
        modes.LeaveAll(leave);
        AppendEmergencyBytes(all, synchronized, written);
        EXPECT_EQ(written, std::string("\x18") + (synchronized ? "\x1b[?2026l" : "") + leave) << t.name;
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written[0], '\x18') << t.name;
        if (synchronized) {
            EXPECT_LT(Find(written, "\x1b[?2026l"), Find(written, "\x1b[?25h")) << t.name;
        }
        // The armed text is cut at 255 bytes: all of it must fit.
        EXPECT_LE(written.size(), 255u) << t.name;
        std::string everything;
        AppendEmergencyBytes(ModeSet::All(), true, everything);
        EXPECT_LE(everything.size(), 255u);
        if (!t.traits.linuxConsole) {
            // Written before the reply can push the flags or the mouse be switched on.
            EXPECT_TRUE(LaterModes(t.traits).Has(TerminalMode::KeyboardFlags)) << t.name;
            EXPECT_TRUE(LaterModes(t.traits).Has(TerminalMode::MouseReports)) << t.name;
        }
    }
}

}  // namespace
}  // namespace morlanta
