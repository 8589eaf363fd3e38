/*
 * Gives tests a viewer with its own pair of stored files and calls the settings and history
 * routines on that viewer's records. The wrappers hold no state: they pick the arguments out of
 * the Viewer, so what one call leaves there is what the next one sees. The expected headers are
 * built here from literal text, and the byte readers take stored images apart without the
 * program's own parser.
 */
#include "support/settings_fixtures.h"

#include <filesystem>
#include <set>

#include "files/favorite_store.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "support/iconv_text.h"
#include "viewer.h"

namespace morlanta::test {

std::string SpeltSettingsHeader() {
    std::string h;
    h += "This file contain setting for \"Morlanta\"";
    h += "\r\n";
    h += "Do not modify this file! You may have errors!";
    h += "\r\n\r\n";
    // CP 866 has one byte per character, so this line takes 67 bytes although its UTF-8 form is
    // longer.
    h += InCharset("Этот файл содержит настройки программы просмотра текстов \"Morlanta\"", "CP866");
    h += "\r\n";
    h += InCharset("Пожалуйста не изменяйте его, иначе возможны ошибки!", "CP866");
    h += "\r\n";
    const unsigned char magic[10] = {0x03, 0x00, 0x20, 0x01, 0x02, 0x20, 0x02, 0x00, 0x00, 0x00};
    // The length is given because the array holds zero bytes; appended as a C string it would end
    // after the first byte.
    h.append(reinterpret_cast<const char*>(magic), sizeof magic);
    h += "\r\nIndex Definition\r\n";
    return h;
}

std::string SpeltHistoryHeader() {
    // The four text lines with their line ends take 213 bytes and the binary block 10, so the cut
    // at 223 falls just before the settings label.
    return SpeltSettingsHeader().substr(0, 223) + "\r\nSaved Positions\r\n";
}

StoredFilesRig::StoredFilesRig(const std::string& content, const std::string& name) : h_(content, 80, 25, name) {
    std::filesystem::create_directories(dir().path() + "/bin");
    v().startup.exePath = dir().path() + "/bin/morlanta";
    v().startup.stored.settings = dir().path() + "/bin/Morlanta.INI";
    v().startup.stored.history = dir().path() + "/bin/Morlanta.HIS";
}

bool ReadSettingsOf(Viewer& v) { return ReadSettings(v.system, v.startup.stored, SettingsOf(v)); }

void WriteSettingsOf(Viewer& v, bool forced) {
    WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v), forced);
}

void ApplyDefaultsOf(Viewer& v) { ApplyDefaults(v.system, v.settings, v.favorites); }

void ApplyStartOfFileOptionsOf(Viewer& v) {
    // A negative index means that the path is no favourite; for a favourite the settings are left
    // as they are.
    if (FindCurrentFavorite(v.favorites, v.startup.fullPath) < 0)
        ApplyStartOfFileOptions(v.settings, v.startup.fileName, v.startup.htmlAtStart);
}

bool ReadHistoryOf(Viewer& v) { return ReadHistory(v.system, v.startup.stored, v.history, v.historyHit); }

bool LookUpHistoryOf(Viewer& v, FilePos& pos, uint8_t& charset) {
    // Reading, looking up and writing share v.history and v.historyHit, so a test must keep to one
    // Viewer across the three.
    return LookUpHistory(v.history, v.historyHit, HistoryPlaceOf(v), v.settings, pos, charset);
}

void WriteHistoryOf(Viewer& v) {
    WriteHistory(v.system, v.startup.stored, v.history, v.historyHit, HistoryPlaceOf(v), v.settings);
}

bool StoredFilesRig::Stat(const std::string& name, struct stat& st) {
    return ::stat((dir().path() + "/bin/" + name).c_str(), &st) == 0;
}

std::string StoredFilesRig::BinListing() {
    // Directory order is unspecified; the set sorts the names so that listings compare. Each name
    // is followed by a blank, the last too: "Morlanta.HIS Morlanta.INI ".
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir().path() + "/bin"))
        names.insert(e.path().filename().string());
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
}

// Changes only the viewer's records; the file on disk keeps its name and size.
void StoredFilesRig::ViewAs(const std::string& fileName, uint32_t size, uint32_t topPos, uint8_t charset) {
    v().startup.fileName = fileName;
    v().file.fileSize = size;
    v().view.topPos = topPos;
    v().settings.charset = charset;
}

uint32_t Le32At(const std::string& bytes, size_t offset) {
    uint32_t n = 0;
    // Goes from the highest byte down: 78 56 34 12 gives 0x12345678. The cast keeps a byte of 0x80
    // or more from being sign-extended over the others, and at() throws when the string is too
    // short.
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(bytes.at(offset + i));
    return n;
}

uint8_t ByteAt(const std::string& bytes, size_t offset) { return static_cast<uint8_t>(bytes.at(offset)); }

}  // namespace morlanta::test
