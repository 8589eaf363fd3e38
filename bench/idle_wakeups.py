#!/usr/bin/env python3
"""Wake-ups a second of an idle viewer: the viewer runs in a pseudo-terminal
of 80 x 25 that answers no query (a legacy terminal, no X display, not the
Linux console), and the voluntary context switches in /proc/PID/status are
counted over the measuring time. Usage: idle_wakeups.py [viewer] [seconds]."""
import os
import pty
import select
import sys
import tempfile
import time


def switches(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def drain(fd, seconds):
    end = time.time() + seconds
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], max(0.0, end - time.time()))
        if r:
            try:
                os.read(fd, 65536)
            except OSError:
                return


def main():
    viewer = sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    with tempfile.TemporaryDirectory() as home:
        text = os.path.join(home, "idle.txt")
        with open(text, "w") as f:
            f.write("".join(f"line {i}\n" for i in range(200)))
        pid, fd = pty.fork()
        if pid == 0:
            env = {"TERM": "xterm", "HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
            os.execve(viewer, [viewer, text], env)
        import fcntl, struct, termios
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        drain(fd, 2.0)  # start-up and the terminal queries time out
        before = switches(pid)
        drain(fd, seconds)
        after = switches(pid)
        os.write(fd, b"\x1b[21~")  # F10
        drain(fd, 0.5)
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
    print(f"idle wake-ups a second: {(after - before) / seconds:.2f} ({after - before} in {seconds:.0f} s)")


if __name__ == "__main__":
    main()
