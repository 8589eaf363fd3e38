#!/usr/bin/env python3
"""The first page of a 1 GiB pipe: the time from the start of
`cat FILE | PAGER -` until the page's text stands in a pseudo-terminal of
80 x 25, for the viewer and, where it is installed, less on the same pipe,
with the ratio of the two (goal: the viewer within 2x of less and under
20 ms). The pager is ended as soon as the page came; the viewer's copy of
the pipe has no name, so nothing stays behind. The file is the benchmarks'
1 GiB text (MORLANTA_BENCH_DIR or /tmp, morlanta-bench-1g.txt), made here
when it is missing.
Usage: stream_first_page.py [viewer] [runs]."""
import os
import pty
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import fcntl
import time

from pty_run import chunks_until, end_viewer

# What the first line of the text holds; the viewer's page also shows its
# bottom bar, less shows the text alone.
FIRST_LINE = b"The quick brown fox"
GIB = 1 << 30


def big_file():
    path = os.path.join(os.environ.get("MORLANTA_BENCH_DIR", "/tmp"), "morlanta-bench-1g.txt")
    if os.path.exists(path) and os.path.getsize(path) >= GIB:
        return path
    line = b"The quick brown fox jumps over the lazy dog 0123456789; " \
           b"\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2! \xe2\xd9\xd3\xd4\xd2\xc1\xd1 \xcc\xc9\xd3\xc1.\n"
    chunk = line * ((1 << 20) // len(line) + 1)
    with open(path, "wb") as f:
        written = 0
        while written < GIB:
            piece = chunk[:GIB - written]
            f.write(piece)
            written += len(piece)
    return path


def first_page_seconds(command, home, done):
    """Starts `sh -c command` in a pty and returns the seconds until done(output)."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        env = {"TERM": "xterm", "HOME": home, "TMPDIR": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
               "LESS": "", "LESSHISTFILE": "-"}
        os.execve("/bin/sh", ["/bin/sh", "-c", command], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    took = None
    for chunk in chunks_until(fd, time.time() + 30):
        seen += chunk
        if done(seen):
            took = time.perf_counter() - start
            break
    # The whole process group: the pager, and cat still writing the pipe.
    try:
        os.killpg(pid, 15)
    except ProcessLookupError:
        pass
    end_viewer(pid)
    os.close(fd)
    return took


def median_ms(command, home, done, runs):
    times = []
    for _ in range(runs):
        t = first_page_seconds(command, home, done)
        if t is None:
            return None
        times.append(t * 1000)
    return statistics.median(times)


def main():
    viewer = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    text = big_file()
    with tempfile.TemporaryDirectory() as home:
        # The viewer: the text and its bottom bar (the page is drawn whole).
        ours = median_ms(f"exec 2>/dev/null; cat '{text}' | '{viewer}' /d -", home,
                         lambda out: FIRST_LINE in out and b"F10" in out, runs)
        print(f"viewer first page of a 1 GiB pipe: {ours:.1f} ms (median of {runs})" if ours is not None
              else "viewer: no first page within 30 s")
        less = shutil.which("less")
        if less is None:
            print("less is not installed: no ratio")
            return
        peer = median_ms(f"exec 2>/dev/null; cat '{text}' | '{less}' -", home, lambda out: FIRST_LINE in out, runs)
        if peer is None or ours is None:
            print("less: no first page within 30 s" if peer is None else "")
            return
        print(f"less first page of the same pipe:  {peer:.1f} ms (median of {runs})")
        print(f"viewer / less: {ours / peer:.2f} (goal: at most 2, and under 20 ms)")


if __name__ == "__main__":
    main()
