// The editing windows of an Open In item: its properties (title, path, the
// F6 assignment) and the two input dialogs. Paths are stored as the system's
// bytes and shown in CP 866; a typed path keeps its case, since names are
// case-sensitive here.
#include <cstring>
#include <string>

#include "dialogs/dos_error.h"
#include "openin/open_in.h"
#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr int kPropertiesWidth = 62;
constexpr int kPropertiesHeight = 7;
constexpr uint8_t kPropertiesScheme = 5;
constexpr const char* kPropertiesCaption = " Open In: Item properties ";
constexpr const char* kPropertiesLine = "Please select what you want to edit for this Item";
enum PropertiesButton : uint8_t { kTitleButton = 0, kPathButton = 1, kAssignButton = 2, kCloseButton = 3 };

constexpr int kEditPathLeft = 5, kEditTitleLeft = 11;  // on the 80 x 25 layout

constexpr size_t kPathShownBytes = 81;   // of the stored path, into the field
constexpr size_t kPathStoredBytes = 80;  // the longest path an item keeps
constexpr size_t kTitleShownBytes = 51;  // of the stored title, into the field
constexpr size_t kTitleStoredBytes = 53;

constexpr const char* kTooLongEnglish = "The path is longer than 80 bytes";
constexpr const char* kTooLongRussian = "Путь длиннее 80 байт";

// The problem window: as wide as its longest line, the program's path cut
// at its start when it would not fit.
constexpr int kProblemLeastWidth = 40;
constexpr int kProblemMostText = 72;
constexpr uint8_t kProblemScheme = 2;

size_t StoredLength(const uint8_t* field, size_t most) {
    size_t n = 0;
    while (n < most && field[n] != 0) ++n;
    return n;
}

void DrawEditPathDialog(Viewer& v) {
    OpenInputWindow(v, " Edit PATH ", 70, kEditPathLeft);
}

void DrawEditTitleDialog(Viewer& v) {
    OpenInputWindow(v, " Edit TITLE ", 58, kEditTitleLeft);
}

InputDialog EditDialog(InputFieldId field, int windowLeft, void (*draw)(Viewer&)) {
    // The keyboard stands at column 10 and row 11 of the 80 x 25 layout.
    return InputDialog{field, false, true, false, 10 - windowLeft, 8, draw};
}

void StorePath(Viewer& v, int item, const std::string& path) {
    uint8_t* dst = v.settings.openInPath[item];
    std::memset(dst, 0, kOpenInPathSize);
    std::memcpy(dst, path.data(), path.size());
}

struct ProblemLines {
    const char* heading;
    const char* program;
    const char* reason;
    int width;
};

void DrawProblemWindow(Viewer& v, const void* context) {
    const ProblemLines& p = *static_cast<const ProblemLines*>(context);
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Open In ", p.width, 7, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = kProblemScheme;
    w.captionShift = 1;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, p.heading);
    DrawCentredLineAt(v, 3, p.program);
    DrawCentredLineAt(v, 4, p.reason);
}

// The properties window on the selected button (kept across a resize).
void DrawPropertiesWindow(Viewer& v, const void*) {
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(kPropertiesCaption, kPropertiesWidth, kPropertiesHeight, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = kPropertiesScheme;
    w.captionShift = 1;
    w.hasButtons = true;
    w.buttons = &kOpenInButtons;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, kPropertiesLine);
}

}  // namespace

void ShowOpenInProblem(Viewer& v, const char* englishHeading, const char* russianHeading,
                       const std::string& program, const char* reason) {
    const std::string heading = Utf8ToCp866(IsOn(v.settings.helpLanguage) ? englishHeading : russianHeading);
    std::string shown = Utf8ToCp866(program);
    if (shown.empty()) shown = "\"\"";
    if (shown.size() > static_cast<size_t>(kProblemMostText)) {
        shown = "..." + shown.substr(shown.size() - (kProblemMostText - 3));
    }
    int width = kProblemLeastWidth;
    for (int n : {TextLength(heading.c_str()), TextLength(shown.c_str()), TextLength(reason)}) {
        if (n + 4 > width) width = n + 4;
    }
    const ProblemLines lines{heading.c_str(), shown.c_str(), reason, width};
    WindowOnScreen onScreen(v, DrawProblemWindow, &lines, "The message");
    DrawProblemWindow(v, &lines);
    WaitForKeyOrMouse(v);
}

// The window opens on the button the last window left selected.
OpenInAnswer OpenInProperties(Viewer& v, int item) {
    WindowOnScreen onScreen(v, DrawPropertiesWindow, nullptr, "Open In");
    for (;;) {
        DrawPropertiesWindow(v, nullptr);
        if (!RunButtons(v)) return OpenInAnswer::None;
        switch (v.dialog.selectedButton) {
            case kTitleButton: return OpenInAnswer::Title;
            case kPathButton: return OpenInAnswer::Path;
            case kAssignButton:
                // Shown again with the button still selected.
                v.settings.openInDefault = static_cast<uint8_t>(item);
                continue;
            default: return OpenInAnswer::None;
        }
    }
}

void EditOpenInPath(Viewer& v, int item) {
    // The dialog stands on the bare page, the menu under it put away.
    const ViewOverWindows bare(v);
    Redraw(v);
    // The stored bytes are shown in CP 866; a text the user accepts as it
    // was shown keeps the stored bytes, even where CP 866 cannot show them.
    const uint8_t* stored = v.settings.openInPath[item];
    const std::string storedPath(reinterpret_cast<const char*>(stored), StoredLength(stored, kPathShownBytes));
    std::string shown = Utf8ToCp866(storedPath);
    if (shown.size() > kPathShownBytes) shown.resize(kPathShownBytes);
    char* buffer = v.dialog.openInPath;
    std::memset(buffer, 0, sizeof v.dialog.openInPath);
    std::memcpy(buffer, shown.data(), shown.size());

    const InputDialog dialog = EditDialog(kFieldOpenInPath, kEditPathLeft, DrawEditPathDialog);
    while (RunInputDialog(v, dialog)) {
        const WindowOnScreen typedPath(v, DrawEndedInputDialog, &dialog, "The dialog");
        const std::string typed(buffer);
        const std::string path = typed == shown ? storedPath : Cp866ToUtf8(typed, false);
        if (path.size() > kPathStoredBytes) {
            ShowOpenInProblem(v, kTooLongEnglish, kTooLongRussian, path, "");
            CopyPageToScreen(v);
            continue;
        }
        // The path is tried as the program it is meant to be; one that
        // cannot be started now may be kept all the same (Ignore).
        if (v.system.CanExecute(path) || WarningBox(v, DosErrorText(v))) {
            StorePath(v, item, path);
            break;
        }
        CopyPageToScreen(v);
    }
}

void EditOpenInTitle(Viewer& v, int item) {
    const ViewOverWindows bare(v);
    Redraw(v);
    uint8_t* title = v.settings.openInTitle[item];
    char* buffer = v.dialog.openInTitle;
    std::memset(buffer, 0, sizeof v.dialog.openInTitle);
    std::memcpy(buffer, title, StoredLength(title, kTitleShownBytes));
    if (RunInputDialog(v, EditDialog(kFieldOpenInTitle, kEditTitleLeft, DrawEditTitleDialog))) {
        std::memset(title, 0, kOpenInTitleSize);
        std::memcpy(title, buffer, StoredLength(reinterpret_cast<const uint8_t*>(buffer), kTitleStoredBytes));
    }
}

}  // namespace morlanta
