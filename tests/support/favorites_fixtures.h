// Settings files with favourites entries made by hand, and readers of their
// bytes: the favourites block starts at file offset 1,249, its entries are
// 210 bytes each from 1,249 + 22.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morlanta::test {

constexpr size_t kIniFavorites = 1249;
constexpr size_t kIniSettings = 243;
constexpr char kIniName[] = "bin/Morlanta.INI";

// The file offset of entry `slot`.
inline size_t IniEntry(int slot) { return kIniFavorites + 22 + 210 * static_cast<size_t>(slot); }

struct HandEntry {
    HandEntry(std::string p, std::string n, std::string d, uint32_t top = 0, std::vector<uint32_t> marks = {});
    std::string path;
    std::string name;
    std::string description;
    uint32_t topPos = 0;
    std::vector<uint32_t> bookmarks;  // the first ones; the rest are empty
};

// The spelt header, the settings of a first start and the entries given in
// slots 0, 1, ... with the DOS set, wrap and text filter on, no HTML filter,
// tabulation, tab size 8, sorted bookmarks and no Remote.
std::string IniWith(const std::vector<HandEntry>& entries);

// The bytes from `at` up to the first zero, at most `max` of them.
std::string CStringAt(const std::string& bytes, size_t at, size_t max);
uint16_t Le16At(const std::string& bytes, size_t at);

}  // namespace morlanta::test
