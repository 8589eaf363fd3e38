// The real POSIX system on a temporary directory, wrapped so that a test can
// make an open, a seek, a read or a write fail, or a file grow, at a chosen
// call, and so that ending the program unwinds to the test instead of exiting.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/posix_system.h"

namespace morlanta::test {

// Thrown by ExitToDos: the program ended with this code.
struct ProgramExit {
    uint8_t code;
};

class TestSystem : public PosixSystem {
public:
    explicit TestSystem(std::vector<std::string> args) : PosixSystem(std::move(args)) {}

    // Fault injection: the n-th call (from 1) of the kind fails with the DOS code.
    struct Fault {
        int onCall = 0;
        uint16_t error = kErrReadFault;
    };
    Fault openFault, seekFault, readFault, writeFault;
    // The large reads ahead of the search (ReadAt), counted apart from the
    // block reads: the n-th fails, or the n-th comes back readAtShortBy
    // bytes short, as from a file cut while it is read.
    Fault readAtFault;
    bool readAtFails = false;  // every one fails
    int readAtShortOnCall = 0;
    uint32_t readAtShortBy = 0;
    // Before the n-th read, bytes are appended to the file at this path.
    int growBeforeRead = 0;
    std::string growPath;
    std::string growBytes;
    // A write that succeeds only partly: the n-th write stores half its bytes
    // and then fails with a full disk.
    int halfWriteOnCall = 0;

    std::string exePath = "/opt/morlanta/morlanta";
    bool exePathFound = true;
    std::string currentDir;
    uint16_t country = 1, codePage = 437;
    bool useLocale = false;  // take country and code page from the environment
    // Execute records what would be run and answers with programResult,
    // unless runPrograms lets the real system run it.
    struct ProgramCall {
        std::string path;
        std::vector<std::string> args;
    };
    std::vector<ProgramCall> programsRun;
    ProgramRun programResult{true, 0, 0};
    bool runPrograms = false;
    std::function<void()> onExecute;  // called as the program would start
    // The environment the program sees (the test process's own is not used).
    std::map<std::string, std::string> environment;

    // Standard output is taken for a terminal unless a test says otherwise
    // (the tests' own output is a pipe); CopyToOutput writes where
    // SetOutput points.
    bool outputIsTerminal = true;

    int opens = 0, seeks = 0, reads = 0, writes = 0, readsAt = 0;
    uint64_t bytesRead = 0;  // what the calls of Read returned

    bool OutputIsTerminal() override { return outputIsTerminal; }
    bool ExecutablePath(std::string& path) override;
    bool CurrentDirectory(std::string& dir) override;
    bool CountryInfo(uint16_t& c) override;
    bool ActiveCodePage(uint16_t& cp) override;
    bool EnvironmentValue(const char* name, std::string& value) override;
    // The opens of stored files count with the others, and fail the same way.
    bool OpenRead(const std::string& path, FileHandle& handle) override;
    bool OpenStored(const std::string& path, FileHandle& handle) override;
    bool Read(FileHandle handle, void* buffer, uint32_t count, uint32_t& got) override;
    bool Write(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) override;
    bool Seek(FileHandle handle, SeekOrigin origin, int64_t offset, FilePos& position) override;
    bool ReadAt(FileHandle handle, FilePos offset, void* buffer, uint32_t count, uint32_t& got) override;
    ProgramRun Execute(const std::string& path, const std::vector<std::string>& args) override;
    [[noreturn]] void ExitToDos(uint8_t code) override;
};

}  // namespace morlanta::test
