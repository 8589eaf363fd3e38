/*
 * Turns text with terminal escape sequences into rows of cells, each with one character's UTF-8
 * bytes and the colours in force when it was reached. ParseAnsiScreen walks the bytes once;
 * ApplySgr changes a pen that carries on across line feeds, and printed characters copy its
 * colours. A colour is 24-bit RGB, a palette number marked with kIndexed, or kDefaultColour. Other
 * escape sequences are skipped, so rows come from line feeds alone, not from cursor moves.
 */
#include "e2e/kitty/kitty_ansi.h"

#include <cstdlib>

namespace morlanta::test {

namespace {

struct Pen {
    uint32_t fg = kDefaultColour;
    uint32_t bg = kDefaultColour;
};

// The numbers of one SGR parameter and its ':' sub-parameters; an empty
// field is -1.
std::vector<long> Fields(const std::string& param) {
    // The result holds at least one entry, {-1} for an empty parameter, so ApplySgr can read g[0]
    // unchecked. "38:2::1:2:3" gives {38, 2, -1, 1, 2, 3}.
    std::vector<long> out;
    size_t start = 0;
    for (;;) {
        size_t end = param.find(':', start);
        std::string f = param.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out.push_back(f.empty() ? -1 : std::strtol(f.c_str(), nullptr, 10));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// A colour from the fields after 38 or 48: 2 r g b (with an optional empty
// colour-space field in the ':' form) or 5 n. `used` counts the fields taken.
bool ExtendedColour(const std::vector<long>& f, size_t at, uint32_t& colour, size_t& used) {
    // Also keeps the unsigned f.size() - first below from wrapping, as first is then at most
    // f.size().
    if (at >= f.size()) return false;
    if (f[at] == 5 && at + 1 < f.size()) {
        colour = kIndexed | static_cast<uint32_t>(f[at + 1] & 0xFF);
        used = 2;
        return true;
    }
    if (f[at] != 2) return false;
    size_t first = at + 1;
    if (f.size() - first >= 4 && f[first] == -1) ++first;  // 38:2::r:g:b
    if (f.size() < first + 3) return false;
    colour = static_cast<uint32_t>(((f[first] & 0xFF) << 16) | ((f[first + 1] & 0xFF) << 8) | (f[first + 2] & 0xFF));
    // 4 for 2 r g b, 5 when the empty colour-space field was skipped.
    used = first + 3 - at;
    return true;
}

void ApplySgr(const std::string& params, Pen& pen) {
    // Parameters separated by ';'; a 38/48 in the ';' form takes the following ones.
    std::vector<std::vector<long>> groups;
    size_t start = 0;
    for (;;) {
        size_t end = params.find(';', start);
        groups.push_back(Fields(params.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::vector<long>& g = groups[i];
        // An empty parameter counts as 0, so a bare ESC [ m resets the pen.
        long code = g[0] < 0 ? 0 : g[0];
        if (code == 0) {
            pen = Pen{};
        } else if (code == 39) {
            pen.fg = kDefaultColour;
        } else if (code == 49) {
            pen.bg = kDefaultColour;
        } else if (code == 38 || code == 48) {
            uint32_t& target = code == 38 ? pen.fg : pen.bg;
            uint32_t colour = 0;
            size_t used = 0;
            // With sub-parameters the colour lies wholly inside this group, so i stays put.
            if (g.size() > 1) {
                if (ExtendedColour(g, 1, colour, used)) target = colour;
            } else {
                std::vector<long> rest;
                for (size_t j = i + 1; j < groups.size(); ++j) rest.push_back(groups[j][0]);
                if (ExtendedColour(rest, 0, colour, used)) {
                    target = colour;
                    // Steps over the colour's numbers, which would otherwise be read as codes: in
                    // 38;5;1;49 used is 2, i lands on the 1, and the loop goes on to 49.
                    i += used;
                }
            }
        } else if (code >= 30 && code <= 37) {
            pen.fg = kIndexed | static_cast<uint32_t>(code - 30);
        } else if (code >= 40 && code <= 47) {
            pen.bg = kIndexed | static_cast<uint32_t>(code - 40);
        } else if (code >= 90 && code <= 97) {
            // The bright colours are palette entries 8 to 15: 91 gives 9.
            pen.fg = kIndexed | static_cast<uint32_t>(code - 90 + 8);
        } else if (code >= 100 && code <= 107) {
            pen.bg = kIndexed | static_cast<uint32_t>(code - 100 + 8);
        }
    }
}

size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte counts as one, so the walk still moves forward.
    return 1;
}

}  // namespace

std::vector<std::vector<ColouredCell>> ParseAnsiScreen(const std::string& text) {
    std::vector<std::vector<ColouredCell>> rows(1);
    Pen pen;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < text.size() && (static_cast<unsigned char>(text[j]) < 0x40 || text[j] > 0x7E)) ++j;
            if (j < text.size() && text[j] == 'm') ApplySgr(text.substr(i + 2, j - i - 2), pen);
            // In a sequence cut off by the end of the text, j is text.size(), and i passing it
            // ends the loop.
            i = j + 1;
        } else if (c == 0x1B && i + 1 < text.size() && text[i + 1] == ']') {
            // An OSC (hyperlinks, titles): up to BEL or ESC backslash.
            size_t j = i + 2;
            while (j < text.size() && text[j] != '\a' && !(text[j] == 0x1B && j + 1 < text.size() && text[j + 1] == '\\'))
                ++j;
            // BEL is one byte to skip, ESC backslash two.
            i = j < text.size() && text[j] == '\a' ? j + 1 : j + 2;
        } else if (c == 0x1B) {
            i += 2;
        } else if (c == '\n') {
            // A final line feed leaves an empty last row.
            rows.emplace_back();
            ++i;
        } else if (c == '\r') {
            // Dropped, so CR LF and LF give the same rows.
            ++i;
        } else {
            size_t n = Utf8Length(c);
            rows.back().push_back(ColouredCell{text.substr(i, n), pen.fg, pen.bg});
            i += n;
        }
    }
    return rows;
}

}  // namespace morlanta::test
