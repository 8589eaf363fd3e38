#include "files/history_file.h"

#include <cstring>

#include "files/stored_file_io.h"
#include "platform/cp866.h"

namespace morlanta {

namespace {

constexpr char kHistoryLabel[] = "\r\nSaved Positions\r\n";
static_assert(sizeof kHistoryLabel - 1 + kHistoryHeaderSize == kHistoryFileHeaderSize);

// The history file's header: the settings file's first 223 bytes, then its own label.
struct HistoryHeaderImage {
    uint8_t bytes[kHistoryFileHeaderSize] = {};
    HistoryHeaderImage() {
        std::memcpy(bytes, SettingsFileHeader(), kHistoryHeaderSize);
        std::memcpy(bytes + kHistoryHeaderSize, kHistoryLabel, sizeof kHistoryLabel - 1);
    }
};

const uint8_t* HistoryHeader() {
    static const HistoryHeaderImage image;
    return image.bytes;
}

bool ReadHistoryImage(System& system, const StoredFilePaths& paths, HistoryTable& table) {
    FileHandle h = kNoFile;
    if (!system.OpenStored(paths.history, h)) return false;
    uint8_t header[kHistoryFileHeaderSize];
    bool ok = ReadRecord(system, h, header, sizeof header) &&
              std::memcmp(header, HistoryHeader(), sizeof header) == 0 &&
              ReadRecord(system, h, &table, sizeof table) && AtEndOfStoredFile(system, h);
    system.Close(h);
    return ok;
}

bool WriteHistoryImage(System& system, const StoredFilePaths& paths, const HistoryTable& table) {
    FileHandle h = kNoFile;
    // The names of the files viewed are the user's own business.
    if (!system.Create(paths.history, h, FileAccess::OwnerOnly)) return false;
    bool ok = WriteRecord(system, h, HistoryHeader(), kHistoryFileHeaderSize) &&
              WriteRecord(system, h, &table, sizeof table);
    bool closed = system.Close(h);
    return ok && closed;
}

// The entries hold 32-bit sizes and positions: a file of 4 GiB or more has
// none (every position of a smaller file fits).
bool KeptInHistory(const HistoryPlace& file) { return FitsStoredField(file.fileSize); }

// Moves entries 0..38 one place down, dropping entry 39, and fills entry 0.
void PushFrontEntry(HistoryTable& t, const HistoryPlace& file, uint8_t charset) {
    constexpr int kMoved = kHistoryEntries - 1;
    std::memmove(t.keyName[1], t.keyName[0], sizeof t.keyName[0] * kMoved);
    std::memmove(&t.fileSize[1], &t.fileSize[0], sizeof t.fileSize[0] * kMoved);
    std::memmove(&t.topPos[1], &t.topPos[0], sizeof t.topPos[0] * kMoved);
    std::memmove(&t.charset[1], &t.charset[0], sizeof t.charset[0] * kMoved);
    FileKeyField(file.fileName, t.keyName[0]);
    t.fileSize[0].set(static_cast<uint32_t>(file.fileSize));
    t.topPos[0].set(static_cast<uint32_t>(file.topPos));
    t.charset[0] = charset;
}

// Where the entry found at open stands in the table now: other runs may have
// saved since it was read. -1 when it is not there or moved to index 31 or
// later (then it is copied to the front, as an old entry is).
int CurrentPlaceOfHit(const HistoryTable& t, const uint8_t (&key)[kKeyNameSize], uint32_t size) {
    for (int i = 0; i < kHistoryOldIndex; ++i) {
        if (t.fileSize[i].get() == size && std::memcmp(t.keyName[i], key, kKeyNameSize) == 0) return i;
    }
    return -1;
}

// The table as the file holds it now, with this run's entry: a run that ends
// at the same moment saved its own entry into the file, which is kept. A
// file that cannot be read leaves the table as this run knew it.
void MergeEntry(System& system, const StoredFilePaths& paths, HistoryTable& table, const HistoryHit& hit,
                const HistoryPlace& file, uint8_t charset) {
    const uint32_t sizeAtOpen = table.fileSize[hit.hitIndex].get();
    HistoryTable now;
    if (ReadHistoryImage(system, paths, now)) table = now;
    uint8_t key[kKeyNameSize];
    FileKeyField(file.fileName, key);
    const int index = hit.hitFound && !hit.hitOld ? CurrentPlaceOfHit(table, key, sizeAtOpen) : -1;
    if (index >= 0) {
        table.topPos[index].set(static_cast<uint32_t>(file.topPos));
        table.charset[index] = charset;
    } else {
        PushFrontEntry(table, file, charset);
    }
}

// The read of the file, the merge and the write are one step for the runs
// that share the file: each takes the folder's lock. Without the lock (a
// file system that has none, a run stopped while it holds it) the save goes
// on all the same.
bool SaveUnderLock(System& system, const StoredFilePaths& paths, HistoryTable& table, const HistoryHit& hit,
                   const HistoryPlace& file, uint8_t charset, uint16_t& error) {
    const std::string& path = paths.history;
    if (paths.inUserFolders && !MakeStoredFileFolder(system, path)) {
        error = system.ExtendedError();
        return false;
    }
    FileHandle lock = kNoFile;
    const bool locked = system.LockFolder(StoredFileFolder(path), lock);
    MergeEntry(system, paths, table, hit, file, charset);
    const bool ok = WriteHistoryImage(system, paths, table);
    error = ok ? 0 : system.ExtendedError();
    if (locked) system.Close(lock);
    return ok;
}

// CP 866 capitals: a-z, а-п (A0h-AFh to 80h-8Fh), р-я (E0h-EFh to 90h-9Fh), ё to Ё.
uint8_t UpperCp866(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xA0 && c <= 0xAF) return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xEF) return static_cast<uint8_t>(c - 0x50);
    if (c == 0xF1) return 0xF0;
    return c;
}

