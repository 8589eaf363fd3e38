#!/usr/bin/env python3
"""The first page of a 1 GiB log compressed with zstd: the time from the start
of `morlanta FILE.zst` until the page's text stands in a pseudo-terminal of
80 x 25, beside `zstdcat FILE.zst | head -n 25` in the same run, with the
ratio of the two (goal: within 2x). The compressed file is made from the
benchmarks' 1 GiB text (see stream_first_page.py) when it is missing, in
MORLANTA_BENCH_DIR or /tmp.
Usage: compressed_first_page.py [viewer] [runs]."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from stream_first_page import FIRST_LINE, big_file, median_ms


def compressed_file():
    text = big_file()
    path = text + ".zst"
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(text):
        subprocess.run(["zstd", "-q", "-f", "-T0", "-3", text, "-o", path], check=True)
    return path


def head_ms(path, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(f"zstdcat '{path}' | head -n 25 > /dev/null", shell=True, check=False)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    viewer = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    if shutil.which("zstd") is None:
        print("zstd is not installed: no benchmark")
        return
    path = compressed_file()
    with tempfile.TemporaryDirectory() as home:
        ours = median_ms(f"exec 2>/dev/null; '{viewer}' /d '{path}'", home,
                         lambda out: FIRST_LINE in out and b"F10" in out, runs)
    if ours is None:
        print("viewer: no first page within 30 s")
        return
    peer = head_ms(path, runs)
    print(f"viewer first page of a 1 GiB .zst log: {ours:.1f} ms (median of {runs})")
    print(f"zstdcat | head -n 25 of the same file: {peer:.1f} ms (median of {runs})")
    print(f"viewer / zstdcat|head: {ours / peer:.2f} (goal: at most 2)")


if __name__ == "__main__":
    main()
