// The DOS services the viewer relies on: files, extended errors, the current
// directory, its own path, country and code page, names, program start, exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace morlanta {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class SeekOrigin : uint8_t { Start, Current, End };

// Who may read a created file: everyone, or its owner alone (a file that
// holds the names of the files viewed).
enum class FileAccess : uint8_t { Everyone, OwnerOnly };

// DOS extended error codes the viewer can meet.
enum DosError : uint16_t {
    kErrNone = 0,
    kErrInvalidFunction = 1,
    kErrFileNotFound = 2,
    kErrPathNotFound = 3,
    kErrTooManyOpenFiles = 4,
    kErrAccessDenied = 5,
    kErrInvalidHandle = 6,
    kErrNotEnoughMemory = 8,
    kErrFormatInvalid = 11,
    kErrInvalidData = 13,
    kErrWriteProtected = 19,
    kErrWriteFault = 29,
    kErrReadFault = 30,
    kErrGeneralFailure = 31,
    kErrSharingViolation = 32,
    kErrDiskFull = 39,
};

// What became of a program started by Execute.
struct ProgramRun {
    bool started = false;  // false: it could not be started, for the reason in error
    int error = 0;         // errno of a failed start
    int status = 0;        // its exit code, or 128 + the signal that ended it
};

// Told how the copy of a stream goes while the viewer's screen is up (the
// terminal is raw and its keys are the console's): the watcher shows it and
// reads the keys.
class SpoolWatcher {
public:
    virtual ~SpoolWatcher() = default;
    // Called about ten times a second once the copy has taken half a second:
    // the bytes so far, or that a FIFO still waits for a writer. True when
    // the user asks to stop: the copy then keeps what came, and while no
    // writer came yet the open fails (kErrNoWriter).
    virtual bool Progress(uint64_t bytes, bool waitingForWriter) = 0;
};

// What one take of a stream viewed as it comes did (TakeMoreOfStream).
enum class StreamTake : uint8_t {
    Nothing,  // nothing more came now (more may come later)
    Grew,     // the copy behind the handle is larger; more may come
    Ended,    // no more comes: the stream ended, or the copy stopped (CopyCutShort says why)
};

// How a copy to standard output ended (CopyToOutput).
enum class CopyEnd : uint8_t {
    Copied,       // the source ended and every byte of it was written
    NotOpened,    // the name cannot be opened or names nothing to copy: the reason in ExtendedError
    ReaderGone,   // the output's reader went away (a closed pipe): nobody takes the rest
    ReadFailed,   // error holds the errno of the read
    WriteFailed,  // error holds the errno of the write
};
struct CopyOutcome {
    CopyEnd end = CopyEnd::Copied;
    int error = 0;
};

// How a compressed file is viewed: as its text, or as its bytes.
enum class CompressedFiles : uint8_t { Decoded, AsBytes };
// The long option that asks for the bytes; like "--", it is no part of the
// command line's tail.
constexpr char kNoDecompressOption[] = "--no-decompress";

class System {
public:
    virtual ~System() = default;

    virtual uint8_t DosVersion() = 0;      // major version
    virtual uint8_t WindowsVersion() = 0;  // major version, 0 when absent

    // The program prefix: the command tail as DOS hands it over (length byte,
    // then up to 127 bytes ending in CR).
    virtual void CommandTail(uint8_t& length, uint8_t (&tail)[127]) = 0;
    // The arguments as the program was started with them, for the long
    // options (--help, --version, --) that come before the command tail.
    virtual std::vector<std::string> Arguments() = 0;
    // The executable's own path; false when it cannot be found.
    virtual bool ExecutablePath(std::string& path) = 0;

    virtual bool CurrentDrive(uint8_t& drive) = 0;  // 0 = A
    virtual bool CurrentDirectory(std::string& dir) = 0;
    virtual bool CountryInfo(uint16_t& country) = 0;
    virtual bool ActiveCodePage(uint16_t& codePage) = 0;

    // Long-name services: the short form of an existing long name, and the
    // long (canonical) form of a path.
    virtual bool ShortName(const std::string& longName, std::string& shortName) = 0;
    virtual bool LongName(const std::string& path, std::string& longPath) = 0;

