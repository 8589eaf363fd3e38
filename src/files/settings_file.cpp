#include "files/settings_file.h"

#include <cstring>
#include <string>

#include "files/charsets.h"
#include "files/stored_file_io.h"

namespace morlanta {

namespace {

constexpr uint16_t kMaxLeftMargin = 20;

// Reads the whole file into the two records given; false unless the header
// matches byte for byte and the file is exactly 5,681 bytes long.
bool ReadSettingsImage(System& system, const StoredFilePaths& paths, SettingsBlock& settings,
                       FavoritesBlock& favorites) {
    FileHandle h = kNoFile;
    if (!system.OpenStored(paths.settings, h)) return false;
    uint8_t header[kSettingsHeaderSize];
    bool ok = ReadRecord(system, h, header, sizeof header) &&
              std::memcmp(header, SettingsFileHeader(), sizeof header) == 0 &&
              ReadRecord(system, h, &settings, sizeof settings) &&
              ReadRecord(system, h, &favorites, sizeof favorites) && AtEndOfStoredFile(system, h);
    system.Close(h);
    return ok;
}

// A file with the right header and size can still hold values that no
// version of the viewer writes (edited by hand, damaged on the disk). Numbers
// that index tables or size the page are brought into their ranges and texts
// are given their terminating zero; flags are left as they are (a flag that
// is neither on nor off shows as off and cannot be toggled).
template <size_t N>
void Terminate(uint8_t (&text)[N]) {
    text[N - 1] = 0;
}

uint8_t TabSizeInRange(uint8_t n) { return n >= 2 && n <= 16 ? n : 8; }
uint8_t CharsetInRange(uint8_t n) { return n < kCharsetCount ? n : 0; }
void MarginInRange(Le16& margin) {
    if (margin.get() > kMaxLeftMargin) margin.set(0);
}

void SanitizeSettings(SettingsBlock& s) {
    s.tabSize = TabSizeInRange(s.tabSize);
    s.charset = CharsetInRange(s.charset);
    if (s.favoriteIndex >= kFavoriteSlots) s.favoriteIndex = 0;
    MarginInRange(s.leftMargin);
    if (s.openInDefault >= kOpenInPrograms) s.openInDefault = 0;
    for (uint8_t& colour : s.palette) colour &= 0x0F;
    Terminate(s.searchText);
    s.searchLength.set(static_cast<uint16_t>(std::strlen(reinterpret_cast<const char*>(s.searchText))));
    for (auto& path : s.openInPath) Terminate(path);
    for (auto& title : s.openInTitle) Terminate(title);
}

void SanitizeFavorites(FavoritesBlock& f) {
    for (int i = 0; i < kFavoriteSlots; ++i) {
        if (f.entryUsed[i] == 0) continue;  // a free slot stays all zero
        FavoriteEntry& e = f.entries[i];
        Terminate(e.fullPath);
        Terminate(e.description);
        e.tabSize = TabSizeInRange(e.tabSize);
        e.charset = CharsetInRange(e.charset);
        MarginInRange(e.leftMargin);
    }
}

// The viewed file's entry (favoriteSlot, or none when -1) takes the view's
// place once the options are written.
bool WriteSettingsImage(System& system, const StoredFilePaths& paths, const SettingsBlock& settings,
                        FavoritesBlock& favorites, int favoriteSlot, const ViewPlace& place) {
    FileHandle h = kNoFile;
    if (paths.inUserFolders && !MakeStoredFileFolder(system, paths.settings)) return false;
    if (!system.Create(paths.settings, h)) return false;
    bool ok = WriteRecord(system, h, SettingsFileHeader(), kSettingsHeaderSize) &&
              WriteRecord(system, h, &settings, sizeof settings);
    if (ok && favoriteSlot >= 0) StoreIntoFavorite(favorites, favoriteSlot, place, settings);
    ok = ok && WriteRecord(system, h, &favorites, sizeof favorites);
    // Close puts the new file in place only when every write succeeded.
    bool closed = system.Close(h);
    return ok && closed;
}

bool RussianSystem(System& system) {
    uint16_t country = 0, page = 0;
    return system.CountryInfo(country) && country == 7 && system.ActiveCodePage(page) && page == 866;
}

// The extension of the opened name's base name begins with "HTM", in any case.
bool HasHtmExtension(const std::string& fileName) {
    size_t slash = fileName.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot < base) return false;
    const char* want = "HTM";
    for (size_t i = 0; i < 3; ++i) {
        size_t at = dot + 1 + i;
        if (at >= fileName.size()) return false;
        char c = fileName[at];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != want[i]) return false;
    }
    return true;
}

}  // namespace

bool ReadSettings(System& system, const StoredFilePaths& paths, SettingsRecords r) {
    if (paths.off) return false;
    // Settings that could not be saved stay in force for the rest of the run.
    if (r.state.writeFailed) return true;
    // The file is read into scratch records first, so that a rejected file
    // changes nothing of the live settings.
    SettingsBlock settings;
    FavoritesBlock favorites;
    if (!ReadSettingsImage(system, paths, settings, favorites)) {
        // No file was read: nothing equals the copy, the next write saves.
        std::memset(&r.asRead, 0, sizeof r.asRead);
        return false;
    }
    // The copy keeps the bytes as read, so that a value brought into range
    // counts as a change and the file is mended at the next save.
    r.asRead = settings;
    SanitizeSettings(settings);
    SanitizeFavorites(favorites);
    r.settings = settings;
    r.favorites = favorites;
    return true;
}

void WriteSettings(System& system, const StoredFilePaths& paths, SettingsRecords r, const std::string& fullPath,
                   const ViewPlace& place, bool forced) {
    if (paths.off) return;
    if (!forced && !IsOn(r.settings.optSaveSettings)) return;
    int slot = FindCurrentFavorite(r.favorites, fullPath);
    if (slot < 0 && !r.state.favoritesChanged && std::memcmp(&r.settings, &r.asRead, sizeof r.settings) == 0)
        return;
    if (!WriteSettingsImage(system, paths, r.settings, r.favorites, slot, place)) {
        r.state.writeFailed = true;
        r.state.writeError = system.ExtendedError();
        return;
    }
    r.asRead = r.settings;
    r.state.favoritesChanged = false;
    r.state.writeFailed = false;
}

void ApplyDefaults(System& system, SettingsBlock& s, FavoritesBlock& favorites) {
    bool russian = RussianSystem(system);
    s.helpLanguage = russian ? kOff : kOn;
    std::memset(&favorites, 0, sizeof favorites);
    InitialPalette(s.palette);
    s.wrap = kOn;
    s.textFilter = kOn;
    s.htmlFilter = kOff;
    s.tabulation = kOn;
    s.tabSize = 8;
    s.charset = 0;
    s.highlight = kOn;
    s.hlNumbers = kOn;
    s.hlStrings = kOn;
    s.hlSymbols = kOn;
    s.hlComment = kOff;
    s.hlPseudoGraphic = kOn;
    s.hlBoxLine = kOn;
    s.hlControl = kOn;
    s.optDetectCharset = russian ? kOn : kOff;
}

void ApplyStartOfFileOptions(SettingsBlock& s, const std::string& fileName, bool htmlAtStart) {
    if (htmlAtStart) s.htmlFilter = kOn;
    else if (IsOn(s.optStartHtmlForHtm)) s.htmlFilter = FlagOf(HasHtmExtension(fileName));
    else s.htmlFilter = kOff;
    if (IsOn(s.optStartTextFilter)) s.textFilter = kOn;
}

}  // namespace morlanta
