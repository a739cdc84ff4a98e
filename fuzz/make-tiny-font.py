#!/usr/bin/env python3
"""Writes a minimal TrueType font (three glyphs: an empty one, a square, a composite of two
squares) mapping codes 32 to 255, as a small seed for the font fuzzer: a full font takes
milliseconds to bake and most mutations of it land in outlines."""
import struct
import sys


def square(x0, y0, x1, y1):
    flags = bytes([1] * 4)  # on-curve, two-byte x and y deltas
    xs = [x0, x1, x1, x0]
    ys = [y0, y0, y1, y1]
    dx = [xs[0]] + [xs[i] - xs[i - 1] for i in range(1, 4)]
    dy = [ys[0]] + [ys[i] - ys[i - 1] for i in range(1, 4)]
    return (struct.pack(">hhhhh", 1, x0, y0, x1, y1) + struct.pack(">H", 3) + struct.pack(">H", 0) + flags +
            b"".join(struct.pack(">h", d) for d in dx) + b"".join(struct.pack(">h", d) for d in dy))


def composite():
    # Two copies of glyph 1, the second moved right; word arguments that are x/y offsets.
    more, words, xy = 0x20, 0x1, 0x2
    return (struct.pack(">hhhhh", -1, 0, 0, 900, 700) + struct.pack(">HHhh", more | words | xy, 1, 0, 0) +
            struct.pack(">HHhh", words | xy, 1, 450, 0))


glyphs = [b"", square(100, 0, 500, 700), composite()]
glyf = b""
loca = []
for g in glyphs:
    loca.append(len(glyf) // 2)
    glyf += g + (b"\0" if len(g) % 2 else b"")
loca.append(len(glyf) // 2)
ids = [0 if c == 32 else 2 if 65 <= c <= 90 else 1 for c in range(32, 256)]
sub = struct.pack(">HHHHH", 6, 10 + 2 * len(ids), 0, 32, len(ids)) + b"".join(struct.pack(">H", i) for i in ids)
tables = {
    b"cmap": struct.pack(">HH", 0, 1) + struct.pack(">HHI", 0, 3, 12) + sub,
    b"glyf": glyf,
    b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 900, 700, 0, 8, 2, 0, 0),
    b"hhea": struct.pack(">Ihhh", 0x10000, 800, -200, 0) + struct.pack(">Hhhhhhhhhhh", 1000, 0, 0, 900, 1, 0, 0, 0, 0, 0, 0) + struct.pack(">hH", 0, 3),
    b"hmtx": b"".join(struct.pack(">Hh", 600, 100) for _ in glyphs),
    b"loca": b"".join(struct.pack(">H", o) for o in loca),
    b"maxp": struct.pack(">IH", 0x5000, len(glyphs)),
}
out = struct.pack(">IHHHH", 0x10000, len(tables), 64, 2, len(tables) * 16 - 64)
offset = 12 + 16 * len(tables)
body = b""
for tag in sorted(tables):
    data = tables[tag]
    out += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
    body += data + b"\0" * (-len(data) % 4)
open(sys.argv[1], "wb").write(out + body)
