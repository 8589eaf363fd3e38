// libFuzzer target: a settings file with the right header and size but any
// body is read and the page is built and drawn with what it holds, together
// with the menus' check marks. Build with -DMORLANTA_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "chrome/attributes.h"
#include "files/file_window.h"
#include "files/settings_file.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morlanta;
    test::ViewerHarness h("a line\tof text with 123 and \"strings\" // and a comment\n<b>html</b> &amp;\n");
    Viewer& v = h.v();
    std::string body(reinterpret_cast<const char*>(data), size);
    body.resize(kSettingsBlockSize + kFavoritesBlockSize, '\0');
    std::string file(reinterpret_cast<const char*>(SettingsFileHeader()), kSettingsHeaderSize);
    file += body;
    std::filesystem::create_directories(h.dir().path() + "/bin");
    v.startup.stored.settings = h.dir().Write("bin/Morlanta.INI", file);
    if (ReadSettings(v.system, v.startup.stored, SettingsOf(v))) {
        ComputeAttributes(v.settings, v.attrs);
        v.view.topPos = 0;
        MarkTopStale(v.view);
        Redraw(v);
    }
    CloseViewedFile(v.file, v.system);
    return 0;
}
