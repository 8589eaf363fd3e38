#!/usr/bin/env python3
"""The absent-word search as the user meets it: the viewer runs in an 80 x 25
pseudo-terminal on the generated 1 GiB text of the search benchmarks, F7 opens
the dialog, the word is typed, and the time from Enter to the "Could not find"
window is taken, in the DOS set and in KOI8-R (two F8 presses), with the case
ignored and with match case (Alt-S); grep -F -c and rg -F -c (-i where the
case is ignored, rg where installed) run on the same file in between.
Usage: search_pty.py [viewer] [file] [runs]."""
import os
import pty
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from pty_run import chunks_until, end_viewer

WORD = b"zebra crossing"


def read_until(fd, needle, seconds):
    """Reads the pty until needle appears; the time it appeared, or None."""
    seen = b""
    for chunk in chunks_until(fd, time.time() + seconds):
        seen = (seen + chunk)[-4096:]
        if needle in seen:
            return time.time()
    return None


def drain(fd, seconds):
    read_until(fd, b"\x00never\x00", seconds)


def viewer_search(viewer, path, home, charset_presses, match_case):
    pid, fd = pty.fork()
    if pid == 0:
        env = {"TERM": "xterm", "HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
        os.execve(viewer, [viewer, "/d", path], env)
    import fcntl, struct, termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    drain(fd, 1.5)  # start-up and the terminal queries time out
    for _ in range(charset_presses):
        os.write(fd, b"\x1b[19~")  # F8: the next set
        drain(fd, 0.3)
    os.write(fd, b"\x1b[18~")  # F7
    drain(fd, 0.5)
    if match_case:
        os.write(fd, b"\x1bs")  # Alt-S
        drain(fd, 0.3)
    for c in WORD:  # one key at a time, as typed
        os.write(fd, bytes([c]))
        drain(fd, 0.03)
    drain(fd, 0.3)
    start = time.time()
    os.write(fd, b"\r")
    found = read_until(fd, b"Could not find", 60)
    for key in (b"\x1b", b"\x1b", b"\x1b[21~"):  # the message, the dialog again, F10
        os.write(fd, key)
        drain(fd, 0.3)
    end_viewer(pid)
    return None if found is None else found - start


def tool_time(args):
    start = time.time()
    subprocess.run(args, stdout=subprocess.DEVNULL, env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
    return time.time() - start


def main():
    viewer = sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta"
    path = sys.argv[2] if len(sys.argv) > 2 else "/tmp/morlanta-bench-1g.txt"
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    have_rg = shutil.which("rg") is not None
    with tempfile.TemporaryDirectory() as home:
        for name, presses in (("DOS", 0), ("KOI8-R", 2)):
            for match_case in (False, True):
                flags = ["-F", "-c"] if match_case else ["-F", "-i", "-c"]
                v, g, r = [], [], []
                for _ in range(runs):
                    t = viewer_search(viewer, path, home, presses, match_case)
                    if t is not None:
                        v.append(t)
                    g.append(tool_time(["grep"] + flags + [WORD.decode(), path]))
                    if have_rg:
                        r.append(tool_time(["rg"] + flags + [WORD.decode(), path]))
                line = f"{name:6} {'match case' if match_case else 'any case  '}: viewer "
                line += f"{statistics.median(v) * 1000:.0f} ms" if v else "no message"
                line += f", grep {statistics.median(g) * 1000:.0f} ms"
                if have_rg:
                    line += f", rg {statistics.median(r) * 1000:.0f} ms"
                print(line, flush=True)


if __name__ == "__main__":
    main()
