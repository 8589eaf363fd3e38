#!/usr/bin/env python3
"""Bytes the viewer sends to an 80 x 25 terminal per key: the real binary runs
in a pseudo-terminal, and every byte read from the master side is counted,
for the first page (all that start-up sends, terminal set-up included), then
for PgDn, Down and Up, each key alone after the screen has settled.

The text is generated (English prose in lines of 19 to 77 characters, with
numbers for the highlighting) unless a file is named; it is shown under three
terminal kinds: 24-bit colour, the 256-colour palette, 16 colours.
Usage: bytes_per_key.py [viewer] [text file]"""
import fcntl
import os
import pty
import select
import struct
import sys
import tempfile
import termios
import time

from pty_run import end_viewer

KEYS = [("PgDn", b"\x1b[6~"), ("Down", b"\x1b[B"), ("Up", b"\x1b[A")]
TERMINALS = [
    ("xterm-256color, COLORTERM=truecolor", {"TERM": "xterm-256color", "COLORTERM": "truecolor"}),
    ("xterm-256color", {"TERM": "xterm-256color"}),
    ("xterm (16 colours)", {"TERM": "xterm"}),
]
WORDS = ("the viewer shows a file of any size one screen at a time and never holds it whole in memory "
         "while every page is built from one block read from the disk with 25000 bytes at most").split()


def prose(lines=600):
    out, state = [], 12345
    for i in range(lines):
        state = (state * 1103515245 + 12345) % (1 << 31)
        length = 20 + state % 58  # 19 to 77 once the last word is cut and trimmed
        words, n = [], i
        while len(" ".join(words)) < length:
            words.append(WORDS[n % len(WORDS)])
            n += 7
        out.append(" ".join(words)[:length].rstrip() + "\n")
    return "".join(out)


def read_for(fd, quiet, limit=5.0):
    """Reads until nothing came for `quiet` seconds; the bytes read."""
    total, end, last = 0, time.time() + limit, time.time()
    while time.time() < end and time.time() - last < quiet:
        r, _, _ = select.select([fd], [], [], quiet / 4)
        if r:
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            total += len(data)
            last = time.time()
    return total


def measure(viewer, text, env_extra):
    with tempfile.TemporaryDirectory() as home:
        pid, fd = pty.fork()
        if pid == 0:
            env = {"HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
            env.update(env_extra)
            os.execve(viewer, [viewer, "/d", text], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        # Start-up waits for the terminal's replies to its queries: this
        # terminal gives none, so the page comes after those time out.
        figures = {"first page": read_for(fd, 1.5, 10.0)}
        for name, seq in KEYS:
            os.write(fd, seq)
            figures[name] = read_for(fd, 0.5)
        os.write(fd, b"\x1b[21~")  # F10
        read_for(fd, 0.5)
        end_viewer(pid)
        return figures


def main():
    viewer = sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta"
    with tempfile.TemporaryDirectory() as tmp:
        text = sys.argv[2] if len(sys.argv) > 2 else os.path.join(tmp, "prose.txt")
        if len(sys.argv) <= 2:
            with open(text, "w") as f:
                f.write(prose())
        print(f"{'terminal':40} {'first page':>10} {'PgDn':>6} {'Down':>6} {'Up':>6}")
        for label, env in TERMINALS:
            f = measure(viewer, text, env)
            print(f"{label:40} {f['first page']:>10} {f['PgDn']:>6} {f['Down']:>6} {f['Up']:>6}")


if __name__ == "__main__":
    main()
