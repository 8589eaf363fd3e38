/*
 * Finds, starts, waits for and kills child processes with plain POSIX calls. Both launchers build
 * their argument arrays, fork, give the child its own process group and call execve. RunTool then
 * reads a pipe until it closes and reaps the child, while StartInBackground returns the pid at
 * once and leaves the reaping to ChildEnded or KillChildGroup. Waits for a child poll waitpid
 * against a NowMs deadline, sleeping 5 ms between tries.
 */
#include "e2e/kitty/kitty_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern char** environ;

namespace morlanta::test {

namespace {

// argv and env as the NUL-terminated arrays execve wants; built before fork,
// since the child may only make async-signal-safe calls.
struct ExecArrays {
    std::vector<char*> argv;
    std::vector<char*> env;
    // The arrays point into the strings of `a` and `e`, so both vectors must stay alive and
    // unchanged until execve has run.
    ExecArrays(const std::vector<std::string>& a, const std::vector<std::string>& e) {
        for (const std::string& s : a) argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        for (const std::string& s : e) env.push_back(const_cast<char*>(s.c_str()));
        env.push_back(nullptr);
    }
};

// Waits up to `timeoutMs` for the child `pid` to end; true once it is reaped.
bool ReapWithin(pid_t pid, int timeoutMs) {
    const long long deadline = NowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is nothing left to wait for, for instance because ChildEnded reaped
        // the child earlier, so it counts as ended.
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (NowMs() >= deadline) return false;
        SleepMs(5);
    }
}

// Unlike ReapWithin this fails on ECHILD, since there is then no exit status to give. A timeout of
// 0 still makes one waitpid call.
bool ReapStatus(pid_t pid, int timeoutMs, int& status) {
    const long long deadline = NowMs() + timeoutMs;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return false;
        if (NowMs() >= deadline) return false;
        SleepMs(5);
    }
}

}  // namespace

long long NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // 12 s and 345678901 ns give 12345; the rest of a millisecond is cut off.
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep writes the time still to sleep back into `ts`, so a signal does not shorten the
    // whole sleep.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty entry, as in the middle of "/a::/b", is skipped rather than taken as the
        // current directory.
        if (!dir.empty()) {
            std::string full = dir + "/" + name;
            struct stat st{};
            if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return "";
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop, const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool dropped = false;
        for (const std::string& d : drop) dropped = dropped || d == name;
        // A variable given in `set` is removed from the inherited ones first, so with "A=2" in
        // `set` an inherited "A=1" does not stay beside it.
        for (const std::string& s : set) dropped = dropped || s.substr(0, s.find('=')) == name;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

bool RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs,
             std::string& out) {
    out.clear();
    if (argv.empty() || argv[0].empty()) return false;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on
    // descriptor 1 does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    ExecArrays arrays(argv, env);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 2);
        }
        dup2(fds[1], 1);
        execve(arrays.argv[0], arrays.argv.data(), arrays.env.data());
        _exit(127);
    }
    // Parent and child both set the group, so it exists before either goes on, whichever runs
    // first.
    setpgid(pid, pid);
    // The parent must give up its write end, or read would never report the end of the output.
    close(fds[1]);
    const long long deadline = NowMs() + timeoutMs;
    bool timedOut = false;
    char buf[8192];
    for (;;) {
        long long left = deadline - NowMs();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        // A poll that times out comes back to the deadline check above, which sets `timedOut`.
        if (r <= 0) continue;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Closed output does not mean the child has exited, so the reaping gets what is left of the
    // same deadline: with 1000 ms allowed and the output closed after 700, about 300.
    long long left = deadline - NowMs();
    if (timedOut || !ReapStatus(pid, left > 0 ? static_cast<int>(left) : 0, status)) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        ReapWithin(pid, 2000);
        return false;
    }
    // A failed execve ends the child with 127 and so gives false, like any other nonzero status or
    // a death by signal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

pid_t StartInBackground(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                        const std::string& logPath, int keepFd) {
    if (argv.empty() || argv[0].empty()) return -1;
    ExecArrays arrays(argv, env);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setpgid(0, 0);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        // The flag is cleared after the fork, in the child alone, so the parent's descriptor keeps
        // its own close-on-exec setting.
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
        execve(arrays.argv[0], arrays.argv.data(), arrays.env.data());
        _exit(127);
    }
    setpgid(pid, pid);
    // The pid comes back even if execve fails; the caller sees that only as a child that soon
    // ends.
    return pid;
}

bool ChildEnded(pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // The first call that finds the child ended reaps it and drops its status; later calls get
    // ECHILD and still answer true.
    return r == pid || (r < 0 && errno == ECHILD);
}

void KillChildGroup(pid_t pgid, int graceMs) {
    // A pgid of 0 would turn the kill below into a signal to the caller's own group.
    if (pgid <= 0) return;
    kill(-pgid, SIGTERM);
    if (ReapWithin(pgid, graceMs)) {
        kill(-pgid, SIGKILL);  // whatever the leader left behind in its group
        return;
    }
    kill(-pgid, SIGKILL);
    ReapWithin(pgid, 2000);
}

void KillForeignGroup(pid_t pid) {
    // Negated, 1 would address every process the caller may signal, and 0 the caller's own group.
    if (pid <= 1) return;
    // A process that does not lead its group is killed alone, which spares the others in that
    // group.
    if (getpgid(pid) == pid) kill(-pid, SIGKILL);
    else kill(pid, SIGKILL);
}

}  // namespace morlanta::test
