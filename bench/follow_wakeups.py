#!/usr/bin/env python3
"""Follow mode and the watch on the viewed file, measured on the real viewer
in a pseudo-terminal of 80 x 25 (a legacy terminal, which the viewer has no
modifiers to ask of):
  - wake-ups a second while following a quiet file (goal: 0);
  - wake-ups a second while viewing, not following, a file that a writer
    grows by a line every 50 ms (goal: at most 1, and only while it grows),
    and after the writer stops (goal: 0);
  - wake-ups a second while following that writer (the view shows each
    change, at most about ten a second);
  - how long a line written in follow mode takes to reach the terminal
    (goal: under 0.2 s), over a number of lines.
Wake-ups are counted from the voluntary context switches in /proc/PID/status.
Usage: follow_wakeups.py [viewer] [seconds]."""
import os
import sys
import tempfile
import threading
import time

from idle_wakeups import drain, start, stop, switches
from pty_run import chunks_until


class Writer:
    """Appends a line to a file every `period` seconds until stopped."""

    def __init__(self, path, period=0.05):
        self.path, self.period = path, period
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def run(self):
        n = 0
        while not self.done.is_set():
            with open(self.path, "a") as f:
                f.write(f"written line {n}\n")
            n += 1
            self.done.wait(self.period)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.done.set()
        self.thread.join()


def rate(pid, fd, seconds):
    before = switches(pid)
    drain(fd, seconds)
    return (switches(pid) - before) / seconds


def latencies(fd, path, count):
    """Seconds from the write of a marked line to its text in the output."""
    out = []
    for i in range(count):
        # Every cell unlike the last mark's: the terminal is written by
        # difference, so a mark that shares cells with the one before it
        # would reach it only in part.
        mark = chr(ord("a") + i % 26) * 12
        drain(fd, 0.15)
        sent = time.time()
        with open(path, "a") as f:
            f.write(mark + "\n")
        seen = None
        tail = b""
        for chunk in chunks_until(fd, sent + 2.0):
            tail = (tail + chunk)[-4096:]
            if mark.encode() in tail:
                seen = time.time()
                break
        out.append(seen - sent if seen is not None else float("inf"))
    return out


def main():
    viewer = sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    rows = []
    with tempfile.TemporaryDirectory() as home:
        quiet = os.path.join(home, "quiet.log")
        with open(quiet, "w") as f:
            f.write("".join(f"line {i}\n" for i in range(200)))
        pid, fd = start(viewer, home, quiet, {})
        drain(fd, 2.0)  # start-up; unanswered queries time out
        os.write(fd, b"F")
        drain(fd, 0.5)
        rows.append(("following a quiet file", rate(pid, fd, seconds), "goal 0"))
        lat = latencies(fd, quiet, 20)
        stop(pid, fd, False)

        growing = os.path.join(home, "growing.log")
        with open(growing, "w") as f:
            f.write("".join(f"line {i}\n" for i in range(200)))
        pid, fd = start(viewer, home, growing, {})
        drain(fd, 2.0)
        with Writer(growing):
            drain(fd, 0.5)
            rows.append(("not following, a line every 50 ms", rate(pid, fd, seconds), "goal <= 1"))
        drain(fd, 2.5)  # the last change shown, and the rest after it over
        rows.append(("not following, the writer stopped", rate(pid, fd, seconds), "goal 0"))
        os.write(fd, b"F")
        drain(fd, 0.5)
        with Writer(growing):
            drain(fd, 0.5)
            rows.append(("following, a line every 50 ms", rate(pid, fd, seconds), ""))
        stop(pid, fd, False)
    for label, r, goal in rows:
        print(f"{label:38} {r:6.2f} wake-ups a second  {goal}")
    lat.sort()
    print(f"{'a line written while following':38} median {lat[len(lat) // 2] * 1000:6.1f} ms, "
          f"worst {lat[-1] * 1000:6.1f} ms to the terminal  goal < 200 ms")


if __name__ == "__main__":
    main()