// 16-bit FNV-1a folding of the whole key, for names longer than the field.
uint16_t KeyHash(const std::string& key) {
    uint32_t h = 2166136261u;
    for (char ch : key) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return static_cast<uint16_t>((h >> 16) ^ (h & 0xFFFF));
}

// The hit belongs to the file being opened: nothing of the previous one's stays.
void ClearHit(HistoryHit& hit) {
    hit.hitFound = false;
    hit.hitOld = false;
    hit.hitIndex = 0;
}

}  // namespace

bool ReadHistory(System& system, const StoredFilePaths& paths, HistoryTable& table, HistoryHit& hit) {
    ClearHit(hit);
    if (paths.off) {
        table = HistoryTable{};
        return false;
    }
    // A history that could not be saved stays in force for the rest of the run.
    if (hit.writeFailed) return true;
    HistoryTable read;
    if (!ReadHistoryImage(system, paths, read)) {
        table = HistoryTable{};
        return false;
    }
    table = read;
    return true;
}

bool LookUpHistory(const HistoryTable& table, HistoryHit& hit, const HistoryPlace& file, const SettingsBlock& s,
                   FilePos& pos, uint8_t& charset) {
    ClearHit(hit);
    if (!IsOn(s.optSavePosition) || file.spooled || !KeptInHistory(file)) return false;
    uint8_t key[kKeyNameSize];
    FileKeyField(file.fileName, key);
    for (int i = 0; i < kHistoryEntries; ++i) {
        if (table.fileSize[i].get() != file.fileSize) continue;
        if (std::memcmp(table.keyName[i], key, kKeyNameSize) != 0) continue;
        hit.hitFound = true;
        hit.hitIndex = static_cast<uint8_t>(i);
        hit.hitOld = i >= kHistoryOldIndex;
        pos = table.topPos[i].get();
        charset = table.charset[i];
        return true;
    }
    return false;
}

void WriteHistory(System& system, const StoredFilePaths& paths, HistoryTable& table, HistoryHit& hit,
                  const HistoryPlace& file, const SettingsBlock& s) {
    // A copy of a stream is gone after the run: there is no file to come back to.
    if (paths.off || !IsOn(s.optSavePosition) || file.spooled || !KeptInHistory(file)) return;
    if (file.favorite) return;
    hit.writeFailed = !SaveUnderLock(system, paths, table, hit, file, s.charset, hit.writeError);
}

std::string FileKeyName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string key = Utf8ToCp866(slash == std::string::npos ? path : path.substr(slash + 1));
    for (char& c : key) c = static_cast<char>(UpperCp866(static_cast<uint8_t>(c)));
    if (key.size() <= static_cast<size_t>(kKeyNameSize)) return key;
    static const char kHex[] = "0123456789ABCDEF";
    uint16_t hash = KeyHash(key);
    key.resize(kKeyNameSize - 5);
    key += '~';
    for (int shift = 12; shift >= 0; shift -= 4) key += kHex[(hash >> shift) & 0xF];
    return key;
}

void FileKeyField(const std::string& path, uint8_t (&field)[kKeyNameSize]) {
    std::memset(field, 0, sizeof field);
    std::string key = FileKeyName(path);
    std::memcpy(field, key.data(), key.size());
}

}  // namespace morlanta
