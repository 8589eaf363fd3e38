// Block access to the viewed file: whole 25,000-byte reads into one fixed
// buffer, consecutive reads without a seek, and every failure of a seek or a
// read turned into the internal-error exit. A file that grows or shrinks
// while it is viewed (a log being written, a file rewritten) is no failure:
// the size is taken again and the watcher moves its positions past a new end.
#include "files/file_window.h"

#include <cstdlib>

namespace morlanta {

namespace {

[[noreturn]] void ReadFailed(FileWindow& f, uint8_t digit, bool showDosError) {
    if (f.readFailure.function != nullptr) f.readFailure.function(f.readFailure.context, digit, showDosError);
    std::abort();  // the handler ends the run
}

}  // namespace

bool OpenViewedFile(FileWindow& f, System& system, const std::string& fileName, CompressedFiles compressed) {
    FileHandle h = kNoFile;
    if (!system.OpenViewed(fileName, h, nullptr, compressed)) return false;
    f.fileHandle = h;
    f.fileOpen = true;
    // Standard input ("-") is no file to come back to either, even when it
    // was redirected from one.
    f.spooled = system.IsSpooled(h) || fileName == "-";
    f.arriving = system.StreamArriving(h);
    f.compressedSize = system.CompressedFileSize(h);
    return true;
}

bool QueryFileSize(FileWindow& f, System& system) {
    FilePos size = 0;
    if (!system.Seek(f.fileHandle, SeekOrigin::End, 0, size)) return false;
    f.fileSize = size;
    return true;
}

void LoadBlockAt(FileWindow& f, System& system, FilePos p) {
    f.nextReadPos = p;
    SeekToNextRead(f, system);
    ReadNextBlock(f, system);
}

namespace {

[[noreturn]] void FileFailure(FileWindow& f, uint8_t digit) { ReadFailed(f, digit, true); }

// Positions never pass kMaxFilePos, so every one is a valid seek offset.
int64_t SeekOffset(FilePos p) { return static_cast<int64_t>(p < kMaxFilePos ? p : kMaxFilePos); }

// The size now, at least seen: a read that just returned bytes up to seen
// proves the file reaches that far. The next read goes on at resumeAt.
void RetakeFileSize(FileWindow& f, System& system, FilePos seen, FilePos resumeAt) {
    FilePos size = 0, at = 0;
    if (!system.Seek(f.fileHandle, SeekOrigin::End, 0, size)) FileFailure(f, 2);
    if (!system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(resumeAt), at)) FileFailure(f, 1);
    f.fileSize = size > seen ? size : seen;
    if (f.watcher.sizeTakenAgain != nullptr) f.watcher.sizeTakenAgain(f.watcher.context);
}

}  // namespace

SizeChange TakeCurrentFileSize(FileWindow& f, System& system) {
    if (!f.fileOpen) return SizeChange::Same;
    FilePos size = 0;
    if (!system.FileSize(f.fileHandle, size)) FileFailure(f, 2);
    if (size == f.fileSize) return SizeChange::Same;
    const bool shrank = size < f.fileSize;
    f.fileSize = size;
    return shrank ? SizeChange::Shrank : SizeChange::Grew;
}

void SeekToNextRead(FileWindow& f, System& system) {
    if (f.nextReadPos > f.fileSize) f.nextReadPos = f.fileSize;
    FilePos at = 0;
    if (!system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(f.nextReadPos), at)) FileFailure(f, 1);
}

void ReadNextBlock(FileWindow& f, System& system) {
    if (f.watcher.blockLeft != nullptr) f.watcher.blockLeft(f.watcher.context);
    f.blockRefreshed = true;
    ++f.blocksRead;
    f.atEndOfFile = false;
    uint32_t got = 0;
    if (!system.Read(f.fileHandle, f.data, kBlockSize, got) || got > kBlockSize) FileFailure(f, 2);
    const FilePos readEnd = f.nextReadPos + got;
    // Bytes past the size taken before: the file grew. A short read that
    // ends before that size: it shrank. Either way the size is taken again.
    if (readEnd > f.fileSize || (got < kBlockSize && readEnd < f.fileSize))
        RetakeFileSize(f, system, readEnd, readEnd);
    if (got == 0) {
        f.atEndOfFile = true;
        f.blockLength = 0;
        return;
    }
    f.blockLength = static_cast<uint16_t>(got);
    if (f.watcher.blockFilled != nullptr) f.watcher.blockFilled(f.watcher.context);
    f.nextReadPos += got;
    f.windowStart = f.nextReadPos - got;
}

bool EndReachedInBlock(FileWindow& f, System& system) {
    if (f.blockLength == 0 || f.windowStart + f.blockLength < f.fileSize) return false;
    FilePos size = 0;
    if (!system.FileSize(f.fileHandle, size)) FileFailure(f, 2);
    if (size != f.fileSize) return false;  // the read that follows takes the change
    f.atEndOfFile = true;
    return true;
}

uint8_t ReadFileByteAt(FileWindow& f, System& system, FilePos p) {
    uint8_t b = 0;
    FilePos at = 0;
    uint32_t got = 0;
    if (!system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(p), at) || !system.Read(f.fileHandle, &b, 1, got))
        FileFailure(f, 2);
    if (got != 1) {
        // The byte is gone: the file shrank under it. The byte reads as 0.
        RetakeFileSize(f, system, 0, f.nextReadPos);
        return 0;
    }
    if (!system.Seek(f.fileHandle, SeekOrigin::Start, SeekOffset(f.nextReadPos), at)) FileFailure(f, 2);
    return b;
}

void ViewedFileReadFailed(FileWindow& f) { FileFailure(f, 2); }

StreamTake TakeArrivingStream(FileWindow& f, System& system) {
    if (!f.fileOpen || !f.arriving) return StreamTake::Ended;
    const StreamTake take = system.TakeMoreOfStream(f.fileHandle);
    if (take == StreamTake::Ended) f.arriving = false;
    return take;
}

void TakeArrivingUpTo(FileWindow& f, System& system, FilePos pos) {
    while (f.arriving && f.fileSize < pos) {
        const StreamTake take = TakeArrivingStream(f, system);
        if (!QueryFileSize(f, system)) FileFailure(f, 2);
        if (take == StreamTake::Nothing) return;
    }
}

void CloseViewedFile(FileWindow& f, System& system) {
    if (f.fileHandle != kNoFile) system.Close(f.fileHandle);
    f.fileHandle = kNoFile;
    f.fileOpen = false;
    f.arriving = false;
    ++f.filesClosed;
}

}  // namespace morlanta
