// Child processes for the kitty end-to-end tests: tools found on PATH, run
// with a deadline or left running in a process group of their own, and
// killed as a group.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace morlanta::test {

// The full path of `name` on PATH, or "" when it is not installed.
std::string FindTool(const std::string& name);

// The process environment with the variables named in `drop` removed and
// `set` ("NAME=value") added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop, const std::vector<std::string>& set);

// Runs argv[0] (a full path) with `env`, collects its standard output, and
// kills it when it has not ended after `timeoutMs`. True when it ended by
// itself with status 0.
bool RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs,
             std::string& out);

// Starts argv[0] in a process group of its own, standard input from
// /dev/null, output appended to `logPath`. `keepFd` (or -1) stays open in the
// child. The pid, or -1.
pid_t StartInBackground(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                        const std::string& logPath, int keepFd);

// True once `pid`, a child of this process, has ended (it is reaped).
bool ChildEnded(pid_t pid);

// SIGTERM to the process group `pgid`, SIGKILL after `graceMs` if the leader
// (a child of this process) is still there; the leader is reaped.
void KillChildGroup(pid_t pgid, int graceMs);

// SIGKILL to the process group led by `pid`, a process that is not our child,
// when it still leads that group.
void KillForeignGroup(pid_t pid);

// Milliseconds on a monotonic clock.
long long NowMs();
void SleepMs(int ms);

}  // namespace morlanta::test
