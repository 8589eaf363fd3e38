// F11: the viewed file's full path in a window at the top of the screen. The
// path is the system's bytes (UTF-8); it is converted to CP 866 only to be shown.
#include "dialogs/full_path.h"

#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/key_flush.h"
#include "ui/window.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kPathAttr = 0x70;

void OpenPathWindow(Viewer& v, int width, int height) {
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Path ", width, height, FrameStyle::Double);
    w.centred = false;
    w.left = 0;
    w.top = 1;
    OpenWindow(v);
}

int NarrowWidth(int length) { return length + 4 > 11 ? length + 4 : 11; }

// The long form: the path on as many rows of 74 characters as it needs.
void ShowLongForm(Viewer& v, const std::string& shown) {
    int length = static_cast<int>(shown.size());
    int rows = (length + kPathRowLength - 1) / kPathRowLength;
    if (rows == 0) rows = 1;
    int width = length >= kPathRowLength ? kPathRowLength + 4 : NarrowWidth(length);
    OpenPathWindow(v, width, 4 + rows);
    v.out.currentAttr = kPathAttr;
    const int top = v.dialog.window.top;
    for (int r = 0; r < rows; ++r) {
        int from = r * kPathRowLength;
        int n = length - from < kPathRowLength ? length - from : kPathRowLength;
        PutChars(v, 2, top + 2 + r, shown.data() + from, n);
    }
}

// The short form: one centred line, for paths of at most 74 characters.
bool ShowShortForm(Viewer& v, const std::string& shown) {
    int length = static_cast<int>(shown.size());
    if (length > kPathRowLength) return false;
    OpenPathWindow(v, NarrowWidth(length), 5);
    DrawCentredLineAt(v, 2, shown.c_str());
    return true;
}

}  // namespace

void ShowFullPath(Viewer& v) {
    const std::string& path = v.startup.fullPath;
    if (path.empty()) return;
    std::string longPath;
    bool shown = false;
    if (v.system.LongName(path, longPath)) {
        std::string text = Utf8ToCp866(longPath);
        if (static_cast<int>(text.size()) <= kLongPathLimit) {
            ShowLongForm(v, text);
            shown = true;
        }
    }
    if (!shown && !ShowShortForm(v, Utf8ToCp866(path))) return;
    WaitForKeyOrMouse(v);
    FlushKeys(v);
    Redraw(v);
}

}  // namespace morlanta
