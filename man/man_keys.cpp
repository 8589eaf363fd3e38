// Writes the manual page: the template with the version and the key tables
// of the text and the hex view put in, each key named from its scan code and
// described by its own table row. A key without a name or a description stops
// the build, so the page always tells of every key the program has.
//
//   morlanta_man_keys TEMPLATE OUTPUT VERSION
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "navigation/hex_keys.h"
#include "startup/dispatch.h"

namespace morlanta {
namespace {

// How the manual names a key: the scan code alone decides, as in the lookup.
const char* KeyName(Scan s) {
    switch (s) {
        case Scan::Esc: return "Esc";
        case Scan::Digit1: return "1";
        case Scan::Digit2: return "2";
        case Scan::Digit3: return "3";
        case Scan::Digit4: return "4";
        case Scan::Digit5: return "5";
        case Scan::Digit6: return "6";
        case Scan::Digit7: return "7";
        case Scan::Digit8: return "8";
        case Scan::Digit9: return "9";
        case Scan::Digit0: return "0";
        case Scan::Minus: return "\\-";
        case Scan::Equals: return "=";
        case Scan::Backspace: return "Backspace";
        case Scan::Tab: return "Tab, Shift\\-Tab";
        case Scan::Q: return "q";
        case Scan::X: return "x";
        case Scan::Comma: return ", <";
        case Scan::Period: return ". >";
        case Scan::Slash: return "/";
        case Scan::Space: return "Space";
        case Scan::F1: return "F1";
        case Scan::F2: return "F2";
        case Scan::F3: return "F3";
        case Scan::F4: return "F4";
        case Scan::F5: return "F5";
        case Scan::F6: return "F6";
        case Scan::F7: return "F7";
        case Scan::F8: return "F8";
        case Scan::F9: return "F9";
        case Scan::F10: return "F10";
        case Scan::Home: return "Home";
        case Scan::Up: return "Up";
        case Scan::PgUp: return "PgUp";
        case Scan::GrayMinus: return "gray \\-";
        case Scan::Left: return "Left";
        case Scan::Right: return "Right";
        case Scan::GrayPlus: return "gray +";
        case Scan::End: return "End";
        case Scan::Down: return "Down";
        case Scan::PgDn: return "PgDn";
        case Scan::Ins: return "Ins";
        case Scan::Del: return "Del";
        case Scan::ShiftF1: return "Shift\\-F1";
        case Scan::ShiftF2: return "Shift\\-F2";
        case Scan::ShiftF3: return "Shift\\-F3";
        case Scan::ShiftF4: return "Shift\\-F4";
        case Scan::ShiftF5: return "Shift\\-F5";
        case Scan::ShiftF6: return "Shift\\-F6";
        case Scan::ShiftF7: return "Shift\\-F7";
        case Scan::CtrlF1: return "Ctrl\\-F1";
        case Scan::CtrlF2: return "Ctrl\\-F2";
        case Scan::CtrlF3: return "Ctrl\\-F3";
        case Scan::CtrlF4: return "Ctrl\\-F4";
        case Scan::CtrlF5: return "Ctrl\\-F5";
        case Scan::CtrlF6: return "Ctrl\\-F6";
        case Scan::CtrlF7: return "Ctrl\\-F7";
        case Scan::CtrlF8: return "Ctrl\\-F8";
        case Scan::AltF1: return "Alt\\-F1";
        case Scan::AltF2: return "Alt\\-F2";
        case Scan::AltF3: return "Alt\\-F3";
        case Scan::AltF4: return "Alt\\-F4";
        case Scan::AltF5: return "Alt\\-F5";
        case Scan::AltF6: return "Alt\\-F6";
        case Scan::AltF7: return "Alt\\-F7";
        case Scan::AltF8: return "Alt\\-F8";
        case Scan::AltF9: return "Alt\\-F9";
        case Scan::CtrlLeft: return "Ctrl\\-Left";
        case Scan::CtrlRight: return "Ctrl\\-Right";
        case Scan::CtrlEnd: return "Ctrl\\-End";
        case Scan::CtrlPgDn: return "Ctrl\\-PgDn";
        case Scan::CtrlHome: return "Ctrl\\-Home";
        case Scan::Alt1: return "Alt\\-1";
        case Scan::Alt2: return "Alt\\-2";
        case Scan::Alt3: return "Alt\\-3";
        case Scan::Alt4: return "Alt\\-4";
        case Scan::Alt5: return "Alt\\-5";
        case Scan::Alt6: return "Alt\\-6";
        case Scan::Alt7: return "Alt\\-7";
        case Scan::Alt8: return "Alt\\-8";
        case Scan::Alt9: return "Alt\\-9";
        case Scan::Alt0: return "Alt\\-0";
        case Scan::CtrlPgUp: return "Ctrl\\-PgUp";
        case Scan::F11: return "F11";
        case Scan::F12: return "F12";
        case Scan::CtrlF12: return "Ctrl\\-F12";
        case Scan::CtrlUp: return "Ctrl\\-Up";
        case Scan::CtrlDown: return "Ctrl\\-Down";
        case Scan::AltLeft: return "Alt\\-Left";
        case Scan::AltRight: return "Alt\\-Right";
        case Scan::AltDel: return "Alt\\-Del";
        default: return nullptr;
    }
}

// One tagged paragraph per key, in the table's order.
bool WriteKeys(const KeyTableEntry* table, const char* view, std::ostringstream& out) {
    for (const KeyTableEntry* e = table; e->scan != Scan::None; ++e) {
        const char* name = KeyName(e->scan);
        if (name == nullptr || e->help == nullptr || *e->help == 0) {
            std::cerr << "morlanta_man_keys: the " << view << " key with scan code 0x" << std::hex
                      << int(ScanByte(e->scan)) << " has no " << (name == nullptr ? "name" : "description") << "\n";
            return false;
        }
        out << ".TP\n.B " << name << "\n" << e->help << "\n";
    }
    return true;
}

bool Replace(std::string& text, const std::string& mark, const std::string& with) {
    const size_t at = text.find(mark);
    if (at == std::string::npos) {
        std::cerr << "morlanta_man_keys: the template has no " << mark << "\n";
        return false;
    }
    text.replace(at, mark.size(), with);
    return true;
}

}  // namespace
}  // namespace morlanta

int main(int argc, char** argv) {
    using namespace morlanta;
    if (argc != 4) {
        std::cerr << "usage: morlanta_man_keys TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "morlanta_man_keys: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream text, hex;
    if (!WriteKeys(kTextKeyTable, "text view", text) || !WriteKeys(kHexKeyTable, "hex view", hex)) return 1;
    // A paragraph mark after the list ends its last indented paragraph.
    if (!Replace(page, "@TEXT_KEYS@\n", text.str()) || !Replace(page, "@HEX_KEYS@\n", hex.str()) ||
        !Replace(page, "@VERSION@", argv[3])) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    return out.good() ? 0 : 1;
}
