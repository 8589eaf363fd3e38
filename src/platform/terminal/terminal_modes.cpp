/*
 * Turns sets of terminal modes into the escape sequences that switch them on and off. One table
 * holds both directions of each mode: entering walks it down, leaving walks it up. Three functions
 * choose sets from the terminal's traits, and TerminalModes applies a set while remembering what
 * is on. The free append functions keep no such memory, so their text can be built before it is
 * needed.
 */
#include "platform/terminal/terminal_modes.h"

namespace morlanta {

namespace {

struct ModeRow {
    TerminalMode mode;
    const char* enter;  // empty where the frames do the entering
    const char* leave;
};

// Keyboard protocol flags: disambiguate 1, event types 2, all keys as escape
// codes 8, associated text 16.
constexpr ModeRow kModes[] = {
    {TerminalMode::AltScreen, "\x1b[?1049h", "\x1b[?1049l"},
    {TerminalMode::CursorHidden, "\x1b[?25l", "\x1b[?25h"},
    {TerminalMode::ClearOnLeave, "", "\x1b[H\x1b[2J"},
    {TerminalMode::Attributes, "", "\x1b[0m\x1b[r"},  // colours and a scroll region a frame set
    {TerminalMode::CursorShape, "", "\x1b[0 q"},
    {TerminalMode::BellTone, "", "\x1b[10]\x1b[11]"},
    {TerminalMode::AltSendsEsc, "\x1b[?1036s\x1b[?1036h", "\x1b[?1036r"},
    {TerminalMode::AppKeypad, "\x1b=", "\x1b>"},
    {TerminalMode::MouseReports, "\x1b[?1003h\x1b[?1006h", "\x1b[?1006l\x1b[?1003l"},
    {TerminalMode::FocusReports, "\x1b[?1004h", "\x1b[?1004l"},
    {TerminalMode::Win32Input, "\x1b[?9001h", "\x1b[?9001l"},
    {TerminalMode::KeyboardFlags, "\x1b[>27u", "\x1b[<u"},
    {TerminalMode::BracketedPaste, "\x1b[?2004h", "\x1b[?2004l"},
};
static_assert(sizeof kModes / sizeof kModes[0] == kTerminalModeCount);

// The loops take the mode from the row itself, so swapped rows would still run but send their
// bytes in another order; this makes that a compile error.
constexpr bool RowsInEnumOrder() {
    for (int i = 0; i < kTerminalModeCount; ++i)
        if (static_cast<int>(kModes[i].mode) != i) return false;
    return true;
}
static_assert(RowsInEnumOrder(), "the table's rows follow TerminalMode");

}  // namespace

ModeSet SetUpModes(const TerminalTraits& t) {
    using M = TerminalMode;
    // A mode with an empty enter text sends nothing here but must still be in the set, since Leave
    // writes leave bytes only for modes counted on.
    if (t.linuxConsole) return ModeSet(M::CursorHidden) | M::ClearOnLeave | M::Attributes | M::BellTone | M::AppKeypad;
    ModeSet s = ModeSet(M::AltScreen) | M::CursorHidden | M::Attributes | M::AppKeypad | M::FocusReports | M::Win32Input;
    if (t.cursorShape) s = s | M::CursorShape;
    if (t.xterm) s = s | M::AltSendsEsc;
    if (t.mouseReports) s = s | M::MouseReports;
    if (t.pastes) s = s | M::BracketedPaste;
    return s;
}

ModeSet LaterModes(const TerminalTraits& t) {
    // Popping an empty flag stack or switching off reports never switched on
    // does no harm; forgetting to does.
    if (t.linuxConsole) return ModeSet();
    return ModeSet(TerminalMode::MouseReports) | TerminalMode::KeyboardFlags | TerminalMode::BracketedPaste;
}

ModeSet UserScreenModes(const TerminalTraits& t) {
    using M = TerminalMode;
    if (t.linuxConsole) return ModeSet(M::CursorHidden) | M::ClearOnLeave | M::Attributes;
    // Left in the order KeyboardFlags (row 11), Attributes (row 3), AltScreen (row 0).
    return ModeSet(M::AltScreen) | M::Attributes | M::KeyboardFlags;
}

void AppendLeaveBytes(ModeSet modes, std::string& out) {
    for (int i = kTerminalModeCount - 1; i >= 0; --i)
        if (modes.Has(kModes[i].mode)) out += kModes[i].leave;
}

void AppendEmergencyBytes(ModeSet modes, bool synchronizedFrames, std::string& out) {
    out += '\x18';  // CAN
    if (synchronizedFrames) out += "\x1b[?2026l";
    AppendLeaveBytes(modes, out);
}

void TerminalModes::Enter(ModeSet modes, std::string& out) {
    for (const ModeRow& row : kModes) {
        // Entering twice would push the keyboard flags twice, and the single pop on leaving would
        // keep one entry.
        if (!modes.Has(row.mode) || on_.Has(row.mode)) continue;
        out += row.enter;
        on_ = on_ | row.mode;
    }
}

void TerminalModes::Leave(ModeSet modes, std::string& out) {
    // The bytes come first: once on_ is reduced, the intersection would be empty.
    AppendLeaveBytes(modes & on_, out);
    on_ = on_.Without(modes);
}

}  // namespace morlanta
