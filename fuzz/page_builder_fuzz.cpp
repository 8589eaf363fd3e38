// libFuzzer target: the page builder and a scrolling sequence on random bytes
// with random options. Any broken rule aborts with its reason.
#include <cstdio>
#include <cstdlib>

#include "support/view_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (!morlanta::test::RunViewFuzzCase(data, size, why)) {
        std::fprintf(stderr, "view rule broken: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
