// Writes the manual page: the template with the version and the key tables
// of the text and the hex view put in, in the tables' own order, each key
// with the name and the description of its row. A row without a name or a
// description stops the build, so the page always tells of every key the
// program has, and of what it really does.
//
//   morlanta_man_keys TEMPLATE OUTPUT VERSION
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/hex_keys.h"
#include "startup/dispatch.h"

namespace morlanta {
namespace {

// The text as the page's source spells it: a minus sign is "\-", not a hyphen.
std::string Roff(const char* text) {
    std::string out;
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '-') out += '\\';
        out += *c;
    }
    return out;
}

// One tagged paragraph per description, its keys in the table's order.
bool WriteKeys(const KeyTableEntry* table, const char* view, std::ostringstream& out) {
    struct Entry {
        const char* text;
        std::string keys;
    };
    std::vector<Entry> entries;
    for (const KeyTableEntry* e = table; e->scan != Scan::None; ++e) {
        if (e->name == nullptr || e->description == nullptr) {
            std::cerr << "morlanta_man_keys: the " << view << " key with scan code 0x" << std::hex
                      << int(ScanByte(e->scan)) << (e->name == nullptr ? " has no name" : " has no description")
                      << "\n";
            return false;
        }
        Entry* same = nullptr;
        for (Entry& x : entries) {
            if (std::string_view(x.text) == e->description) same = &x;
        }
        if (same != nullptr) {
            same->keys += ", ";
            same->keys += Roff(e->name);
        } else {
            entries.push_back({e->description, Roff(e->name)});
        }
    }
    for (const Entry& x : entries) out << ".TP\n.B " << x.keys << "\n" << Roff(x.text) << "\n";
    return true;
}

// Only the first occurrence of the mark is replaced, in place; a second one would stay in the
// page. A missing mark is an error, so a template that lost one cannot quietly give a page without
// its keys.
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

// Exit code 2 is for a wrong call, 1 for a failed step. The output is opened last, after both
// tables and all three marks have passed, so an earlier failure leaves an existing output file as
// it was.
int main(int argc, char** argv) {
    using namespace morlanta;
    if (argc != 4) {
        std::cerr << "usage: morlanta_man_keys TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    // Binary mode keeps the line ends as they are; the marks below that end in "\n" need a
    // template with LF ends.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "morlanta_man_keys: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream text, hex;
    if (!WriteKeys(kTextKeyTable, "text view", text) || !WriteKeys(kHexKeyTable, "hex view", hex)) return 1;
    // The two key marks take their line end with them, as the text put in ends with its own;
    // otherwise an empty line would be left, which roff prints as a gap.
    if (!Replace(page, "@TEXT_KEYS@\n", text.str()) || !Replace(page, "@HEX_KEYS@\n", hex.str()) ||
        !Replace(page, "@VERSION@", argv[3])) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    // A failed open leaves the stream in a failed state through the write, so this test reports it
    // too.
    return out.good() ? 0 : 1;
}
