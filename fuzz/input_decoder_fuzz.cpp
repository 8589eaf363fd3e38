// libFuzzer target: the terminal's input decoder on random bytes cut into
// reads with random pauses between them. Any broken rule aborts with its reason.
#include <cstdio>
#include <cstdlib>

#include "support/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (!morlanta::test::RunDecoderFuzzCase(data, size, why)) {
        std::fprintf(stderr, "decoder rule broken: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
