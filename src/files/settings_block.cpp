// Initial contents of the settings block: what the viewer starts with when no
// settings file is read (the defaults routine then sets a few fields anew).
#include "files/settings_block.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/cp866.h"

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

// The header as text; the Russian lines are stored in CP 866.
std::string BuildHeaderText() {
    std::string h;
    h += "This file contain setting for \"Morlanta\"\r\n";
    h += "Do not modify this file! You may have errors!\r\n\r\n";
    h += Utf8ToCp866("Этот файл содержит настройки программы просмотра текстов \"Morlanta\"");
    h += "\r\n";
    h += Utf8ToCp866("Пожалуйста не изменяйте его, иначе возможны ошибки!");
    h += "\r\n";
    h += std::string("\x03\x00\x20\x01\x02\x20\x02\x00\x00\x00", 10);
    h += "\r\nIndex Definition\r\n";
    return h;
}

struct HeaderImage {
    uint8_t bytes[kSettingsHeaderSize] = {};
    HeaderImage() {
        std::string text = BuildHeaderText();
        std::memcpy(bytes, text.data(), text.size() < sizeof bytes ? text.size() : sizeof bytes);
    }
};

}  // namespace

const uint8_t (&SettingsFileHeader())[kSettingsHeaderSize] {
    static const HeaderImage image;
    return image.bytes;
}

void InitialPalette(uint8_t (&palette)[kPaletteSlots]) {
    std::memcpy(palette, kInitialPalette, sizeof palette);
}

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
