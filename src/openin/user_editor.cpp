/*
 * Turns the user's editor variables into the path and title of Open In item 0. TakeUserEditor gets
 * the program from FindUserEditor, which takes the first word of a variable's value and resolves
 * it to an absolute path, directly or through the search path. The settings are written after a
 * program is found, so a failed search leaves item 0 as it was.
 */
#include "openin/user_editor.h"

#include <cstring>

#include "files/settings_block.h"
#include "platform/cp866.h"
#include "platform/system.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The directories execvp searches when PATH is unset.
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";

// A stored path is at most 80 bytes before its NUL.
constexpr size_t kLongestProgramPath = kOpenInPathSize - 2;
// The longest title the title dialog shows whole.
constexpr size_t kLongestTitle = 51;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A path over the limit counts as not found, so the search goes on and a later directory may still
// give a shorter one.
bool Executable(System& system, const std::string& path) {
    return path.size() <= kLongestProgramPath && system.CanExecute(path);
}

// A bare name in the absolute directories of the search path, in order.
bool FindOnSearchPath(System& system, const std::string& name, std::string& program) {
    std::string searchPath;
    if (!system.EnvironmentValue("PATH", searchPath)) searchPath = kDefaultSearchPath;
    size_t from = 0;
    // With "/usr/bin::bin:/opt/" and the name vi, this tries /usr/bin/vi, passes over the empty
    // entry and bin, then tries /opt/vi.
    for (;;) {
        const size_t colon = searchPath.find(':', from);
        std::string dir = searchPath.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (!dir.empty() && dir[0] == '/') {
            if (dir.back() != '/') dir.push_back('/');
            if (Executable(system, dir + name)) {
                program = dir + name;
                return true;
            }
        }
        if (colon == std::string::npos) return false;
        from = colon + 1;
    }
}

bool ProgramOfVariable(System& system, const char* variable, std::string& program) {
    std::string value;
    if (!system.EnvironmentValue(variable, value)) return false;
    const std::vector<std::string> words = EditorWords(value);
    // A value of blanks alone has no words, so $EDITOR still gets its turn after such a $VISUAL.
    if (words.empty()) return false;
    const std::string& name = words[0];
    if (name[0] == '/') {
        if (!Executable(system, name)) return false;
        program = name;
        return true;
    }
    if (name.find('/') != std::string::npos) return false;
    return FindOnSearchPath(system, name, program);
}

// "Text Editor (path)" as the default is titled; a path too long for the
// title gives its last component.
std::string EditorTitle(const std::string& program) {
    // The fixed text takes 14 bytes, which leaves 37 of the 51 for the path.
    std::string title = "Text Editor (" + Utf8ToCp866(program) + ")";
    if (title.size() <= kLongestTitle) return title;
    const std::string base = program.substr(program.rfind('/') + 1);
    title = "Text Editor (" + Utf8ToCp866(base) + ")";
    return title.size() <= kLongestTitle ? title : std::string("Text Editor");
}

// At most N - 1 bytes are copied into the cleared field, so a NUL always ends it; longer text is
// cut.
template <size_t N>
void PutText(uint8_t (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

}  // namespace

std::vector<std::string> EditorWords(const std::string& value) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && IsBlank(value[at])) ++at;
        size_t end = at;
        while (end < value.size() && !IsBlank(value[end])) ++end;
        // Trailing blanks add no empty word: "vi " gives vi, then a pass where at and end are both
        // 3.
        if (end > at) words.push_back(value.substr(at, end - at));
        at = end;
    }
    return words;
}

bool FindUserEditor(System& system, std::string& program) {
    return ProgramOfVariable(system, "VISUAL", program) || ProgramOfVariable(system, "EDITOR", program);
}

void TakeUserEditor(Viewer& v) {
    std::string program;
    if (!FindUserEditor(v.system, program)) return;
    PutText(v.settings.openInPath[0], program);
    PutText(v.settings.openInTitle[0], EditorTitle(program));
}

}  // namespace morlanta
