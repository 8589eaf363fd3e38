// Starting another program: the check that a path can be run, and fork and
// exec with the terminal's signals left to the program while it runs.
#include "platform/posix_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace morlanta {

bool PosixSystem::CanExecute(const std::string& path) {
    struct stat st;
    if (path.empty()) {
        SetError(kErrFileNotFound);
        return false;
    }
    if (stat(path.c_str(), &st) != 0) {
        SetErrno(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        SetError(kErrIsDirectory);
        return false;
    }
    if (!S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) {
        SetError(kErrAccessDenied);
        return false;
    }
    return true;
}

namespace {

// The signals a terminal sends to its whole foreground group: while the
// program runs they are its business, so the viewer ignores Ctrl-C and
// Ctrl-\ and stops along with it on Ctrl-Z (the shell sees the viewer stop
// and can continue both), as system(3) does.
struct ProgramSignals {
    struct sigaction oldInt {}, oldQuit {}, oldStop {};

    void Enter() {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = SIG_IGN;
        sigaction(SIGINT, &sa, &oldInt);
        sigaction(SIGQUIT, &sa, &oldQuit);
        sa.sa_handler = SIG_DFL;
        sigaction(SIGTSTP, &sa, &oldStop);
    }
    void Leave() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        sigaction(SIGTSTP, &oldStop, nullptr);
    }
};

// In the child between fork and exec: only async-signal-safe calls. The
// locks of the named copies that are out (see RemoveStaleCopyDirectories)
// are handed to the program: the lock then lasts as long as the program (or
// anything it started that kept it), so that a copy still being read after
// the viewer was killed is not taken for a leftover by the next run.
[[noreturn]] void ExecChild(const char* path, char* const* argv, int reportFd, const int* locks, size_t lockCount) {
    for (size_t i = 0; i < lockCount; ++i) fcntl(locks[i], F_SETFD, 0);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGXFSZ}) sigaction(sig, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(path, argv);
    int err = errno;
    ssize_t w = write(reportFd, &err, sizeof err);
    (void)w;
    _exit(127);
}

}  // namespace

ProgramRun PosixSystem::Execute(const std::string& path, const std::vector<std::string>& args) {
    ProgramRun run;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec) and the parent reads nothing.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.error = errno;
        SetErrno(run.error);
        return run;
    }
    std::vector<int> locks;
    locks.reserve(namedCopies_.size());
    for (const auto& copy : namedCopies_) locks.push_back(copy.second);
    ProgramSignals signals;
    signals.Enter();
    pid_t pid = fork();
    if (pid < 0) {
        run.error = errno;
        signals.Leave();
        ::close(report[0]);
        ::close(report[1]);
        SetErrno(run.error);
        return run;
    }
    if (pid == 0) ExecChild(path.c_str(), argv.data(), report[1], locks.data(), locks.size());
    ::close(report[1]);
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    signals.Leave();
    if (got == static_cast<ssize_t>(sizeof childError)) {
        run.error = childError;
        SetErrno(childError);
        return run;
    }
    run.started = true;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

}  // namespace morlanta
