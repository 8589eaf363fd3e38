// Block access to the viewed file: whole 25,000-byte reads into one fixed
// buffer, consecutive reads without a seek, and every failure of a seek or a
// read turned into the internal-error exit.
#include "files/file_window.h"

#include <cstdlib>

#include "viewer.h"

namespace morlanta {

namespace {

[[noreturn]] void ReadFailed(Viewer& v, uint8_t digit, bool showDosError) {
    if (v.file.readFailure != nullptr) v.file.readFailure(v, digit, showDosError);
    std::abort();  // the handler ends the run
}

}  // namespace

bool OpenViewedFile(Viewer& v) {
    FileHandle h = kNoFile;
    if (!v.system.OpenRead(v.startup.fileName, h)) {
        v.exit.exitCode = 1;
        v.exit.dosErrorPending = true;
        return false;
    }
    v.file.fileHandle = h;
    v.file.fileOpen = true;
    return true;
}

bool QueryFileSize(Viewer& v) {
    uint32_t size = 0;
    if (!v.system.Seek(v.file.fileHandle, SeekOrigin::End, 0, size)) {
        v.exit.exitCode = 2;
        v.exit.dosErrorPending = true;
        return false;
    }
    v.file.fileSize = size;
    return true;
}

void LoadBlockAt(Viewer& v, FilePos p) {
    v.file.nextReadPos = p;
    SeekToNextRead(v);
    ReadNextBlock(v);
}

void SeekToNextRead(Viewer& v) {
    FileWindow& f = v.file;
    if (f.nextReadPos > f.fileSize) ReadFailed(v, 1, false);
    uint32_t at = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, f.nextReadPos, at)) {
        ReadFailed(v, 1, true);
    }
}

void ReadNextBlock(Viewer& v) {
    FileWindow& f = v.file;
    v.view.topOffsetStale = true;
    f.blockRefreshed = true;
    f.atEndOfFile = false;
    uint32_t got = 0;
    if (!v.system.Read(f.fileHandle, f.data, kBlockSize, got) || got > kBlockSize) {
        ReadFailed(v, 2, true);
    }
    if (got == 0) {
        f.atEndOfFile = true;
        f.blockLength = 0;
        return;
    }
    // The file grew while it was viewed: the block no longer matches the size.
    if (static_cast<uint64_t>(f.nextReadPos) + got > f.fileSize) {
        ReadFailed(v, 2, true);
    }
    f.blockLength = static_cast<uint16_t>(got);
    v.view.buildOffset = 0;
    f.nextReadPos += got;
    f.windowStart = f.nextReadPos - got;
}

uint8_t ReadFileByteAt(Viewer& v, FilePos p) {
    FileWindow& f = v.file;
    uint8_t b = 0;
    uint32_t at = 0, got = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, p, at) || !v.system.Read(f.fileHandle, &b, 1, got) ||
        got != 1 || !v.system.Seek(f.fileHandle, SeekOrigin::Start, f.nextReadPos, at)) {
        ReadFailed(v, 2, true);
    }
    return b;
}

void CloseViewedFile(Viewer& v) {
    if (v.file.fileHandle != kNoFile) v.system.Close(v.file.fileHandle);
    v.file.fileHandle = kNoFile;
    v.file.fileOpen = false;
}

}  // namespace morlanta
