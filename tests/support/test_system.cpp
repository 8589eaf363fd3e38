/*
 * Stands between the viewer and the POSIX system, counting the file calls and failing, shortening
 * or preceding a chosen one with a file append. Calls that are not chosen go on to PosixSystem, so
 * tests work on real files. Each counter goes up before it is compared, which makes the first call
 * number 1 and lets a setting of 0 mean never. Questions about the environment are answered from
 * the public fields, which a test sets before the run.
 */
#include "support/test_system.h"

#include <fstream>

namespace morlanta::test {

bool TestSystem::ExecutablePath(std::string& path) {
    if (!exePathFound) return false;
    path = exePath;
    return true;
}

bool TestSystem::CurrentDirectory(std::string& dir) {
    // An empty currentDir asks for the real directory of the process.
    if (currentDir.empty()) return PosixSystem::CurrentDirectory(dir);
    dir = currentDir;
    return true;
}

bool TestSystem::CountryInfo(uint16_t& c) {
    if (useLocale) return PosixSystem::CountryInfo(c);
    c = country;
    return true;
}

bool TestSystem::ActiveCodePage(uint16_t& cp) {
    if (useLocale) return PosixSystem::ActiveCodePage(cp);
    cp = codePage;
    return true;
}

bool TestSystem::EnvironmentValue(const char* name, std::string& value) {
    auto it = environment.find(name);
    // A name that is not in the map counts as unset, even if the test process has it, and `value`
    // stays untouched.
    if (it == environment.end()) return false;
    value = it->second;
    return true;
}


bool TestSystem::OpenRead(const std::string& path, FileHandle& handle) {
    if (++opens == openFault.onCall) {
        SetError(openFault.error);
        return false;
    }
    return PosixSystem::OpenRead(path, handle);
}

bool TestSystem::OpenStored(const std::string& path, FileHandle& handle) {
    // Shares its counter with OpenRead: with onCall 2, an OpenRead followed by an OpenStored fails
    // here.
    if (++opens == openFault.onCall) {
        SetError(openFault.error);
        return false;
    }
    return PosixSystem::OpenStored(path, handle);
}

bool TestSystem::Read(FileHandle handle, void* buffer, uint32_t count, uint32_t& got) {
    ++reads;
    if (reads == readFault.onCall) {
        SetError(readFault.error);
        return false;
    }
    if (reads == growBeforeRead && !growPath.empty()) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the real read below.
        std::ofstream(growPath, std::ios::binary | std::ios::app) << growBytes;
    }
    const bool ok = PosixSystem::Read(handle, buffer, count, got);
    if (ok) bytesRead += got;
    return ok;
}

bool TestSystem::Write(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) {
    ++writes;
    if (writes == writeFault.onCall) {
        // Nothing reaches the file on this path, so the caller is told of zero bytes.
        written = 0;
        MarkWriteFailed(handle);
        SetError(writeFault.error);
        return false;
    }
    if (writes == halfWriteOnCall) {
        // Rounds down: 7 bytes store 3, and 1 byte stores none. `written` comes from the real
        // write although the call then reports failure. When writeFault names the same call, it
        // wins.
        uint32_t half = count / 2;
        PosixSystem::Write(handle, buffer, half, written);
        MarkWriteFailed(handle);
        SetError(kErrDiskFull);
        return false;
    }
    return PosixSystem::Write(handle, buffer, count, written);
}

bool TestSystem::Seek(FileHandle handle, SeekOrigin origin, int64_t offset, FilePos& position) {
    if (++seeks == seekFault.onCall) {
        SetError(seekFault.error);
        return false;
    }
    return PosixSystem::Seek(handle, origin, offset, position);
}

bool TestSystem::ReadAt(FileHandle handle, FilePos offset, void* buffer, uint32_t count, uint32_t& got) {
    ++readsAt;
    // readAtFails needs no onCall, but its error code is still taken from readAtFault.
    if (readAtFails || readsAt == readAtFault.onCall) {
        SetError(readAtFault.error);
        return false;
    }
    // Short by 100, a request for 4,096 bytes becomes 3,996. The test against readAtShortBy stops
    // the unsigned subtraction from wrapping when the request is smaller.
    if (readsAt == readAtShortOnCall) count = count > readAtShortBy ? count - readAtShortBy : 0;
    return PosixSystem::ReadAt(handle, offset, buffer, count, got);
}

ProgramRun TestSystem::Execute(const std::string& path, const std::vector<std::string>& args) {
    // Recorded before the hook runs, so onExecute already finds this call in programsRun.
    programsRun.push_back(ProgramCall{path, args});
    if (onExecute) onExecute();
    if (runPrograms) return PosixSystem::Execute(path, args);
    if (!programResult.started) SetError(DosErrorOf(programResult.error));
    return programResult;
}

void TestSystem::ExitToDos(uint8_t code) {
    if (exitHook_) exitHook_();
    // Throwing keeps the promise not to return and unwinds through the program to Session::Run,
    // which catches it.
    throw ProgramExit{code};
}

}  // namespace morlanta::test
