// Where the live state of Shift, Ctrl and Alt comes from, best source first:
//   1. the keyboard protocol's own modifier key events (its flags pushed);
//   2. the Linux virtual console's shift state;
//   3. win32-input-mode key records;
//   4. the X display's keymap, trusted only while the terminal has the focus;
//   5. otherwise what the last mouse event carried, for that event alone.
// Losing the focus clears every held modifier, so no bar stays stuck. Pure:
// what the terminal told arrives as arguments, and the two sources that must
// be asked (an ioctl, the X display) are asked through LiveModifierSources.
#pragma once

#include <cstdint>

namespace morlanta {

// The sources the chain asks only when the better ones had nothing to say.
class LiveModifierSources {
public:
    virtual ~LiveModifierSources() = default;
    // The Linux virtual console's shift state; false when it cannot tell.
    virtual bool LinuxShiftState(uint8_t& state) = 0;
    // The X display's modifiers as ExtShiftFlags bits; false when there is no
    // display or it could not answer.
    virtual bool X11Flags(uint16_t& flags) = 0;
};

// What the terminal's input told so far.
struct DecodedModifiers {
    bool keyboardProtocol = false;  // its flags are pushed: its modifier events are exact
    bool win32Input = false;        // win32-input-mode records came
    uint16_t held = 0;              // ExtShiftFlags bits of the two sources above
};

class ModifierChain {
public:
    // The Linux console answered (or not) when the terminal was taken over.
    void SetLinuxConsole(bool answers) { linuxConsole_ = answers; }
    void FocusIn() { focused_ = true; }
    void FocusOut() {
        focused_ = false;
        eventMods_ = 0;
    }
    bool Focused() const { return focused_; }
    // The modifiers a mouse event carried; they hold until the event is over.
    void SetEventModifiers(uint16_t mods) { eventMods_ = mods; }
    void EndOfEvent() { eventMods_ = 0; }
    uint16_t EventModifiers() const { return eventMods_; }

    // ExtShiftFlags now.
    uint16_t Read(const DecodedModifiers& decoded, LiveModifierSources& live);
    // Whether Read would ask a live source, so that the held modifiers can
    // change without any input: the idle wait must then wake to ask again.
    // x11Possible: the X display answers, or has not been tried yet.
    bool AsksLiveSource(const DecodedModifiers& decoded, bool x11Possible) const;
    // Whether the live source asked must be asked on a timer: the Linux
    // console tells of no modifier change, an X display with XInput 2 tells
    // of every key (x11TellsChanges) and is asked when it does.
    bool NeedsTimedAsk(const DecodedModifiers& decoded, bool x11Possible, bool x11TellsChanges) const;

private:
    bool linuxConsole_ = false;
    bool focused_ = true;
    uint16_t eventMods_ = 0;
};

}  // namespace morlanta