    // Files. Every call that fails leaves its reason for ExtendedError().
    // Opens never wait (a FIFO, a device): anything but a regular file is refused.
    virtual bool OpenRead(const std::string& path, FileHandle& handle) = 0;
    // The file the user views: as OpenRead, but a stream (a pipe, a FIFO,
    // "-" for standard input, a file whose size reads as 0 but that has
    // content) is first copied whole into a private temporary file, and the
    // handle reads that copy. While the screen is up, watcher (if any) shows
    // how the copy goes and can stop it.
    //
    // A file by name that is compressed (gzip, bzip2, xz, zstd, lz4, told by
    // its first bytes) is viewed as its text, decoded into such a copy as a
    // stream comes, unless `compressed` asks for its bytes; one whose data
    // give no text at all is viewed as its bytes.
    virtual bool OpenViewed(const std::string& path, FileHandle& handle, SpoolWatcher* watcher = nullptr,
                            CompressedFiles compressed = CompressedFiles::Decoded) = 0;
    // The size of the compressed file whose text the handle reads; 0 for
    // any other handle.
    virtual FilePos CompressedFileSize(FileHandle handle) = 0;
    // True when the handle reads such a copy, or standard input redirected
    // from a file: either way no name leads back to what is viewed.
    virtual bool IsSpooled(FileHandle handle) = 0;
    // Why the copy behind a handle of OpenViewed holds less than its stream
    // gave (kErrDiskFull: $TMPDIR filled up; the size limit or the safe
    // margin of free space reached); kErrNone for a whole copy, a copy still
    // arriving, one stopped by the user and any other file. What came is viewed.
    virtual uint16_t CopyCutShort(FileHandle handle) = 0;
    // A pipe or a FIFO is viewed as it comes: OpenViewed returns once its
    // first page is in the copy, and the rest is taken while the user reads.
    // True while more may come into the copy behind handle.
    virtual bool StreamArriving(FileHandle handle) = 0;
    // The descriptor that becomes readable when more came (for the one
    // wait of the loops to wake on); -1 when nothing more comes.
    virtual int StreamDescriptor(FileHandle handle) = 0;
    // Takes what came since, a bounded piece at most, into the copy; never
    // waits, and leaves the handle's position where it was.
    virtual StreamTake TakeMoreOfStream(FileHandle handle) = 0;
    // Whether standard output is a terminal the screen can be shown on.
    virtual bool OutputIsTerminal() = 0;
    // True when the program was given a standard input other than the
    // terminal (a pipe, a redirected file): the text "-" stands for.
    virtual bool StandardInputGiven() = 0;
    // The file or stream that OpenViewed would show, copied to standard
    // output byte for byte as it comes: a stream is not copied into a file
    // first, and only a piece at a time is held.
    virtual CopyOutcome CopyToOutput(const std::string& path) = 0;
    // A named private copy of an open file's bytes for another program:
    // a file called after shownName's last component in a directory of its
    // own (mode 0700) in $TMPDIR or /tmp, mode 0600. The handle's position
    // is kept. RemoveNamedCopy takes it away again, directory and all.
    virtual bool MakeNamedCopy(FileHandle handle, const std::string& shownName, std::string& path) = 0;
    virtual void RemoveNamedCopy(const std::string& path) = 0;
    // The stored files (settings, history) are trusted only where no one
    // but this user can change them. OpenStored opens one for reading only
    // when it is a regular file the user owns that no group or other may
    // write, in a folder only the user can change (a symbolic link is
    // followed; the same holds of the folder of the file it names); else it
    // fails as for a file that is not there, the reason for ExtendedError().
    virtual bool OpenStored(const std::string& path, FileHandle& handle) = 0;
    // Whether a stored file stands at path that OpenStored would open, told
    // without opening it.
    virtual bool StoredFileStands(const std::string& path) = 0;
    // Create writes a stored file: a symbolic link is written through to the
    // file it names, and only into a folder only the user can change. The
    // file replaces the old one only when it is closed after writes that all
    // succeeded, so that a failed write never damages the old file.
    virtual bool Create(const std::string& path, FileHandle& handle,
                        FileAccess access = FileAccess::Everyone) = 0;
    virtual bool Read(FileHandle handle, void* buffer, uint32_t count, uint32_t& got) = 0;
    virtual bool Write(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) = 0;
    virtual bool Seek(FileHandle handle, SeekOrigin origin, int64_t offset, FilePos& position) = 0;
    // Reads up to count bytes from offset without moving the file position:
    // the large reads ahead of the search. got is short only at the end.
    virtual bool ReadAt(FileHandle handle, FilePos offset, void* buffer, uint32_t count, uint32_t& got) = 0;
    virtual bool Close(FileHandle handle) = 0;
    // The size of an open file now, without moving its position.
    virtual bool FileSize(FileHandle handle, FilePos& size) = 0;
    virtual uint16_t ExtendedError() = 0;

    // Creates the file or empties an existing one; writes go straight into
    // it (a listing written as it grows, not a stored image: see Create).
    virtual bool CreateTruncated(const std::string& path, FileHandle& handle) = 0;

    // True when path names a file this user may start as a program; the
    // reason it may not is left for ExtendedError().
    virtual bool CanExecute(const std::string& path) = 0;
    // Starts the program at path with args as its argument vector (args[0]
    // is the name it is given) and waits until it ends. No shell takes part:
    // each argument reaches the program whole, whatever bytes it holds. The
    // program inherits the environment and the terminal.
    virtual ProgramRun Execute(const std::string& path, const std::vector<std::string>& args) = 0;

    // Where the stored files can live. PrivateDirectory: dir is the user's
    // own, writable by its owner and by no group or other, every folder
    // above it is root's or the user's and writable by no one else unless
    // sticky, and it is no folder of the system (/usr, /etc, /opt ...).
    virtual bool PrivateDirectory(const std::string& dir) = 0;
    // The value of an environment variable (false when unset).
    virtual bool EnvironmentValue(const char* name, std::string& value) = 0;
    // Makes the missing folders of the file path's folder, for their owner
    // alone. A path the system cannot take whole, or a folder on the way
    // that others can change, is refused before any folder is made.
    virtual bool MakeFolderFor(const std::string& path) = 0;
    // Takes the lock of a folder's stored files, waiting a moment for a run
    // that holds it; Close gives it back.
    virtual bool LockFolder(const std::string& dir, FileHandle& lock) = 0;


    // Ends the program with the exit code. Never returns.
    [[noreturn]] virtual void ExitToDos(uint8_t code) = 0;
};

}  // namespace morlanta
