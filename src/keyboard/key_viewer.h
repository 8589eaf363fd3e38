// The key-code viewer of /k: the key word of every key pressed, scan code and
// character in hexadecimal and decimal, until F10. With /l each key is also
// written to the listing file as a 17-byte " dw " line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"
#include "platform/console.h"

namespace morlanta {

struct Viewer;

// The listing file, in the current directory.
constexpr const char* kKeyListingName = "scancode.lst";
constexpr size_t kKeyListingLineSize = 17;

// The listing line of a key: " dw ", the key word as four upper-case hex
// digits (scan code first), "h  ;  ", the character byte as it came (also
// 00h, 0Dh or E0h), CR, LF.
void KeyListingLine(KeyWord key, uint8_t (&line)[kKeyListingLineSize]);

// How the listing went: 0 when it was written (or not asked for), else the
// extended error of the create or the write that turned it off, for the
// caller to report once the screen is gone.
struct KeyViewerResult {
    uint16_t listingError = 0;
};

// Whether each key is also written to the listing file (/l) or not (/k).
enum class KeyListing { Off, ToFile };

// Runs the screen until F10; the caller ends the program.
KeyViewerResult KeyCodeViewer(Viewer& v, KeyListing listing);

}  // namespace morlanta
