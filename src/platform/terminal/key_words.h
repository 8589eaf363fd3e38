// BIOS key words of a US PC keyboard: what INT 16h would give for a typed
// character, a control byte, a function key, the cursor block or the keypad,
// with Shift, Ctrl and Alt. The input decoder turns terminal sequences into
// these.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

// Modifiers as terminals report them (CSI ...;m: m - 1 holds these bits).
enum KeyMods : uint8_t {
    kModShift = 1,
    kModAlt = 2,
    kModCtrl = 4,
};

// The keys of the separate cursor block.
enum class NavKey : uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

// A key word of 0 means "no key": the BIOS has none for that combination.
constexpr KeyWord kNoKey = 0;

// A printable ASCII character (20h-7Eh) with the modifiers held.
KeyWord CharKey(uint8_t ch, uint8_t mods);
// A control byte (00h-1Fh, 7Fh) as a legacy terminal sends it; with Alt
// when it came after ESC.
KeyWord ControlByteKey(uint8_t byte, bool alt);
// F1..F12 (n = 1..12).
KeyWord FunctionKey(int n, uint8_t mods);
KeyWord CursorBlockKey(NavKey key, uint8_t mods);
// Keypad keys by their position: digit 0-9, or '.', '+', '-', '*', '/',
// '=', '\r' (Enter). numLock: the key gives its digit.
KeyWord KeypadKey(char key, bool numLock, uint8_t mods);
// Esc, Enter, Tab and Backspace with modifiers.
KeyWord EscKey(uint8_t mods);
KeyWord EnterKey(uint8_t mods);
KeyWord TabKey(uint8_t mods);
KeyWord BackspaceKey(uint8_t mods);
// The key a control code stands for where xterm's modifyOtherKeys and the kitty
// protocol name a key by its code (Esc 27, Enter 13, Tab 9, Backspace 127 or
// 8), or kNoKey.
KeyWord ControlCodeKey(int code, uint8_t mods);
// The US key a Russian (JCUKEN) layout puts a Cyrillic letter on, as its
// lower-case ASCII character; 0 when none. Alt and Ctrl with a Cyrillic
// letter mean the shortcut of that key.
uint8_t LatinKeyOfCyrillic(char32_t cp);

}  // namespace morlanta
