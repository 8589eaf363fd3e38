// The key vocabulary of the whole program: a key word is what the BIOS gives
// for a key (the scan code in the high byte, the character in the low one);
// the dispatch tables match the scan code alone, whatever the modifiers and
// the character, unless a row names the character it wants (g and G).
#pragma once

#include <cstdint>

namespace morlanta {

// A BIOS key word: scan code x 256 + character.
using KeyWord = uint16_t;
inline constexpr uint8_t ScanCode(KeyWord k) { return static_cast<uint8_t>(k >> 8); }
inline constexpr uint8_t CharCode(KeyWord k) { return static_cast<uint8_t>(k & 0xFF); }

// The scan codes the tables and the loops look at.
enum class Scan : uint8_t {
    None = 0x00,  // ends a table
    Esc = 0x01,
    Digit1 = 0x02, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,  // ..0x0B
    Minus = 0x0C,
    Equals = 0x0D,
    Backspace = 0x0E,
    Tab = 0x0F,
    Q = 0x10,
    U = 0x16,
    F = 0x21,
    G = 0x22,
    J = 0x24,
    K = 0x25,
    X = 0x2D,
    B = 0x30,
    N = 0x31,
    M = 0x32,
    Comma = 0x33,
    Period = 0x34,
    Slash = 0x35,
    Space = 0x39,
    F1 = 0x3B, F2, F3, F4, F5, F6, F7, F8, F9, F10,  // ..0x44
    Home = 0x47,
    Up = 0x48,
    PgUp = 0x49,
    GrayMinus = 0x4A,
    Left = 0x4B,
    Right = 0x4D,
    GrayPlus = 0x4E,
    End = 0x4F,
    Down = 0x50,
    PgDn = 0x51,
    Ins = 0x52,
    Del = 0x53,
    ShiftF1 = 0x54, ShiftF2, ShiftF3, ShiftF4, ShiftF5, ShiftF6, ShiftF7,  // ..0x5A
    CtrlF1 = 0x5E, CtrlF2, CtrlF3, CtrlF4, CtrlF5, CtrlF6, CtrlF7, CtrlF8, CtrlF9,  // ..0x66
    AltF1 = 0x68, AltF2, AltF3, AltF4, AltF5, AltF6, AltF7, AltF8, AltF9,  // ..0x70
    CtrlLeft = 0x73,
    CtrlRight = 0x74,
    CtrlEnd = 0x75,
    CtrlPgDn = 0x76,
    CtrlHome = 0x77,
    Alt1 = 0x78, Alt2, Alt3, Alt4, Alt5, Alt6, Alt7, Alt8, Alt9, Alt0,  // ..0x81
    CtrlPgUp = 0x84,
    F11 = 0x85,
    F12 = 0x86,
    CtrlF12 = 0x8A,
    CtrlUp = 0x8D,
    CtrlPad5 = 0x8F,
    CtrlDown = 0x91,
    CtrlIns = 0x92,
    AltLeft = 0x9B,
    AltRight = 0x9D,
    AltDel = 0xA3,
};

inline constexpr uint8_t ScanByte(Scan s) { return static_cast<uint8_t>(s); }
inline constexpr bool HasScan(KeyWord k, Scan s) { return ScanCode(k) == ScanByte(s); }
// The key word of a scan code with the character given (0 for the function
// keys and the keypad with Ctrl or Alt, E0h for the separate cursor block).
inline constexpr KeyWord ScanKey(Scan s, uint8_t ch = 0) { return static_cast<KeyWord>(ScanByte(s) << 8 | ch); }

// A character pasted into an input field has a scan code of its own, which
// no key has and no table matches: a paste never runs as commands.
constexpr uint8_t kPastedScan = 0xFF;
inline constexpr KeyWord PastedKey(uint8_t ch) { return static_cast<KeyWord>(kPastedScan << 8 | ch); }

// Characters the loops look at whatever the scan code.
constexpr uint8_t kEscChar = 0x1B;
constexpr uint8_t kEnterChar = 0x0D;
constexpr uint8_t kGrayKeyChar = 0xE0;  // the separate cursor block

// Whole key words by name. The cursor block and Ins, Del, Home, End, PgUp,
// PgDn are the gray keys (character E0h); Pad* are the keypad's with Num
// Lock off.
namespace keys {
constexpr KeyWord Esc = 0x011B, Enter = 0x1C0D, PadEnter = 0xE00D, Tab = 0x0F09, ShiftTab = 0x0F00,
                  Backspace = 0x0E08, CtrlBackspace = 0x0E7F, Space = 0x3920;
constexpr KeyWord Up = 0x48E0, Down = 0x50E0, Left = 0x4BE0, Right = 0x4DE0, Home = 0x47E0, End = 0x4FE0,
                  PgUp = 0x49E0, PgDn = 0x51E0, Ins = 0x52E0, Del = 0x53E0, CtrlDel = 0x93E0;
constexpr KeyWord PadDown = 0x5000, PadRight = 0x4D00;
constexpr KeyWord CtrlUp = 0x8DE0, CtrlDown = 0x91E0, CtrlLeft = 0x73E0, CtrlRight = 0x74E0, CtrlHome = 0x77E0,
                  CtrlEnd = 0x75E0, CtrlPgUp = 0x84E0, CtrlPgDn = 0x76E0;
constexpr KeyWord AltLeft = 0x9B00, AltRight = 0x9D00;
constexpr KeyWord F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000, F7 = 0x4100,
                  F8 = 0x4200, F9 = 0x4300, F10 = 0x4400, F11 = 0x8500, F12 = 0x8600;
constexpr KeyWord AltF1 = 0x6800, AltF2 = 0x6900, AltF3 = 0x6A00, AltF4 = 0x6B00, AltF5 = 0x6C00, AltF6 = 0x6D00,
                  AltF7 = 0x6E00, AltF9 = 0x7000;
constexpr KeyWord CtrlF1 = 0x5E00, CtrlF2 = 0x5F00, CtrlF4 = 0x6100, CtrlF5 = 0x6200, CtrlF6 = 0x6300,
                  CtrlF7 = 0x6400, CtrlF8 = 0x6500, CtrlF12 = 0x8A00;
constexpr KeyWord ShiftF1 = 0x5400;
constexpr KeyWord GrayPlus = 0x4E2B, GrayMinus = 0x4A2D, Period = 0x342E, Comma = 0x332C, Equals = 0x0D3D,
                  Plus = 0x0D2B, Minus = 0x0C2D;
constexpr KeyWord Digit1 = 0x0231, Digit2 = 0x0332, Digit3 = 0x0433, Digit4 = 0x0534, Digit5 = 0x0635,
                  Digit6 = 0x0736, Digit7 = 0x0837, Digit8 = 0x0938, Digit9 = 0x0A39, Digit0 = 0x0B30;
constexpr KeyWord Ampersand = 0x0826;
constexpr KeyWord Alt1 = 0x7800, Alt3 = 0x7A00;
constexpr KeyWord CtrlA = 0x1E01, CtrlF = 0x2106, CtrlH = 0x2308, CtrlN = 0x310E, CtrlO = 0x180F, CtrlP = 0x1910,
                  CtrlS = 0x1F13, CtrlW = 0x1117, CtrlZ = 0x2C1A, CtrlL = 0x260C;
constexpr KeyWord AltA = 0x1E00, AltB = 0x3000, AltD = 0x2000, AltI = 0x1700, AltM = 0x3200, AltO = 0x1800,
                  AltP = 0x1900, AltR = 0x1300, AltS = 0x1F00, AltW = 0x1100, AltX = 0x2D00;
constexpr KeyWord LowerB = 0x3062, LowerG = 0x2267, UpperG = 0x2247, LowerJ = 0x246A, LowerK = 0x256B,
                  LowerL = 0x266C, LowerN = 0x316E, UpperN = 0x314E, LowerX = 0x2D78, Slash = 0x352F,
                  Question = 0x353F, UpperF = 0x2146;
}  // namespace keys

}  // namespace morlanta
