#!/usr/bin/env python3
"""The rows a filtered view of a log shows, worked out from the file alone.

    filtered_lines.py FILE ENCODING PATTERN [--invert] [--cols N] [--wrap]

A line is the bytes up to and with its LF (the last one may have none). A
line is shown when it holds PATTERN (UTF-8) with case folded and Ё taken for
Е (with --invert: when it does not). Each shown line prints as its rows, one
output line per row: the line's start offset, a TAB, the row's text (UTF-8,
padded with blanks to the width). The text is the line decoded from
ENCODING without its CR and LF, cut to the width (UnWrap) or in rows of the
width (--wrap). The holes of a sparse file are read past (SEEK_DATA): they
hold no line end and no pattern, so a line that runs through one is never
shown by a pattern of letters.
"""
import os
import sys


def fold(text):
    return text.upper().replace("Ё", "Е")


def segments(path):
    """The file as (offset, bytes) of its data, the holes between them left out."""
    size = os.path.getsize(path)
    with open(path, "rb") as f:
        fd = f.fileno()
        pos = 0
        while pos < size:
            try:
                start = os.lseek(fd, pos, os.SEEK_DATA)
                end = os.lseek(fd, start, os.SEEK_HOLE)
            except (OSError, AttributeError):
                start, end = pos, size
            f.seek(start)
            yield start, f.read(end - start)
            pos = end


def lines(path):
    """(start, bytes) of each line; a line that starts in a hole has only its data part."""
    start, pending, last_end = 0, b"", 0
    for at, data in segments(path):
        if at != last_end:
            pending = b""  # a hole: the line goes on, its NULs left out
        i = 0
        while True:
            lf = data.find(b"\n", i)
            if lf < 0:
                pending += data[i:]
                break
            yield start, pending + data[i:lf + 1]
            pending = b""
            start = at + lf + 1
            i = lf + 1
        last_end = at + len(data)
    if pending or start < os.path.getsize(path):
        yield start, pending


def rows_of(text, cols, wrap):
    if not wrap:
        return [text[:cols]]
    pieces = [text[i:i + cols] for i in range(0, len(text), cols)]
    return pieces or [""]


def main():
    path, encoding, pattern = sys.argv[1], sys.argv[2], fold(sys.argv[3])
    invert = "--invert" in sys.argv
    wrap = "--wrap" in sys.argv
    cols = int(sys.argv[sys.argv.index("--cols") + 1]) if "--cols" in sys.argv else 80
    out = sys.stdout
    for start, raw in lines(path):
        text = raw.decode(encoding).replace("\r", "").replace("\n", "").expandtabs(8)
        if (pattern in fold(text)) == invert:
            continue
        for row in rows_of(text, cols, wrap):
            out.write("%d\t%s\n" % (start, row.ljust(cols)))


if __name__ == "__main__":
    main()
