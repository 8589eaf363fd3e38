// The DOS services on Linux: files through POSIX descriptors, the executable
// from /proc/self/exe, country and code page from the locale variables, the
// command tail rebuilt from argv, safe replacement of written files.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/stream_spool.h"
#include "platform/system.h"

namespace morlanta {

// Extended error codes beyond those of DOS, for what Linux can refuse.
enum : uint16_t {
    kErrFileTooLarge = 0x0100,  // EFBIG, EOVERFLOW: beyond what the file system or a limit allows
    kErrIsDirectory = 0x0101,
    kErrNotRegularFile = 0x0102,  // a device, a socket, a FIFO where a file belongs
    kErrNoWriter = 0x0103,        // a FIFO given up before any writer came
    kErrNameTooLong = 0x0104,     // a path longer than the system takes
    kErrNotPrivate = 0x0105,      // a stored file or its folder that others own or may write
    kErrOtherLinks = 0x0106,      // a file to be emptied that has other hard links
    kErrStreamLimit = 0x0107,     // a stream's copy reached the size limit set for it
    kErrLowSpace = 0x0108,        // a stream's copy came down to the safe margin of free space
    kErrBadStreamLimit = 0x0109,  // the size limit set for streams is no size
    kErrArchiveTruncated = 0x010A,  // a compressed file ends inside its data
    kErrArchiveDamaged = 0x010B,    // a compressed file's data are damaged
    kErrArchiveMemory = 0x010C,     // a compressed file asks its decoder for too much memory
};

class PosixSystem : public System {
public:
    explicit PosixSystem(std::vector<std::string> args);
    ~PosixSystem() override;
    PosixSystem(const PosixSystem&) = delete;
    PosixSystem& operator=(const PosixSystem&) = delete;

    uint8_t DosVersion() override { return 7; }
    uint8_t WindowsVersion() override { return 4; }
    void CommandTail(uint8_t& length, uint8_t (&tail)[127]) override;
    std::vector<std::string> Arguments() override { return args_; }
    bool ExecutablePath(std::string& path) override;
    bool CurrentDrive(uint8_t& drive) override;
    bool CurrentDirectory(std::string& dir) override;
    bool CountryInfo(uint16_t& country) override;
    bool ActiveCodePage(uint16_t& codePage) override;
    bool ShortName(const std::string& longName, std::string& shortName) override;
    bool LongName(const std::string& path, std::string& longPath) override;
    bool OpenRead(const std::string& path, FileHandle& handle) override;
    bool OpenViewed(const std::string& path, FileHandle& handle, SpoolWatcher* watcher = nullptr,
                    CompressedFiles compressed = CompressedFiles::Decoded) override;
    FilePos CompressedFileSize(FileHandle handle) override;
    bool IsSpooled(FileHandle handle) override {
        return spools_.count(handle) != 0 || standardInputs_.count(handle) != 0;
    }
    uint16_t CopyCutShort(FileHandle handle) override;
    bool StreamArriving(FileHandle handle) override;
    int StreamDescriptor(FileHandle handle) override;
    StreamTake TakeMoreOfStream(FileHandle handle) override;
    bool OutputIsTerminal() override;
    bool StandardInputGiven() override { return standardInput_ >= 0; }
    CopyOutcome CopyToOutput(const std::string& path) override;
    bool MakeNamedCopy(FileHandle handle, const std::string& shownName, std::string& path) override;
    void RemoveNamedCopy(const std::string& path) override;
    bool OpenStored(const std::string& path, FileHandle& handle) override;
    bool StoredFileStands(const std::string& path) override;
    bool Create(const std::string& path, FileHandle& handle, FileAccess access) override;
    bool Read(FileHandle handle, void* buffer, uint32_t count, uint32_t& got) override;
    bool Write(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) override;
    bool Seek(FileHandle handle, SeekOrigin origin, int64_t offset, FilePos& position) override;
    bool ReadAt(FileHandle handle, FilePos offset, void* buffer, uint32_t count, uint32_t& got) override;
    bool Close(FileHandle handle) override;
    bool FileSize(FileHandle handle, FilePos& size) override;
    uint16_t ExtendedError() override { return lastError_; }
    bool CreateTruncated(const std::string& path, FileHandle& handle) override;
    bool CanExecute(const std::string& path) override;
    ProgramRun Execute(const std::string& path, const std::vector<std::string>& args) override;
    bool PrivateDirectory(const std::string& dir) override;
    bool EnvironmentValue(const char* name, std::string& value) override;
    bool MakeFolderFor(const std::string& path) override;
    bool LockFolder(const std::string& dir, FileHandle& lock) override;
    [[noreturn]] void ExitToDos(uint8_t code) override;

