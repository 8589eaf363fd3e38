// libFuzzer target: the page builder with the HTML filter and highlighting
// over the input. The first two bytes choose the layout and the set; the rest
// is the file. Build with -DMORLANTA_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/viewer_harness.h"
#include "files/file_window.h"
#include "ui/view_commands.h"
#include "viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morlanta;
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    const uint8_t extra = data[1];
    test::ViewerHarness h(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    Viewer& v = h.v();
    v.settings.wrap = FlagOf(mode & 1);
    v.settings.wordWrap = FlagOf(mode & 2);
    v.settings.textFilter = FlagOf(mode & 4);
    v.settings.tabulation = FlagOf(mode & 8);
    v.settings.visibleSpaces = FlagOf(mode & 16);
    v.events.shiftBar = (mode & 32) != 0;
    v.settings.htmlFilter = kOn;
    v.settings.highlight = kOn;
    for (Flag* f : {&v.settings.hlNumbers, &v.settings.hlHex, &v.settings.hlSymbols, &v.settings.hlStrings,
                    &v.settings.hlComment, &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine,
                    &v.settings.hlControl}) {
        *f = kOn;
    }
    v.settings.charset = static_cast<uint8_t>(extra % 5);
    v.settings.tabSize = static_cast<uint8_t>(2 + (extra >> 4) % 15);
    v.view.columnOffset = (mode & 1) ? 0 : static_cast<uint16_t>((mode >> 6) * 30);
    v.view.topPos = 0;
    MarkTopStale(v.view);
    Redraw(v);
    // Each run opens the file anew; close it so that long runs keep their descriptors.
    CloseViewedFile(v.file, v.system);
    return 0;
}
