#include "files/settings_file.h"

#include <cstring>
#include <string>

#include "files/charsets.h"
#include "files/favorite_store.h"
#include "files/stored_file_io.h"
#include "files/stored_paths.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint16_t kMaxLeftMargin = 20;

// Reads the whole file into the two records given; false unless the header
// matches byte for byte and the file is exactly 5,681 bytes long.
bool ReadSettingsImage(Viewer& v, SettingsBlock& settings, FavoritesBlock& favorites) {
    FileHandle h = kNoFile;
    if (!v.system.OpenStored(v.startup.settingsPath, h)) return false;
    uint8_t header[kSettingsHeaderSize];
    bool ok = ReadRecord(v.system, h, header, sizeof header) &&
              std::memcmp(header, SettingsFileHeader(), sizeof header) == 0 &&
              ReadRecord(v.system, h, &settings, sizeof settings) &&
              ReadRecord(v.system, h, &favorites, sizeof favorites) && AtEndOfStoredFile(v.system, h);
    v.system.Close(h);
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

bool WriteSettingsImage(Viewer& v, int favoriteSlot) {
    FileHandle h = kNoFile;
    if (v.startup.storedInUserFolders && !MakeStoredFileFolder(v.system, v.startup.settingsPath)) return false;
    if (!v.system.Create(v.startup.settingsPath, h)) return false;
    bool ok = WriteRecord(v.system, h, SettingsFileHeader(), kSettingsHeaderSize) &&
              WriteRecord(v.system, h, &v.settings, sizeof v.settings);
    if (ok && favoriteSlot >= 0) StoreIntoFavorite(v.favorites, favoriteSlot, PlaceOfView(v), v.settings);
    ok = ok && WriteRecord(v.system, h, &v.favorites, sizeof v.favorites);
    // Close puts the new file in place only when every write succeeded.
    bool closed = v.system.Close(h);
    return ok && closed;
}

bool RussianSystem(Viewer& v) {
    uint16_t country = 0, page = 0;
    return v.system.CountryInfo(country) && country == 7 && v.system.ActiveCodePage(page) && page == 866;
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

bool ReadSettings(Viewer& v) {
    if (v.startup.noIniFiles) return false;
    // Settings that could not be saved stay in force for the rest of the run.
    if (v.settingsFile.writeFailed) return true;
    // The file is read into scratch records first, so that a rejected file
    // changes nothing of the live settings.
    SettingsBlock settings;
    FavoritesBlock favorites;
    if (!ReadSettingsImage(v, settings, favorites)) {
        // No file was read: nothing equals the copy, the next write saves.
        std::memset(&v.settingsAsRead, 0, sizeof v.settingsAsRead);
        return false;
    }
    // The copy keeps the bytes as read, so that a value brought into range
    // counts as a change and the file is mended at the next save.
    v.settingsAsRead = settings;
    SanitizeSettings(settings);
    SanitizeFavorites(favorites);
    v.settings = settings;
    v.favorites = favorites;
    return true;
}

void WriteSettings(Viewer& v, bool forced) {
    if (v.startup.noIniFiles) return;
    if (!forced && !IsOn(v.settings.optSaveSettings)) return;
    int slot = FindCurrentFavorite(v.favorites, v.startup.fullPath);
    if (slot < 0 && !v.settingsFile.favoritesChanged &&
        std::memcmp(&v.settings, &v.settingsAsRead, sizeof v.settings) == 0)
        return;
    if (!WriteSettingsImage(v, slot)) {
        v.settingsFile.writeFailed = true;
        v.settingsFile.writeError = v.system.ExtendedError();
        return;
    }
    v.settingsAsRead = v.settings;
    v.settingsFile.favoritesChanged = false;
    v.settingsFile.writeFailed = false;
}

void ApplyDefaults(Viewer& v) {
    bool russian = RussianSystem(v);
    SettingsBlock& s = v.settings;
    s.helpLanguage = russian ? kOff : kOn;
    std::memset(&v.favorites, 0, sizeof v.favorites);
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

void ApplyStartOfFileOptions(Viewer& v) {
    if (FindCurrentFavorite(v.favorites, v.startup.fullPath) >= 0) return;
    SettingsBlock& s = v.settings;
    if (v.startup.htmlAtStart) s.htmlFilter = kOn;
    else if (IsOn(s.optStartHtmlForHtm)) s.htmlFilter = FlagOf(HasHtmExtension(v.startup.fileName));
    else s.htmlFilter = kOff;
    if (IsOn(s.optStartTextFilter)) s.textFilter = kOn;
}

}  // namespace morlanta
