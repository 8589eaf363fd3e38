// The classes of a CP 866 byte that the page builder, the HTML filter and the
// highlighting use: word characters, symbols and control bytes.
#pragma once

#include <array>
#include <cstdint>

namespace morlanta {

// Sorts each byte value into one class through a 256-entry table computed at compile time; ClassOf
// reads the table and the Is... tests compare its result, so a byte is never in two classes.
enum ByteClass : uint8_t { kOtherByte = 0, kWordByte = 1, kSymbolByte = 2, kControlByte = 3 };

namespace detail {
// Entries start as kOtherByte, and the ranges below leave only the space (20h) and B0h..DFh that
// way. The ranges do not overlap, so their order is free.
constexpr std::array<uint8_t, 256> MakeByteClasses() {
    std::array<uint8_t, 256> t{};
    auto set = [&t](int from, int to, ByteClass c) {
        // Both ends are included; an int counter can pass FFh and end the loop, where a uint8_t
        // would wrap to 0.
        for (int i = from; i <= to; ++i) t[static_cast<size_t>(i)] = c;
    };
    set(0x30, 0x39, kWordByte);
    set(0x41, 0x5A, kWordByte);
    set(0x61, 0x7A, kWordByte);
    set(0x80, 0xAF, kWordByte);
    set(0xE0, 0xF1, kWordByte);
    set(0x21, 0x2F, kSymbolByte);
    set(0x3A, 0x40, kSymbolByte);
    set(0x5B, 0x60, kSymbolByte);
    set(0x7B, 0x7F, kSymbolByte);
    set(0xF2, 0xFE, kSymbolByte);
    set(0x00, 0x1F, kControlByte);
    set(0xFF, 0xFF, kControlByte);
    return t;
}
inline constexpr std::array<uint8_t, 256> kByteClasses = MakeByteClasses();
}  // namespace detail

// A uint8_t index cannot leave the table, so no bounds check is needed.
inline constexpr ByteClass ClassOf(uint8_t b) { return static_cast<ByteClass>(detail::kByteClasses[b]); }
inline constexpr bool IsWordByte(uint8_t b) { return ClassOf(b) == kWordByte; }
inline constexpr bool IsSymbolByte(uint8_t b) { return ClassOf(b) == kSymbolByte; }
inline constexpr bool IsControlByte(uint8_t b) { return ClassOf(b) == kControlByte; }
// False for control bytes, the space and B0h..DFh, but true for 7Fh, which is classed as a symbol.
inline constexpr bool IsWordOrSymbol(uint8_t b) { return IsWordByte(b) || IsSymbolByte(b); }

}  // namespace morlanta
