// Block access to the viewed file: whole 25,000-byte reads into one fixed
// buffer, consecutive reads without a seek, and every failure of a seek or a
// read turned into the internal-error exit. A file that grows or shrinks
// while it is viewed (a log being written, a file rewritten) is no failure:
// the size is taken again and positions past a new end move to it.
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
    if (!v.system.OpenViewed(v.startup.fileName, h)) {
        v.exit.exitCode = 1;
        v.exit.dosErrorPending = true;
        return false;
    }
    v.file.fileHandle = h;
    v.file.fileOpen = true;
    // Standard input ("-") is no file to come back to either, even when it
    // was redirected from one.
    v.file.spooled = v.system.IsSpooled(h) || v.startup.fileName == "-";
    return true;
}

bool QueryFileSize(Viewer& v) {
    FilePos size = 0;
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

namespace {

[[noreturn]] void FileFailure(Viewer& v, uint8_t digit) { ReadFailed(v, digit, true); }

// Positions never pass kMaxFilePos, so every one is a valid seek offset.
int64_t SeekOffset(FilePos p) { return static_cast<int64_t>(p < kMaxFilePos ? p : kMaxFilePos); }

// Positions that lie past a new, smaller end move to it. The cut of long
// lines found last may no longer stand.
void ClampViewToSize(Viewer& v) {
    v.build.cut = CutMemo{};
    const FilePos size = v.file.fileSize;
    ViewState& s = v.view;
    for (FilePos* p : {&s.topPos, &s.nextLinePos, &s.lastTopPos, &s.bytePos, &s.oldTop})
        if (*p > size) *p = size;
    if (v.search.continuePos > size) v.search.continuePos = size;
}

// The size now, at least seen: a read that just returned bytes up to seen
// proves the file reaches that far. The next read goes on at resumeAt.
void RetakeFileSize(Viewer& v, FilePos seen, FilePos resumeAt) {
    FileWindow& f = v.file;
    FilePos size = 0, at = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::End, 0, size)) FileFailure(v, 2);
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(resumeAt), at)) FileFailure(v, 1);
    f.fileSize = size > seen ? size : seen;
    ClampViewToSize(v);
}

}  // namespace

void TakeCurrentFileSize(Viewer& v) {
    FileWindow& f = v.file;
    if (!f.fileOpen) return;
    FilePos size = 0;
    if (!v.system.FileSize(f.fileHandle, size)) FileFailure(v, 2);
    if (size == f.fileSize) return;
    const bool shrank = size < f.fileSize;
    f.fileSize = size;
    if (!shrank) return;
    ClampViewToSize(v);
    // The block may hold bytes that are gone: it is read again from the top.
    if (f.windowStart + f.blockLength > size) LoadBlockAt(v, v.view.topPos);
}

void SeekToNextRead(Viewer& v) {
    FileWindow& f = v.file;
    if (f.nextReadPos > f.fileSize) f.nextReadPos = f.fileSize;
    FilePos at = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(f.nextReadPos), at)) FileFailure(v, 1);
}

void ReadNextBlock(Viewer& v) {
    FileWindow& f = v.file;
    v.view.topOffsetStale = true;
    f.blockRefreshed = true;
    ++f.blocksRead;
    f.atEndOfFile = false;
    uint32_t got = 0;
    if (!v.system.Read(f.fileHandle, f.data, kBlockSize, got) || got > kBlockSize) FileFailure(v, 2);
    const FilePos readEnd = f.nextReadPos + got;
    // Bytes past the size taken before: the file grew. A short read that
    // ends before that size: it shrank. Either way the size is taken again.
    if (readEnd > f.fileSize || (got < kBlockSize && readEnd < f.fileSize))
        RetakeFileSize(v, readEnd, readEnd);
    if (got == 0) {
        f.atEndOfFile = true;
        f.blockLength = 0;
        return;
    }
    f.blockLength = static_cast<uint16_t>(got);
    v.view.buildOffset = 0;
    f.nextReadPos += got;
    f.windowStart = f.nextReadPos - got;
}

bool EndReachedInBlock(Viewer& v) {
    FileWindow& f = v.file;
    if (f.blockLength == 0 || f.windowStart + f.blockLength < f.fileSize) return false;
    FilePos size = 0;
    if (!v.system.FileSize(f.fileHandle, size)) FileFailure(v, 2);
    if (size != f.fileSize) return false;  // the read that follows takes the change
    f.atEndOfFile = true;
    return true;
}

uint8_t ReadFileByteAt(Viewer& v, FilePos p) {
    FileWindow& f = v.file;
    uint8_t b = 0;
    FilePos at = 0;
    uint32_t got = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(p), at) || !v.system.Read(f.fileHandle, &b, 1, got))
        FileFailure(v, 2);
    if (got != 1) {
        // The byte is gone: the file shrank under it. The byte reads as 0.
        RetakeFileSize(v, 0, f.nextReadPos);
        return 0;
    }
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(f.nextReadPos), at)) FileFailure(v, 2);
    return b;
}

void CloseViewedFile(Viewer& v) {
    if (v.file.fileHandle != kNoFile) v.system.Close(v.file.fileHandle);
    v.file.fileHandle = kNoFile;
    v.file.fileOpen = false;
}

}  // namespace morlanta
