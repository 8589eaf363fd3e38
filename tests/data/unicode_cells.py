#!/usr/bin/env python3
"""The cells each line of the table takes on the screen, from Python's own
unicodedata: the truth the viewer's layout (utf8proc) is compared with.

Writes tests/view/unicode_cells_table.inc. Each line is repeated until it
is longer than two rows of 101 cells, then laid out in Wrap mode at 80 and
101 columns and in UnWrap mode (its first row). A cell is written as its
text; the second cell of a wide character as nothing; cells are joined by
'|' and rows end at their last non-blank cell.

The clusters are made by the rules the table needs (marks, ZWJ sequences,
variation selectors, skin tones, pairs of regional indicators); a format
character, a separator, an unassigned code point and a mark with no base
are the substitute U+00B7; a malformed byte is U+FFFD."""
import sys
import unicodedata

TAB = 8
SUBST = "\u00b7"
BAD = "\ufffd"

CASES = [
    ("CJK", "漢字かなカナ、中文。".encode()),
    ("Hangul", "한국어 텍스트, 조합 ".encode() + "\u1112\u1161\u11ab".encode()),
    ("Greek", "Ελληνικά: αβγ ΣΩ ".encode()),
    ("Hebrew", "עברית עם ניקוד: שָׁלוֹם ".encode()),
    ("Arabic", "العربية مع تشكيل: مَرْحَبًا ".encode()),
    ("emoji ZWJ and skin tones", "hi 😀 👍🏽 👨‍👩‍👧 ❤️ ok ".encode()),
    ("combining accents", "e\u0301 a\u0308 n\u0303 Z\u0336\u0335 ".encode()),
    ("flags", "🇷🇺🇫🇷 🇯🇵x ".encode()),
    ("bidi override", "abc\u202edef\u202c \u200ft\u2066x\u2069 \u061c ".encode()),
    ("malformed bytes", b"ok\xff\xfe \xe4\xb8 x\xc3 \x80z "),
    ("tabs between wide", "中\t文\tx\t漢字\t".encode()),
    ("fullwidth", "ＡＢＣ１２３ abc ".encode()),
]


def pictographic_base(cp):
    return 0x2600 <= cp <= 0x27BF or 0x1F000 <= cp <= 0x1FAFF


def clusters(text):
    out = []  # [text, kind] kind: 'plain', 'bad', 'subst'
    prev_zwj = False
    for ch in text:
        cp = ord(ch)
        if 0xDC80 <= cp <= 0xDCFF:
            out.append([BAD, "bad"])
            prev_zwj = False
            continue
        cat = unicodedata.category(ch)
        joins = (cat in ("Mn", "Me", "Mc") or cp == 0x200D or 0xFE00 <= cp <= 0xFE0F
                 or 0x1F3FB <= cp <= 0x1F3FF or prev_zwj
                 or (0x1F1E6 <= cp <= 0x1F1FF and out and out[-1][1] == "plain"
                     and len(out[-1][0]) == 1 and 0x1F1E6 <= ord(out[-1][0]) <= 0x1F1FF))
        # Hangul conjoining jamo: a vowel or a final after a leading jamo.
        if out and 0x1160 <= cp <= 0x11FF and out[-1][1] == "plain" and 0x1100 <= ord(out[-1][0][0]) <= 0x11FF:
            joins = True
        if joins and out and out[-1][1] == "plain" and out[-1][0] not in ("\t",):
            out[-1][0] += ch
            prev_zwj = cp == 0x200D
            continue
        prev_zwj = False
        if joins or cat in ("Cf", "Zl", "Zp", "Cn", "Cc") and ch != "\t":
            out.append([SUBST, "subst"])
            continue
        out.append([ch, "plain"])
    return out


def width(cluster):
    text, kind = cluster
    if kind != "plain":
        return 1
    base = text[0]
    if unicodedata.east_asian_width(base) in ("W", "F"):
        return 2
    if 0x1F1E6 <= ord(base) <= 0x1F1FF and len(text) == 2:
        return 2
    if "\ufe0f" in text and pictographic_base(ord(base)):
        return 2
    return 1


def wrap_rows(cl, cols):
    rows, row = [], []

    def new_row():
        nonlocal row
        rows.append(row)
        row = []

    for c in cl:
        if c[0] == "\t":
            if len(row) >= cols:
                new_row()
            stop = min((len(row) // TAB + 1) * TAB, cols)
            row += [" "] * (stop - len(row))
            continue
        w = width(c)
        if len(row) + w > cols:
            row += [" "] * (cols - len(row))
            new_row()
        row += [c[0]] + [""] * (w - 1)
    rows.append(row)
    return rows


def unwrap_row(cl, cols):
    row = []
    for i, c in enumerate(cl):
        if c[0] == "\t":
            stop = (len(row) // TAB + 1) * TAB
            if stop >= cols - 1:
                return row + [" "] * (cols - 1 - len(row)) + [">"]
            row += [" "] * (stop - len(row))
            continue
        w = width(c)
        if len(row) + w <= cols - 1:
            row += [c[0]] + [""] * (w - 1)
            continue
        # The line goes on (it is longer than the row): the stopper shows.
        return row + [" "] * (cols - 1 - len(row)) + [">"]
    return row


def trimmed(row):
    while row and row[-1] == " ":
        row.pop()
    return row


def literal(data):
    """A C++ string literal of the bytes: readable characters as they are,
    marks, format and control characters as universal names, malformed
    bytes as hex escapes (a literal of its own, so no digit runs on)."""
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    out = '"'
    for ch in data.decode("utf-8", "surrogateescape"):
        cp = ord(ch)
        if 0xDC80 <= cp <= 0xDCFF:
            out += '\\x%02X""' % (cp - 0xDC00)
        elif ch in '"\\':
            out += "\\" + ch
        elif ch == "\t":
            out += "\\t"
        elif 0x20 <= cp < 0x7F:
            out += ch
        elif (unicodedata.category(ch)[0] in "CMZ" and ch != " ") or 0xFE00 <= cp <= 0xFE0F or 0x1F3FB <= cp <= 0x1F3FF:
            out += "\\u%04X" % cp if cp < 0x10000 else "\\U%08X" % cp
        else:
            out += ch
    return out + '"'


def main():
    lines = []
    lines.append("// Written by tests/data/unicode_cells.py from Python %s's unicodedata %s; do not edit."
                 % (sys.version.split()[0], unicodedata.unidata_version))
    for name, raw in CASES:
        line = raw
        text = line.decode("utf-8", "surrogateescape")
        while sum(width(c) if c[0] != "\t" else TAB for c in clusters(text)) < 230:
            line += raw
            text = line.decode("utf-8", "surrogateescape")
        cl = clusters(text)
        lines.append("{%s, %s," % (literal(name), literal(line)))
        for cols in (80, 101):
            rows = ["|".join(trimmed(r)) for r in wrap_rows(cl, cols)][:3]
            lines.append("  {%s}," % ", ".join(literal(r) for r in rows))
        for cols in (80, 101):
            lines.append("  %s," % literal("|".join(trimmed(unwrap_row(cl, cols)))))
        lines.append("},")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