    // Standard input as it was when the program started, kept for the name
    // "-" after the keys were given the controlling terminal; -1 when
    // standard input was the terminal.
    void SetStandardInput(int fd) { standardInput_ = fd; }
    // Where CopyToOutput writes and whose kind OutputIsTerminal tells:
    // standard output unless a test gives another descriptor.
    void SetOutput(int fd) { outputFd_ = fd; }

    // Runs before the process ends (the console restores the terminal there).
    void SetExitHook(std::function<void()> hook) { exitHook_ = std::move(hook); }

    // The command tail that argv gives: arguments joined by one blank, an
    // argument that holds a blank put in double quotes, ended by CR. A first
    // "--" only ends the long options and is left out.
    static std::string BuildCommandTail(const std::vector<std::string>& args);
    // The DOS code for an errno value.
    static uint16_t DosErrorOf(int err);
    // The locale's language decides country and code page: ru gives 7 and 866.
    static bool RussianLocale();
    // The name a named copy is given: the last component of shownName, or
    // "stream" where that is no usable name.
    static std::string NamedCopyName(const std::string& shownName);
    // True for the name of a named copy's directory exactly as it is made:
    // "morlanta-", a process id, "-" and the six letters or digits of
    // mkdtemp. Only such a name is ever taken for a copy another run left.
    static bool CopyDirectoryName(const std::string& name);
    // Removes the named copy that is out (its file and its directory) with
    // async-signal-safe calls only: for a signal that ends the process while
    // the program it was made for runs.
    static void RemoveNamedCopyOnSignal();

protected:
    void SetError(uint16_t code) { lastError_ = code; }
    void SetErrno(int err) { lastError_ = DosErrorOf(err); }
    // A created file whose writes failed is never put in place of its target.
    void MarkWriteFailed(FileHandle handle);
    std::function<void()> exitHook_;

private:
    struct PendingFile {
        std::string target;
        std::string temp;  // empty: the file has no name until it is complete
        bool failed = false;
    };
    std::vector<std::string> args_;
    std::string tail_;
    uint16_t lastError_ = 0;
    std::map<FileHandle, PendingFile> created_;
    std::map<FileHandle, StreamSpool> spools_;  // the private copies of streams, by the copy's handle
    std::set<FileHandle> standardInputs_;  // standard input redirected from a file
    // Made by MakeNamedCopy, not yet removed: each path with its directory,
    // held open and locked for as long as the copy is out.
    std::map<std::string, int> namedCopies_;
    int standardInput_ = -1;
    int outputFd_ = 1;

    // What a name given to view turns out to be. Every kind but Refused and
    // ByName leaves fd open, ready to be read; ByName is a name that
    // OpenRead opens (or refuses, with its reason), Refused has its reason
    // set already. Unsized is a file whose size tells nothing of its text:
    // a kernel file whose size reads as 0, /dev/null as standard input.
    enum class ViewedSource : uint8_t { Refused, ByName, RedirectedFile, Pipe, Fifo, Unsized };
    ViewedSource OpenSource(const std::string& path, int& fd);

    bool Spool(int source, int kind, const std::string& shownName, SpoolWatcher* watcher, FileHandle& handle,
               std::shared_ptr<CompressedInput> compressed = nullptr);
    // A file opened by name that may be compressed: its decoded copy, or
    // the file itself.
    bool OpenPerhapsCompressed(const std::string& path, SpoolWatcher* watcher, FileHandle& handle);
};

}  // namespace morlanta
