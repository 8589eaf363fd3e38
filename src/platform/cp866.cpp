// CP 866, the character set of the screen, to and from Unicode. Control
// bytes show as the PC's glyphs, so no byte of a file ever reaches a terminal
// as a control character.
#include "platform/cp866.h"

namespace morlanta {

// Each branch puts the top bits into the lead byte and six bits into every byte after it. U+0416
// takes the second branch: 416h >> 6 is 10h, giving D0h, and the low six bits, 16h, give 96h.
size_t AppendUtf8(std::string& out, char32_t cp) {
    size_t before = out.size();
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out.size() - before;
}

std::string Cp866ToUtf8(std::string_view text, bool glyphsForControls) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (!glyphsForControls && (b < 0x20 || b == 0x7F)) {
            out.push_back(static_cast<char>(b));
        } else {
            AppendUtf8(out, Cp866ToUnicode(b));
        }
    }
    return out;
}

std::string Utf8ToCp866(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    char32_t cp = 0;
    // DecodeUtf8 moves pos on by at least one byte even at a malformed one, so the loop ends; the
    // U+FFFD it then gives has no CP 866 byte and becomes '?'.
    while (DecodeUtf8(text, pos, cp)) {
        uint8_t b = '?';
        // Tested first because UnicodeToCp866 finds no byte for controls and DEL, which would
        // otherwise turn into '?'.
        if (cp < 0x20 || cp == 0x7F) b = static_cast<uint8_t>(cp);
        else if (!UnicodeToCp866(cp, b)) b = '?';
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string NameGlyphs(std::string_view name) { return Cp866ToUtf8(Utf8ToCp866(name), true); }

std::string Cp866ToLineText(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps a CR at the very end from looking past the text; such a CR, like a
        // lone LF, shows as its glyph (0Dh as U+266A).
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
            continue;
        }
        AppendUtf8(out, Cp866ToUnicode(static_cast<uint8_t>(text[i])));
    }
    return out;
}

}  // namespace morlanta
