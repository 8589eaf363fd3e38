// PosixSystem: the process and its command line, the current folder, the
// environment and the end of the run. The other services live beside it,
// one concern a file: posix_files (the viewed file and the reads and writes),
// posix_stored (the stored files and their folders), posix_named_copies,
// posix_exec, posix_locale and posix_errors.
#include "platform/posix_system.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace morlanta {

PosixSystem::PosixSystem(std::vector<std::string> args) : args_(std::move(args)), tail_(BuildCommandTail(args_)) {}

std::string PosixSystem::BuildCommandTail(const std::vector<std::string>& args) {
    std::string tail;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (args[i] == kNoDecompressOption && !optionsEnded) continue;
        if (!tail.empty()) tail.push_back(' ');
        bool quote = args[i].find(' ') != std::string::npos && args[i].find('"') == std::string::npos;
        if (quote) tail.push_back('"');
        tail += args[i];
        if (quote) tail.push_back('"');
    }
    // DOS puts a blank before the first argument.
    if (!tail.empty()) tail.insert(tail.begin(), ' ');
    return tail;
}

void PosixSystem::CommandTail(uint8_t& length, uint8_t (&tail)[127]) {
    std::memset(tail, 0, sizeof tail);
    // A tail that does not fit leaves no CR in the 127 bytes, which the
    // parser reports as a bad command line rather than cutting a name short.
    size_t n = tail_.size() < 127 ? tail_.size() : 127;
    std::memcpy(tail, tail_.data(), n);
    if (tail_.size() < 127) tail[n] = '\r';
    length = static_cast<uint8_t>(tail_.size() < 127 ? tail_.size() : 127);
}

bool PosixSystem::ExecutablePath(std::string& path) {
    char buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return false;
    path.assign(buf, static_cast<size_t>(n));
    return true;
}

bool PosixSystem::CurrentDrive(uint8_t& drive) {
    drive = 0;
    return true;
}

bool PosixSystem::CurrentDirectory(std::string& dir) {
    char buf[PATH_MAX + 1];
    if (getcwd(buf, sizeof buf) == nullptr) {
        SetErrno(errno);
        return false;
    }
    dir = buf;
    return true;
}

bool PosixSystem::EnvironmentValue(const char* name, std::string& value) {
    const char* text = std::getenv(name);
    if (text == nullptr) return false;
    value = text;
    return true;
}

void PosixSystem::ExitToDos(uint8_t code) {
    if (exitHook_) exitHook_();
    std::fflush(stdout);
    std::exit(code);
}

PosixSystem::~PosixSystem() {
    for (const auto& copy : namedCopies_) ::close(copy.second);
    for (auto& spool : spools_) EndStream(spool.second);
}

}  // namespace morlanta
