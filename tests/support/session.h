// A scripted run of the whole viewer: files in a fresh temporary directory, a
// command line, the virtual console's script; the run ends when the program
// exits or the script is used up.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_system.h"
#include "support/virtual_console.h"
#include "viewer.h"

namespace morlanta::test {

// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string Write(const std::string& name, const std::string& bytes) const;  // returns the full path
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};

// TMPDIR set to a directory while it lives, then as it was.
class TmpdirAs {
public:
    explicit TmpdirAs(const std::string& dir) : had_(std::getenv("TMPDIR") != nullptr) {
        if (had_) saved_ = std::getenv("TMPDIR");
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TmpdirAs() {
        if (had_) setenv("TMPDIR", saved_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    TmpdirAs(const TmpdirAs&) = delete;
    TmpdirAs& operator=(const TmpdirAs&) = delete;

private:
    bool had_;
    std::string saved_;
};

// The canonical path (realpath) of a directory that exists, as a full path
// made by the viewer shows it; a test that names one that does not is broken.
std::string RealDir(const std::string& path);

struct RunResult {
    bool exited = false;        // the program ended through ExitToDos
    int exitCode = -1;
    bool scriptEnded = false;   // the script ran out while the program waited
    bool runaway = false;       // the program never waited for input
    std::string output;         // console output, UTF-8
};

class Session {
public:
    // The program runs with its executable in dir/bin and the current
    // directory set to dir.
    explicit Session(std::vector<std::string> args, int cols = 80, int rows = 25);

    VirtualConsole& console() { return *console_; }
    TestSystem& system() { return *system_; }
    Viewer& viewer() { return *viewer_; }
    TempDir& dir() { return dir_; }

    // Script shortcuts.
    Session& Keys(std::initializer_list<KeyWord> ks) { console_->Keys(ks); return *this; }
    Session& Check(std::function<void(VirtualConsole&)> f) { console_->Check(std::move(f)); return *this; }

    RunResult Run();

private:
    TempDir dir_;
    std::unique_ptr<VirtualConsole> console_;
    std::unique_ptr<TestSystem> system_;
    std::unique_ptr<Viewer> viewer_;
};

// TypeText into the session's console.
void TypeText(Session& s, const std::string& bytes);

// Where the page of the session's view starts in the file.
inline FilePos TopPos(Session& s) { return s.viewer().view.topPos; }

// Runs the session to the end of its script: the viewer still waits for
// input, and every key, move and check was taken.
void RunToEnd(Session& s);

// A pipe that holds `text` (at most what a pipe holds), its writer closed;
// `reader` is its read end.
void PipeHolding(const std::string& text, int& reader);

// Gives the session `text` as its standard input: a pipe holding the text
// (at most what a pipe holds), its writer already closed. `reader` is the
// pipe's read end, for the test to close.
void PipeAsStandardInput(Session& s, const std::string& text, int& reader);

// Adds text at the end of the file at path, as a writer of a log does.
void AppendTo(const std::string& path, const std::string& text);

// Lines "line 1" .. "line n", each ended by the line end given.
std::string NumberedLines(int n, const std::string& lineEnd = "\n");

// A file of `size` bytes that holds only the pieces written at their offsets
// (the rest reads as NUL bytes and takes no disk). False, and no file, where
// the file system cannot leave the gaps unallocated.
bool MakeSparseFile(const std::string& path, uint64_t size,
                    const std::vector<std::pair<uint64_t, std::string>>& pieces);

}  // namespace morlanta::test
