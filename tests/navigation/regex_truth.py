#!/usr/bin/env python3
"""The matches a search by regular expression has to find, by Python's re.

Reads cases, one a line: codec, options, the pattern in hexadecimal UTF-8,
the path of the file. Options: "i" ignores case (Ё and ё then count as Е and
е in the text and the pattern), "w" wants whole words. Writes one line a
case: the byte offsets "first end" of each match, found as the viewer finds
them one after another: the leftmost match starting at or after a position,
the next search one byte after its start.
"""
import re
import sys


def is_word(ch):
    return (ch == '_' or ch == '-' or ('0' <= ch <= '9') or ('a' <= ch.lower() <= 'z') or
            ('\u0410' <= ch <= '\u044f') or ch in '\u0401\u0451')


def matches(codec, options, pattern, data):
    text = data.decode(codec)
    flags = re.MULTILINE
    if 'i' in options:
        flags |= re.IGNORECASE
        fold = str.maketrans('Ёё', 'Ее')
        text = text.translate(fold)
        pattern = pattern.translate(fold)
    rx = re.compile(pattern, flags)
    # The byte offset of each character.
    offsets = [0]
    for ch in text:
        offsets.append(offsets[-1] + len(ch.encode(codec)))
    found = []
    pos = 0
    while pos <= len(text):
        m = rx.search(text, pos)
        if m is None:
            break
        first, end = m.start(), m.end()
        whole = (first == 0 or not is_word(text[first - 1])) and (end == len(text) or not is_word(text[end]))
        if 'w' not in options or whole:
            found.append((offsets[first], offsets[end]))
        pos = first + 1
    return found


def main():
    for line in sys.stdin:
        codec, options, pattern_hex, path = line.rstrip('\n').split('\t')
        pattern = bytes.fromhex(pattern_hex).decode('utf-8')
        with open(path, 'rb') as f:
            data = f.read()
        print(' '.join('%d %d' % m for m in matches(codec, options.strip('-'), pattern, data)))


main()
