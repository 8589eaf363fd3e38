/*
 * Builds key words from what a terminal reports. Printable characters, and the control bytes that
 * stand for Ctrl combinations, go through CharKey, which finds the physical key in the layout rows
 * and then picks the plain, Alt or Ctrl word. Function, cursor and keypad keys come from tables
 * indexed by key. Where several modifiers are held, Alt wins over Ctrl, and Ctrl over Shift. The
 * functions keep no state.
 */
#include "platform/terminal/key_words.h"

#include <cstring>

namespace morlanta {

namespace {

// The US layout: each row of unshifted characters, their shifted forms and
// the scan code of the row's first key.
struct LayoutRow {
    const char* plain;
    const char* shifted;
    uint8_t firstScan;
};
// A character's index in its string is added to the row's scan code, so both strings of a row must
// list the same keys in the same order.
constexpr LayoutRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

// The scan code of a character's key and the key's unshifted character.
bool FindKey(uint8_t ch, uint8_t& scan, uint8_t& base) {
    if (ch == ' ') {
        scan = 0x39;
        base = ' ';
        return true;
    }
    for (const LayoutRow& r : kRows) {
        const char* p = std::strchr(r.plain, ch);
        // strchr also finds the terminating zero, so without the test a ch of 0 would match the
        // first row.
        if (ch != 0 && p != nullptr) {
            scan = static_cast<uint8_t>(r.firstScan + (p - r.plain));
            base = ch;
            return true;
        }
        p = std::strchr(r.shifted, ch);
        if (ch != 0 && p != nullptr) {
            // For '%', index 4 of the first row gives scan 06h and base '5'.
            scan = static_cast<uint8_t>(r.firstScan + (p - r.shifted));
            base = static_cast<uint8_t>(r.plain[p - r.shifted]);
            return true;
        }
    }
    return false;
}

// The scan code goes in the high byte, the character in the low byte.
constexpr KeyWord Word(uint8_t scan, uint8_t ch) { return static_cast<KeyWord>(scan << 8 | ch); }

KeyWord AltOfKey(uint8_t scan, uint8_t base) {
    if (base == ' ') return 0x3920;
    // The digit row and - = have Alt codes of their own (Alt-1 7800h ... Alt-= 8300h).
    if (scan >= 0x02 && scan <= 0x0D) return Word(static_cast<uint8_t>(scan + 0x76), 0);
    return Word(scan, 0);
}

KeyWord CtrlOfKey(uint8_t scan, uint8_t base) {
    // The base is already lower case, so 'c' and 'C' both give 2E03h.
    if (base >= 'a' && base <= 'z') return Word(scan, static_cast<uint8_t>(base - 0x60));
    switch (base) {
        case ' ': return 0x3920;
        case '2': return 0x0300;
        case '6': return 0x071E;
        case '-': return 0x0C1F;
        case '[': return 0x1A1B;
        case ']': return 0x1B1D;
        case '\\': return 0x2B1C;
        default: return kNoKey;
    }
}

}  // namespace

// Shift in mods is not looked at, because ch already shows it: 'a' gives 1E61h and 'A' 1E41h.
KeyWord CharKey(uint8_t ch, uint8_t mods) {
    uint8_t scan = 0, base = 0;
    if (!FindKey(ch, scan, base)) return kNoKey;
    if (mods & kModAlt) return AltOfKey(scan, base);
    if (mods & kModCtrl) return CtrlOfKey(scan, base);
    return Word(scan, ch);
}

KeyWord ControlByteKey(uint8_t byte, bool alt) {
    const uint8_t mods = alt ? kModAlt : 0;
    // Tab, line feed and carriage return also lie in the range 01h-1Ah tested below, so they must
    // be caught here or they would become Ctrl-I, Ctrl-J and Ctrl-M.
    switch (byte) {
        case 0x1B: return EscKey(mods);
        case 0x7F: return BackspaceKey(mods);
        case 0x0D: return EnterKey(mods);
        case 0x09: return TabKey(mods);
        case 0x0A: return EnterKey(alt ? kModAlt : kModCtrl);  // Ctrl-Enter
        case 0x00: return alt ? 0x0300 : 0x0300;
        case 0x1C: return CharKey('\\', alt ? kModAlt : kModCtrl);
        case 0x1D: return CharKey(']', alt ? kModAlt : kModCtrl);
        case 0x1E: return CharKey('6', alt ? kModAlt : kModCtrl);
        case 0x1F: return CharKey('-', alt ? kModAlt : kModCtrl);
        default: break;
    }
    // Adding 60h gives back the letter: 08h becomes 'h', and with Ctrl the word 2308h.
    if (byte >= 0x01 && byte <= 0x1A) return CharKey(static_cast<uint8_t>(byte + 0x60), alt ? kModAlt : kModCtrl);
    return kNoKey;
}

KeyWord FunctionKey(int n, uint8_t mods) {
    if (n < 1 || n > 12) return kNoKey;
    // F1-F10 come in blocks of ten; F11 and F12 were added later at 85h-8Ch.
    static constexpr uint8_t kLow[4] = {0x3B, 0x54, 0x5E, 0x68};   // plain, Shift, Ctrl, Alt
    static constexpr uint8_t kHigh[4] = {0x85, 0x87, 0x89, 0x8B};
    int form = (mods & kModAlt) ? 3 : (mods & kModCtrl) ? 2 : (mods & kModShift) ? 1 : 0;
    // Ctrl-F5 is 5Eh + 4 = 62h, so 6200h; Shift-F12 is 87h + 1 = 88h, so 8800h.
    uint8_t scan = n <= 10 ? static_cast<uint8_t>(kLow[form] + n - 1) : static_cast<uint8_t>(kHigh[form] + n - 11);
    return Word(scan, 0);
}

KeyWord CursorBlockKey(NavKey key, uint8_t mods) {
    // The three tables follow the order of NavKey; a change to the enum must be made in each of
    // them.
    static constexpr uint8_t kPlain[10] = {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51, 0x52, 0x53};
    static constexpr uint8_t kCtrl[10] = {0x8D, 0x91, 0x73, 0x74, 0x77, 0x75, 0x84, 0x76, 0x92, 0x93};
    static constexpr uint8_t kAlt[10] = {0x98, 0xA0, 0x9B, 0x9D, 0x97, 0x9F, 0x99, 0xA1, 0xA2, 0xA3};
    int i = static_cast<int>(key);
    if (mods & kModAlt) return Word(kAlt[i], 0);
    if (mods & kModCtrl) return Word(kCtrl[i], 0xE0);
    // The low byte E0h tells these keys from the keypad's: Up here is 48E0h, keypad 8 without its
    // digit 4800h.
    return Word(kPlain[i], 0xE0);
}

KeyWord KeypadKey(char key, bool numLock, uint8_t mods) {
    switch (key) {
        case '+': return (mods & kModAlt) ? 0x4E00 : (mods & kModCtrl) ? 0x9000 : 0x4E2B;
        case '-': return (mods & kModAlt) ? 0x4A00 : (mods & kModCtrl) ? 0x8E00 : 0x4A2D;
        case '*': return (mods & kModAlt) ? 0x3700 : (mods & kModCtrl) ? 0x9600 : 0x372A;
        case '/': return (mods & kModAlt) ? 0xA400 : (mods & kModCtrl) ? 0x9500 : 0xE02F;
        case '\r': return (mods & kModAlt) ? 0xA600 : (mods & kModCtrl) ? 0xE00A : 0xE00D;
        case '=': return CharKey('=', mods);
        default: break;
    }
    // Digits and the decimal point by position: 0 Ins, 1 End, 2 Down, 3 PgDn,
    // 4 Left, 5 centre, 6 Right, 7 Home, 8 Up, 9 PgUp, '.' Del.
    static constexpr uint8_t kScan[11] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x53};
    static constexpr uint8_t kCtrl[11] = {0x92, 0x75, 0x91, 0x76, 0x73, 0x8F, 0x74, 0x77, 0x8D, 0x84, 0x93};
    int i = key == '.' ? 10 : (key >= '0' && key <= '9') ? key - '0' : -1;
    if (i < 0) return kNoKey;
    if (mods & kModAlt) return kNoKey;  // Alt with keypad digits composes a character code on a PC
    if (mods & kModCtrl) return Word(kCtrl[i], 0);
    // Shift undoes numLock: '7' gives 4737h with numLock alone and 4700h with Shift as well.
    // Without numLock, Shift does not bring the digit.
    if (numLock && !(mods & kModShift)) return Word(kScan[i], static_cast<uint8_t>(key));
    return Word(kScan[i], 0);
}

