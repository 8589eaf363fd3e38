// CP 866 <-> Unicode, the one table every console and every name conversion uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morlanta {

// The glyph of a CP 866 byte: 00h a blank, 01h-1Fh and 7Fh the PC glyphs.
char16_t Cp866ToUnicode(uint8_t b);
// The CP 866 byte of a code point (20h-7Eh and 80h-FFh glyphs); false when none.
bool UnicodeToCp866(char32_t cp, uint8_t& out);

// Appends the UTF-8 form of a code point; returns the bytes added.
size_t AppendUtf8(std::string& out, char32_t cp);
// Decodes one code point at pos and advances it; malformed bytes give U+FFFD.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp);

// CP 866 text to UTF-8. With glyphsForControls the control bytes become their
// PC glyphs; without, they pass through (for CR LF of console messages).
std::string Cp866ToUtf8(std::string_view text, bool glyphsForControls);
// UTF-8 to CP 866; characters outside CP 866 become '?', controls pass through.
std::string Utf8ToCp866(std::string_view text);

}  // namespace morlanta
