#include "files/charsets.h"

#include "viewer.h"

namespace morlanta {

const char* CharsetShortName(uint8_t charset) {
    static const char* names[] = {"DOS", "WIN", "KOI", "MAC", "ISO"};
    return names[charset < kCharsetCount ? charset : 0];
}

uint8_t ToCp866(uint8_t, uint8_t b) {
    return b;
}

const uint8_t* Cp866Table(uint8_t) {
    static uint8_t identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
    return identity;
}

uint8_t UpperForSearch(uint8_t, uint8_t b) {
    return b;
}

void DetectCharset(Viewer&) {}

void CycleCharset(Viewer& v) {
    v.settings.charset = static_cast<uint8_t>(v.settings.charset == 0 ? 1 : v.settings.charset == 1 ? 2 : 0);
}

}  // namespace morlanta
