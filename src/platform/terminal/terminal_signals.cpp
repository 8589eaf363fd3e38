/*
 * Carries signals out of their handlers and puts the terminal back when one ends the process.
 * Resize, stop and continue signals set a flag and put a byte in a pipe; the poll wakes on it and
 * TakeSignal hands the flag over. Fatal ones run the cleanup, then the restore if it is armed,
 * then raise the same signal again.
 */
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace morlanta {

namespace {

int wakePipe[2] = {-1, -1};
volatile sig_atomic_t resizePending = 0, stopPending = 0, continuePending = 0;

// The emergency restore: filled while the handlers cannot run it (armed = 0).
volatile sig_atomic_t armed = 0;
int restoreFd = -1;
termios restoreTermios;
char restoreText[256];
size_t restoreLength = 0;
void (*volatile fatalCleanup)() = nullptr;

void Wake() {
    if (wakePipe[1] >= 0) {
        char c = 1;
        // The pipe does not block: when it is full the write fails, but the unread bytes already
        // wake the poll.
        ssize_t r = write(wakePipe[1], &c, 1);
        (void)r;
    }
}

void FlagHandler(int sig) {
    // The write in Wake can change errno, which the interrupted code may be about to read.
    int saved = errno;
    if (sig == SIGWINCH) resizePending = 1;
    else if (sig == SIGTSTP) stopPending = 1;
    else if (sig == SIGCONT) continuePending = 1;
    Wake();
    errno = saved;
}

void EmergencyRestore() {
    if (!armed) return;
    armed = 0;
    ssize_t r = write(restoreFd, restoreText, restoreLength);
    (void)r;
    // TCSAFLUSH waits for the text to go out and drops unread input, so pending mouse reports do
    // not reach the shell.
    tcsetattr(restoreFd, TCSAFLUSH, &restoreTermios);
}

void FatalHandler(int sig) {
    if (void (*cleanup)() = fatalCleanup) cleanup();
    EmergencyRestore();
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so this one is delivered on return and the
    // parent sees death by that signal.
    raise(sig);
}

}  // namespace

bool InstallTerminalSignals() {
    static bool installed = false;
    if (installed) return true;
    if (pipe(wakePipe) != 0) return false;
    for (int fd : wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = FlagHandler;
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) sigaction(sig, &sa, nullptr);
    sa.sa_handler = FatalHandler;
    sa.sa_flags = static_cast<int>(SA_RESETHAND);
    // Every signal whose default action ends the process (SIGPIPE and
    // SIGXFSZ are ignored: the write fails instead).
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS,
                    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGSTKFLT, SIGPWR})
        sigaction(sig, &sa, nullptr);
    installed = true;
    return true;
}

void StopProcess() {
    struct sigaction dflt, old;
    std::memset(&dflt, 0, sizeof dflt);
    sigemptyset(&dflt.sa_mask);
    dflt.sa_handler = SIG_DFL;
    // With FlagHandler in place the raise below would only set stopPending instead of stopping.
    sigaction(SIGTSTP, &dflt, &old);
    sigset_t set, oldSet;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, &oldSet);
    raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &oldSet, nullptr);
    sigaction(SIGTSTP, &old, nullptr);
}

int SignalWakeFd() { return wakePipe[0]; }

// Drain before calling TakeSignal: the other way round, a signal arriving in between would lose
// its wake-up while its flag stays set.
void DrainSignalWake() {
    char buf[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buf, sizeof buf) > 0) {
    }
}

bool TakeSignal(PendingSignal s) {
    volatile sig_atomic_t& flag = s == PendingSignal::Resize ? resizePending
                                  : s == PendingSignal::Stop ? stopPending
                                                             : continuePending;
    if (!flag) return false;
    // Cleared before the caller acts, so a signal during that work counts as new; several before
    // this call merge into one.
    flag = 0;
    return true;
}

void ArmEmergencyRestore(int fd, const termios& saved, const char* text, size_t length) {
    armed = 0;
    restoreFd = fd;
    restoreTermios = saved;
    restoreLength = length < sizeof restoreText ? length : sizeof restoreText;
    std::memcpy(restoreText, text, restoreLength);
    armed = 1;
}

void DisarmEmergencyRestore() { armed = 0; }

void SetFatalSignalCleanup(void (*cleanup)()) { fatalCleanup = cleanup; }

}  // namespace morlanta
