/*
 * Builds a settings file as a byte string and reads fields back out of such bytes. IniWith joins
 * header, settings and a zeroed favourites block, then overwrites each entry's fields in place, so
 * the texts given must fit their fields.
 */
#include "support/favorites_fixtures.h"

#include <utility>

#include "files/settings_block.h"
#include "support/settings_fixtures.h"

namespace morlanta::test {

namespace {

std::string SettingsPart() {
    SettingsBlock s;
    InitialSettings(s);
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// Writes no terminating zero; the zeroed block supplies it.
void Put(std::string& bytes, size_t at, const std::string& text) { bytes.replace(at, text.size(), text); }

void PutLe32(std::string& bytes, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

HandEntry::HandEntry(std::string p, std::string n, std::string d, uint32_t top, std::vector<uint32_t> marks)
    : path(std::move(p)), name(std::move(n)), description(std::move(d)), topPos(top), bookmarks(std::move(marks)) {}

std::string IniWith(const std::vector<HandEntry>& entries) {
    // 4432 = 22 + 21 x 210: the flag bytes and room for 21 entries.
    std::string ini = SpeltSettingsHeader() + SettingsPart() + std::string(4432, '\0');
    if (!entries.empty()) ini[kIniFavorites] = 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const HandEntry& e = entries[i];
        const size_t at = IniEntry(static_cast<int>(i));
        ini[kIniFavorites + 1 + i] = 1;
        Put(ini, at, e.path);
        Put(ini, at + 81, e.name);
        // Ten bookmarks are always written; those not given become 0xFFFFFFFF.
        for (size_t b = 0; b < 10; ++b) PutLe32(ini, at + 93 + 4 * b, b < e.bookmarks.size() ? e.bookmarks[b] : 0xFFFFFFFFu);
        PutLe32(ini, at + 133, e.topPos);
        // The explicit length is needed because the first byte is zero.
        Put(ini, at + 137, std::string("\x00\x01\x01\xFF\x01\x08\x01\xFF", 8));
        Put(ini, at + 149, e.description);
    }
    return ini;
}

std::string CStringAt(const std::string& bytes, size_t at, size_t max) {
    std::string s = bytes.substr(at, max);
    size_t nul = s.find('\0');
    return nul == std::string::npos ? s : s.substr(0, nul);
}

uint16_t Le16At(const std::string& bytes, size_t at) {
    // The casts to unsigned keep bytes from 0x80 up from being sign-extended.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace morlanta::test
