/*
 * Sets up a throwaway directory, ties a viewer to a virtual console and a test system inside it,
 * and runs the program's main entry there. The program has no ordinary end in a test: it leaves by
 * an exception, which the run turns into a result with the console output. A test therefore writes
 * its files and scripts its keys first, then runs, then looks at the result. The remaining helpers
 * make input for such runs: pipes, growing files, sparse files and numbered lines.
 */
#include "support/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp866.h"
#include "startup/main_entry.h"

namespace morlanta::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morlanta-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string full = path_ + "/" + name;
    // The name may hold subdirectories, as in "bin/x"; they are made first because ofstream
    // creates none.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

std::string RealDir(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) std::abort();
    std::string s = real;
    std::free(real);
    return s;
}

// The member order in the class matters: the viewer refers to the console and the system, so it is
// declared last and destroyed first, and the directory outlives all three.
Session::Session(std::vector<std::string> args, int cols, int rows)
    : console_(std::make_unique<VirtualConsole>(cols, rows)),
      system_(std::make_unique<TestSystem>(std::move(args))) {
    std::filesystem::create_directories(dir_.path() + "/bin");
    system_->exePath = dir_.path() + "/bin/morlanta";
    system_->currentDir = dir_.path();
    viewer_ = std::make_unique<Viewer>(*console_, *system_);
}

RunResult Session::Run() {
    RunResult r;
    // Relative names open against the session's directory.
    std::string previous = std::filesystem::current_path().string();
    // The current directory belongs to the whole process, so it is put back after the run, before
    // the session's directory can be removed.
    std::filesystem::current_path(dir_.path());
    try {
        Main(*viewer_);
    } catch (const ProgramExit& e) {
        r.exited = true;
        r.exitCode = e.code;
    } catch (const ScriptEnded& e) {
        r.scriptEnded = true;
        r.runaway = e.runaway;
    }
    std::filesystem::current_path(previous);
    r.output = Cp866ToUtf8(console_->Output(), false);
    return r;
}

bool MakeSparseFile(const std::string& path, uint64_t size,
                    const std::vector<std::pair<uint64_t, std::string>>& pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const auto& [at, bytes] : pieces) {
        // Once a step has failed, `ok &&` skips the later writes, while the descriptor is still
        // closed below.
        ok = ok && ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) ==
                       static_cast<ssize_t>(bytes.size());
    }
    struct stat st;
    // st_blocks counts units of 512 bytes, so fewer than 131,072 of them, or 64 MiB, may be
    // allocated, however large `size` is.
    ok = ok && ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_blocks) * 512 < 64 * 1024 * 1024;
    ::close(fd);
    if (!ok) ::unlink(path.c_str());
    return ok;
}

void PipeHolding(const std::string& text, int& reader) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    // Nobody reads yet, so a text larger than the pipe's capacity would block here for good.
    ASSERT_EQ(write(p[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // With the writer closed, the reader meets end of file after the text instead of waiting for
    // more.
    close(p[1]);
    reader = p[0];
}

void PipeAsStandardInput(Session& s, const std::string& text, int& reader) {
    // A failed ASSERT returns only from the function it stands in; this wrapper makes the caller
    // stop too, before an unset reader is used.
    ASSERT_NO_FATAL_FAILURE(PipeHolding(text, reader));
    s.system().SetStandardInput(reader);
}

void AppendTo(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string NumberedLines(int n, const std::string& lineEnd) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + lineEnd;
    return s;
}

void TypeText(Session& s, const std::string& bytes) { TypeText(s.console(), bytes); }

void RunToEnd(Session& s) {
    const RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded) << r.output;
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

}  // namespace morlanta::test
