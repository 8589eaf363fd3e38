// One run of the terminal's input decoder on arbitrary input: the bytes are
// cut into pieces, each fed as one read, and between the pieces time passes
// (a little, up to the deadline the decoder named, past it) or the viewer
// changes what it expects. Every event and the decoder's state afterwards
// are checked against the rules the terminal console relies on.
// Shared by the libFuzzer target and by a plain test over random inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morlanta::test {

// False when the decoder broke a rule; why then says which.
bool RunDecoderFuzzCase(const uint8_t* data, size_t size, std::string& why);

}  // namespace morlanta::test
