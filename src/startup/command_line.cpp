// The command line. The tail is the one DOS would hand over, rebuilt from the
// arguments by the system (blanks joining them, an argument with blanks in
// double quotes). A token that begins with "/" is a path rather than a switch
// when it names an existing file or holds a second "/", so absolute paths
// open; names keep their bytes, since they are opened as given.
#include "startup/command_line.h"

#include <cstring>
#include <string>

#include "startup/main_entry.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kQuote = '"';
constexpr uint8_t kBlank = 0x20;

int FindByte(const uint8_t* b, int from, int limit, uint8_t what) {
    for (int i = from; i < limit; ++i) {
        if (b[i] == what) return i;
    }
    return -1;
}

int SkipBlanks(const uint8_t* b, int from, int limit) {
    while (from < limit && b[from] <= kBlank) ++from;
    return from;
}

bool IsShortSwitchLetter(uint8_t c) {
    return c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'r' || c == 'R' || c == 'q' || c == 'Q';
}

bool NameExists(Viewer& v, const std::string& name) {
    std::string shortName;
    return !name.empty() && v.system.ShortName(name, shortName);
}

// The name at [start, end) exists: it replaces the tail from copyAt on,
// followed by a CR, and is remembered as one token, blanks and all.
bool TakeResolvedName(Viewer& v, int start, int end, int copyAt) {
    StartupState& s = v.startup;
    std::string name(reinterpret_cast<const char*>(s.commandBuffer + start), static_cast<size_t>(end - start));
    std::string shortName;
    if (!v.system.ShortName(name, shortName)) return false;
    // The short form here is the name itself; one that would not fit in
    // the tail is never cut short but left unresolved.
    if (shortName.empty() || copyAt + static_cast<int>(shortName.size()) >= kTailSize) return false;
    std::memcpy(s.commandBuffer + copyAt, shortName.data(), shortName.size());
    s.commandBuffer[copyAt + static_cast<int>(shortName.size())] = kCr;
    s.resolvedNameAt = copyAt;
    return true;
}

// The unquoted form: the whole rest names the file; when it does not, a
// switch of /d, /m, /r in front of the name is stepped over (several
// arguments after a switch).
bool ResolveUnquoted(Viewer& v, int start, int end) {
    if (TakeResolvedName(v, start, end, start)) return true;
    const uint8_t* b = v.startup.commandBuffer;
    if (end - start < 3 || b[start] != '/' || !IsShortSwitchLetter(b[start + 1])) return false;
    int name = SkipBlanks(b, start + 2, end);
    if (name >= end) return false;
    return TakeResolvedName(v, name, end, name);
}

// One argument that holds a switch and a name ("/d   FILE.TXT") reaches the
// tail in quotes: the quotes go and the text is read as typed.
bool ResolveQuotedSwitch(Viewer& v, int quote, int close) {
    uint8_t* b = v.startup.commandBuffer;
    if (close - quote < 3 || b[quote + 1] != '/' || !IsShortSwitchLetter(b[quote + 2])) return false;
    b[quote] = kBlank;
    return ResolveUnquoted(v, quote + 1, close);
}

// A token beginning with "/" is a switch unless it is a path.
bool IsSwitchToken(Viewer& v, int at, int end) {
    const uint8_t* b = v.startup.commandBuffer;
    if (b[at] != '/' || at == v.startup.resolvedNameAt) return false;
    if (FindByte(b, at + 1, end, '/') >= 0) return false;
    std::string token(reinterpret_cast<const char*>(b + at), static_cast<size_t>(end - at));
    return !NameExists(v, token);
}

// No name was given: text piped in (or standard input redirected) is what
// is viewed, whether switches came before or not; else the line is empty.
bool TakeStandardInputOrEmpty(Viewer& v) {
    if (!v.system.StandardInputGiven()) {
        v.exit.exitCode = 3;
        return false;
    }
    v.startup.nameHasPath = false;
    v.startup.fileName = "-";
    return true;
}

}  // namespace

bool ResolveLongName(Viewer& v) {
    StartupState& s = v.startup;
    s.resolvedNameAt = -1;
    if (s.dosMajor < 7 || s.windowsMajor < 4) return false;
    uint8_t* b = s.commandBuffer;
    int cr = FindByte(b, 0, kTailSize, kCr);
    int limit = cr >= 0 ? cr : kTailSize;
    int quote = FindByte(b, 0, limit, kQuote);
    if (quote >= 0) {
        int close = FindByte(b, quote + 1, limit, kQuote);
        if (close < 0) return false;
        b[close] = 0;
        if (TakeResolvedName(v, quote + 1, close, quote)) return true;
        return ResolveQuotedSwitch(v, quote, close);
    }
    int start = SkipBlanks(b, 0, limit);
    if (start >= limit || cr < 0) return false;
    b[cr] = 0;
    return ResolveUnquoted(v, start, cr);
}

bool TakeShortSwitch(Viewer& v, uint8_t letter) {
    StartupState& s = v.startup;
    switch (letter) {
        case 'D': case 'd': s.stored.off = true; break;
        case 'M': case 'm': s.htmlAtStart = true; break;
        case 'R': case 'r': s.remoteAtStart = true; break;
        case 'Q': case 'q': s.quitIfOneScreen = true; break;
        default: return false;
    }
    s.switchTaken = true;
    return true;
}

bool ParseCommandLine(Viewer& v) {
    StartupState& s = v.startup;
    s.nameHasPath = s.switchTaken = s.favoritesStart = s.stored.off = s.htmlAtStart = s.quitIfOneScreen = false;
    s.otherSwitch = 0;
    s.otherSwitchLeft = false;

    uint8_t length = 0;
    uint8_t tail[kTailSize];
    v.system.CommandTail(length, tail);
    if (length == 0) return TakeStandardInputOrEmpty(v);
    std::memcpy(s.commandBuffer, tail, kTailSize);
    s.commandBuffer[kTailSize] = 0;
    ResolveLongName(v);

    uint8_t* b = s.commandBuffer;
    int end = FindByte(b, 0, kTailSize, kCr);
    if (end < 0) end = FindByte(b, 0, kTailSize, 0);
    if (end < 0) {
        v.exit.exitCode = 5;
        return false;
    }
    b[end] = 0;

    int at = 0;
    for (;;) {
        at = SkipBlanks(b, at, end);
        if (at >= end) return TakeStandardInputOrEmpty(v);
        // A resolved name runs to its end, blanks included; any other token
        // ends at the first blank.
        int tokenEnd = at == s.resolvedNameAt ? end : at;
        while (tokenEnd < end && b[tokenEnd] != kBlank) ++tokenEnd;
        if (!s.switchTaken && IsSwitchToken(v, at, tokenEnd)) {
            uint8_t letter = b[at + 1];
            if (TakeShortSwitch(v, letter)) {
                at += 2;  // the name may follow right behind the letter
                continue;
            }
            s.otherSwitch = letter;
            s.otherSwitchLeft = true;
            return true;
        }
        s.nameHasPath = b[at] == '/';
        s.fileName.assign(reinterpret_cast<const char*>(b + at), static_cast<size_t>(tokenEnd - at));
        return true;
    }
}

}  // namespace morlanta
