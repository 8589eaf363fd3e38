// Initial contents of the settings block: what the viewer starts with when no
// settings file is read (the defaults routine then sets a few fields anew).
#include "files/settings_block.h"

#include <cstddef>
#include <cstring>

namespace morlanta {

namespace {

constexpr uint8_t kInitialPalette[kPaletteSlots] = {0x01, 0x0B, 0x00, 0x0E, 0x0F, 0x07, 0x03, 0x03, 0x09,
                                                    0x02, 0x0D, 0x03, 0x00, 0x01, 0x03, 0x00, 0x01, 0x0E};

// The external programs of Open In, in the roles the menu has always offered:
// a terminal editor, a graphical editor, a hex editor and two web browsers.
struct InitialProgram {
    const char* path;
    const char* title;
};
constexpr InitialProgram kInitialPrograms[kOpenInPrograms] = {
    {"/usr/bin/nano", "Text Editor (/usr/bin/nano)"},
    {"/usr/bin/gedit", "Win Editor  (/usr/bin/gedit)"},
    {"/usr/bin/hexedit", "HEX Editor  (/usr/bin/hexedit)"},
    {"/usr/bin/firefox", "Web Browser (/usr/bin/firefox)"},
    {"/usr/bin/chromium", "Web Browser (/usr/bin/chromium)"},
};

template <size_t N>
void PutLabel(uint8_t (&dst)[N], const char* text) {
    std::memcpy(dst, text, N);
}

}  // namespace

void InitialSettings(SettingsBlock& s) {
    std::memset(&s, 0, sizeof s);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&s);
    std::memset(bytes, kOn, offsetof(SettingsBlock, reserved1));  // wrap .. optStartTextFilter
    std::memset(s.reserved1, 0x01, sizeof s.reserved1);
    s.hlComment = kOff;
    s.hlHex = kOff;
    s.optStartHtmlForHtm = kOff;
    s.htmlFilter = kOff;
    s.keyboardShift = kOff;
    s.showKeyboard = kOff;
    s.keyboardEnglish = kOff;
    s.optMatchCase = kOff;
    s.optWholeWords = kOff;
    s.optMask = kOff;
    s.optMouseRestore = kOff;
    std::memset(s.reserved2, 0xFF, sizeof s.reserved2);
    s.tabSize = 8;
    s.charset = 0;
    PutLabel(s.colorLabel, " \r\nColor\r\n");
    std::memcpy(s.palette, kInitialPalette, sizeof s.palette);
    PutLabel(s.searchLabel, " \r\nSearch\r\n");
    PutLabel(s.openInLabel, " \r\nOpen In\r\n");
    for (int i = 0; i < kOpenInPrograms; ++i) {
        std::strncpy(reinterpret_cast<char*>(s.openInPath[i]), kInitialPrograms[i].path, kOpenInPathSize - 1);
        std::strncpy(reinterpret_cast<char*>(s.openInTitle[i]), kInitialPrograms[i].title, kOpenInTitleSize - 1);
    }
    PutLabel(s.crlfLabel, "\r\n");
    PutLabel(s.favoritesLabel, " \r\nFavorites\r\n");
}

}  // namespace morlanta
