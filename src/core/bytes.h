// Small value types shared by every subsystem: on/off flag bytes, file
// positions, and little-endian fields of the stored byte images.
#pragma once

#include <cstdint>

namespace morlanta {

// An unsigned 32-bit byte offset into the viewed file.
using FilePos = uint32_t;
constexpr FilePos kNoPos = 0xFFFFFFFFu;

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