KeyWord EscKey(uint8_t mods) { return (mods & kModAlt) ? 0x0100 : 0x011B; }
KeyWord EnterKey(uint8_t mods) { return (mods & kModAlt) ? 0x1C00 : (mods & kModCtrl) ? 0x1C0A : 0x1C0D; }
KeyWord TabKey(uint8_t mods) {
    // Shift-Tab has a word of its own, with no character in the low byte.
    return (mods & kModAlt) ? 0xA500 : (mods & kModCtrl) ? 0x9400 : (mods & kModShift) ? 0x0F00 : 0x0F09;
}
KeyWord BackspaceKey(uint8_t mods) { return (mods & kModAlt) ? 0x0E00 : (mods & kModCtrl) ? 0x0E7F : 0x0E08; }

KeyWord ControlCodeKey(int code, uint8_t mods) {
    switch (code) {
        case 27: return EscKey(mods);
        case 13: return EnterKey(mods);
        case 9: return TabKey(mods);
        case 127: case 8: return BackspaceKey(mods);
        default: return kNoKey;
    }
}

uint8_t LatinKeyOfCyrillic(char32_t cp) {
    // а..я (U+0430..U+044F) on the JCUKEN layout, then ё.
    static constexpr char kKeys[33] = "f,dult;pbqrkvyjghcnea[wxio]sm'.z";
    if (cp >= 0x0410 && cp <= 0x042F) cp += 0x20;  // upper case letters sit on the same keys
    // Ф (U+0424) is first lowered to U+0444, whose index 14h holds 'a'.
    if (cp >= 0x0430 && cp <= 0x044F) return static_cast<uint8_t>(kKeys[cp - 0x0430]);
    // Both cases of ё lie outside the ranges above.
    if (cp == 0x0451 || cp == 0x0401) return '`';
    return 0;
}

}  // namespace morlanta
