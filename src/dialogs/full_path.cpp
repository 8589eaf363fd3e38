// F11: the viewed file's full path in a window at the top of the screen. The
// path is the system's bytes (UTF-8); it is converted to CP 866 only to be shown.
#include "dialogs/full_path.h"

#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/window.h"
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
void ShowShortForm(Viewer& v, const std::string& shown) {
    OpenPathWindow(v, NarrowWidth(static_cast<int>(shown.size())), 5);
    DrawCentredLineAt(v, 2, shown.c_str());
}

struct PathShown {
    std::string text;
    bool longForm = false;
};

void DrawPathWindow(Viewer& v, const void* context) {
    const PathShown& p = *static_cast<const PathShown*>(context);
    if (p.longForm) ShowLongForm(v, p.text);
    else ShowShortForm(v, p.text);
}

}  // namespace

void ShowFullPath(Viewer& v) {
    const std::string& path = v.startup.fullPath;
    // Standard input is shown as what it is; no file of that name is asked for.
    const bool standardInput = v.startup.fileName == "-";
    if (path.empty() && !standardInput) return;
    std::string longPath;
    PathShown shown;
    if (!standardInput && v.system.LongName(path, longPath)) {
        shown.text = Utf8ToCp866(longPath);
        shown.longForm = static_cast<int>(shown.text.size()) <= kLongPathLimit;
    }
    if (!shown.longForm) {
        shown.text = standardInput ? std::string("stdin") : Utf8ToCp866(path);
        if (static_cast<int>(shown.text.size()) > kPathRowLength) return;
    }
    WindowOnScreen onScreen(v, DrawPathWindow, &shown, "The full path");
    DrawPathWindow(v, &shown);
    WaitForKeyOrMouse(v);
    Redraw(v);
}

}  // namespace morlanta
