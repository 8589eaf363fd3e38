// Fixtures for the tests of the settings and history files: a viewer whose
// two stored files live in the temporary directory, the header bytes spelt out
// independently of the program, and small readers of stored byte images.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "support/viewer_harness.h"

namespace morlanta::test {

// The settings file's 243 header bytes, spelt out here: the Russian lines go
// from their Unicode text through iconv to CP 866.
std::string SpeltSettingsHeader();
// The history file's 242 header bytes: the first 223 above, then its label.
std::string SpeltHistoryHeader();

// A viewer with a file open whose settings and history paths point into
// dir/bin; nothing is read or written until the test asks.
class StoredFilesRig {
public:
    explicit StoredFilesRig(const std::string& content = "some text\n", const std::string& name = "a.txt");

    Viewer& v() { return h_.v(); }
    TestSystem& system() { return h_.system(); }
    TempDir& dir() { return h_.dir(); }
    VirtualConsole& console() { return h_.console(); }

    std::string SettingsBytes() { return dir().Read("bin/Morlanta.INI"); }
    std::string HistoryBytes() { return dir().Read("bin/Morlanta.HIS"); }
    void PutSettingsBytes(const std::string& bytes) { dir().Write("bin/Morlanta.INI", bytes); }
    void PutHistoryBytes(const std::string& bytes) { dir().Write("bin/Morlanta.HIS", bytes); }
    // The inode and modification time of a stored file, to tell whether it was replaced.
    bool Stat(const std::string& name, struct stat& st);
    // The names in dir/bin (to find temporary files left behind).
    std::string BinListing();

    // The viewed file as the history sees it: name, size, position, set.
    void ViewAs(const std::string& fileName, uint32_t size, uint32_t topPos, uint8_t charset);

private:
    ViewerHarness h_;
};

// The settings routines on the records of v, as the open sequence and the
// commands pass them; the start-of-file options only for a file that is no
// favourite, as the open applies them.
bool ReadSettingsOf(Viewer& v);
void WriteSettingsOf(Viewer& v, bool forced = false);
void ApplyDefaultsOf(Viewer& v);
void ApplyStartOfFileOptionsOf(Viewer& v);
// The history routines on the records of v, as the open and its end pass them.
bool ReadHistoryOf(Viewer& v);
bool LookUpHistoryOf(Viewer& v, FilePos& pos, uint8_t& charset);
void WriteHistoryOf(Viewer& v);

// A little-endian 32-bit number at an offset of a byte string.
uint32_t Le32At(const std::string& bytes, size_t offset);
uint8_t ByteAt(const std::string& bytes, size_t offset);

}  // namespace morlanta::test
