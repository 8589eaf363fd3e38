// CP 866 <-> Unicode, the one table every console and every name conversion uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morlanta {

// The glyph of every CP 866 byte: 00h a blank, 01h-1Fh and 7Fh the PC glyphs.
inline constexpr char16_t kCp866ToUnicode[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The glyph of a CP 866 byte.
constexpr char16_t Cp866ToUnicode(uint8_t b) { return kCp866ToUnicode[b]; }

// The CP 866 byte of a code point (20h-7Eh and 80h-FFh glyphs); false when none.
constexpr bool UnicodeToCp866(char32_t cp, uint8_t& out) {
    if (cp >= 0x20 && cp < 0x7F) {
        out = static_cast<uint8_t>(cp);
        return true;
    }
    for (int b = 0x80; b < 0x100; ++b) {
        if (kCp866ToUnicode[b] == cp) {
            out = static_cast<uint8_t>(b);
            return true;
        }
    }
    return false;
}

// Appends the UTF-8 form of a code point; returns the bytes added.
size_t AppendUtf8(std::string& out, char32_t cp);

// Decodes one code point at pos and advances it; malformed bytes give U+FFFD.
constexpr bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
    if (pos >= text.size()) return false;
    unsigned char c = static_cast<unsigned char>(text[pos]);
    size_t extra = 0;
    if (c < 0x80) { cp = c; pos += 1; return true; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { pos += 1; cp = 0xFFFD; return true; }
    if (pos + extra >= text.size()) { pos += 1; cp = 0xFFFD; return true; }
    for (size_t i = 1; i <= extra; ++i) {
        unsigned char n = static_cast<unsigned char>(text[pos + i]);
        if ((n & 0xC0) != 0x80) { pos += 1; cp = 0xFFFD; return true; }
        cp = (cp << 6) | (n & 0x3F);
    }
    pos += extra + 1;
    return true;
}

// CP 866 text to UTF-8. With glyphsForControls the control bytes become their
// PC glyphs; without, they pass through (for CR LF of console messages).
std::string Cp866ToUtf8(std::string_view text, bool glyphsForControls);
// UTF-8 to CP 866; characters outside CP 866 become '?', controls pass through.
std::string Utf8ToCp866(std::string_view text);

// A name (its bytes as the system gives them, UTF-8 or not) written to a
// terminal outside the viewer's screen, as the screen shows it: taken to
// CP 866 as every shown name is, then each byte as its glyph. Control bytes
// and DEL become the PC glyphs; C1 controls, bidirectional and other format
// characters and malformed bytes have no CP 866 form and become '?'. So no
// byte of a name can start a control sequence or turn the line around.
std::string NameGlyphs(std::string_view name);
// A console message in CP 866 for a terminal outside the viewer's screen:
// each CR LF pair stays a line end and every other byte shows as its glyph,
// so that a name within the message reaches the terminal as glyphs only.
std::string Cp866ToLineText(std::string_view text);

// A UTF-8 string literal turned into NUL-terminated CP 866 bytes while the
// program is compiled, so that texts of the program stay readable in the
// source. ASCII passes through; a character outside CP 866 or a malformed
// byte stops the build.
template <size_t N>
struct Cp866Text {
    char bytes[N] = {};
    size_t length = 0;

    consteval Cp866Text(const char (&utf8)[N]) {
        std::string_view text(utf8, N - 1);
        size_t pos = 0;
        char32_t cp = 0;
        while (DecodeUtf8(text, pos, cp)) {
            uint8_t b = 0;
            if (cp < 0x80) b = static_cast<uint8_t>(cp);
            else if (cp == 0xFFFD || !UnicodeToCp866(cp, b)) throw "a character outside CP 866";
            bytes[length++] = static_cast<char>(b);
        }
    }
    constexpr const char* c_str() const { return bytes; }
};

}  // namespace morlanta
