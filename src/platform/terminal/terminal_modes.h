// The modes the console puts the terminal in, as one table in the order they
// are entered; they are left in the exact mirror order, so that what was
// entered last is undone first: the keyboard protocol's flags are popped
// before the alternate screen is left (each screen keeps its own stack), the
// mouse reports stop before the keypad is put back, and the main screen comes
// back last. Pure: it appends bytes to a buffer the console writes.
#pragma once

#include <cstdint>
#include <string>

namespace morlanta {

// In the order they are entered.
enum class TerminalMode : uint8_t {
    AltScreen,      // the viewer's screen in front of the user's
    CursorHidden,
    ClearOnLeave,   // the Linux console has no alternate screen: it is cleared
    Attributes,     // the colours (and a scroll region) the frames set
    CursorShape,    // a shape a frame set: the terminal's own back at the end
    BellTone,       // the Linux console's bell pitch and length
    AltSendsEsc,    // xterm: Alt sends ESC, not a meta character (saved, restored)
    AppKeypad,      // gray + and - apart from the main row's
    MouseReports,   // SGR reports with any motion
    FocusReports,
    Win32Input,     // key records with exact modifier state
    KeyboardFlags,  // the keyboard protocol's flags pushed
    BracketedPaste, // while an input field is open: pasted text comes marked
};
constexpr int kTerminalModeCount = static_cast<int>(TerminalMode::BracketedPaste) + 1;

class ModeSet {
public:
    constexpr ModeSet() = default;
    constexpr ModeSet(TerminalMode m) : bits_(Bit(m)) {}  // a mode alone is a set of one
    static constexpr ModeSet All() { return ModeSet((1u << kTerminalModeCount) - 1); }
    constexpr bool Has(TerminalMode m) const { return (bits_ & Bit(m)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr ModeSet operator|(ModeSet o) const { return ModeSet(bits_ | o.bits_); }
    constexpr ModeSet operator&(ModeSet o) const { return ModeSet(bits_ & o.bits_); }
    constexpr ModeSet Without(ModeSet o) const { return ModeSet(bits_ & ~o.bits_); }
    constexpr bool operator==(const ModeSet&) const = default;

private:
    constexpr explicit ModeSet(uint32_t bits) : bits_(bits) {}
    static constexpr uint32_t Bit(TerminalMode m) { return 1u << static_cast<int>(m); }
    uint32_t bits_ = 0;
};

// What the console knows of the terminal and of the program's wishes.
struct TerminalTraits {
    bool linuxConsole = false;  // TERM=linux
    bool xterm = false;
    bool mouseReports = false;  // the program switched the mouse on
    bool cursorShape = false;   // the program set a cursor shape of its own
    bool pastes = false;        // an input field is open: pastes are bracketed
};

// The modes entered when the terminal is taken over.
ModeSet SetUpModes(const TerminalTraits& t);
// Modes that may be entered later, without a chance to write a new text for
// the fatal-signal path first: that text leaves them too, just in case.
ModeSet LaterModes(const TerminalTraits& t);
// The modes left while the user screen is shown (and entered again after it).
ModeSet UserScreenModes(const TerminalTraits& t);

// Appends what leaves the given modes, in mirror order, whether on or not.
void AppendLeaveBytes(ModeSet modes, std::string& out);

// What a fatal signal writes, which may come in the middle of a frame: CAN
// first, which ends any sequence the cut-off write had begun (its rest never
// comes); then, where frames are sent as synchronized updates, the end of
// one (a terminal that honours it would hold its display for good); then
// the leave bytes of the modes.
void AppendEmergencyBytes(ModeSet modes, bool synchronizedFrames, std::string& out);

// Which modes are on now.
class TerminalModes {
public:
    // Appends the enter bytes of each mode of `modes` that is off, in table
    // order, and counts them on.
    void Enter(ModeSet modes, std::string& out);
    // Appends the leave bytes of each mode of `modes` that is on, in mirror
    // order, and counts them off.
    void Leave(ModeSet modes, std::string& out);
    void LeaveAll(std::string& out) { Leave(ModeSet::All(), out); }
    bool On(TerminalMode m) const { return on_.Has(m); }
    ModeSet OnModes() const { return on_; }

private:
    ModeSet on_;
};

}  // namespace morlanta
