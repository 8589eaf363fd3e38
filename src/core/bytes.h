// Small value types shared by every subsystem: on/off flag bytes, file
// positions, and little-endian fields of the stored byte images.
#pragma once

#include <cstdint>

namespace morlanta {

// An unsigned 64-bit byte offset into the viewed file. Files reach at most
// kMaxFilePos bytes (what off_t can address); kNoPos marks a cell or a slot
// without a position.
using FilePos = uint64_t;
constexpr FilePos kNoPos = 0xFFFFFFFFFFFFFFFFull;
constexpr FilePos kMaxFilePos = 0x7FFFFFFFFFFFFFFFull;

// The stored files keep 32-bit fields for sizes and positions; FFFFFFFFh
// there is an empty bookmark slot. A size or a position beyond 32 bits is
// never stored.
constexpr uint32_t kNoStoredPos = 0xFFFFFFFFu;
inline constexpr bool FitsStoredField(FilePos p) { return p <= 0xFFFFFFFFull; }

// part x 100 / whole, rounded down, for any two positions (whole > 0):
// the product is taken in 128 bits, so no size overflows it.
inline constexpr uint64_t PercentOf(FilePos part, FilePos whole) {
    __extension__ using Wide = unsigned __int128;
    return static_cast<uint64_t>(static_cast<Wide>(part) * 100u / whole);
}

// Every on/off option is a byte: 1 on, FFh off; a toggle negates the byte.
using Flag = uint8_t;
constexpr Flag kOn = 1;
constexpr Flag kOff = 0xFF;
inline constexpr bool IsOn(Flag f) { return f == kOn; }
inline constexpr Flag FlagOf(bool on) { return on ? kOn : kOff; }
inline void Toggle(Flag& f) { f = static_cast<Flag>(-f); }

// A 16-bit little-endian field inside a byte image.
struct Le16 {
    uint8_t b[2];
    uint16_t get() const { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }
    void set(uint16_t v) {
        b[0] = static_cast<uint8_t>(v);
        b[1] = static_cast<uint8_t>(v >> 8);
    }
};

// A 32-bit little-endian field inside a byte image.
struct Le32 {
    uint8_t b[4];
    uint32_t get() const {
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    void set(uint32_t v) {
        for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

static_assert(sizeof(Le16) == 2 && alignof(Le16) == 1);
static_assert(sizeof(Le32) == 4 && alignof(Le32) == 1);

}  // namespace morlanta
