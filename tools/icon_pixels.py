#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the window icon's pixels ready to use, so the program decodes no PNG.

For every resources/icons/kvarelin-N.png it writes resources/icons/kvarelin-N.bgra:
N x N pixels, row after row from the top, four bytes each in the order blue,
green, red, alpha, not premultiplied. That is Qt's QImage::Format_ARGB32 on a
little-endian machine, which the X11 window icon property takes as it is.

Needs only Python 3; make_artwork.py runs it after drawing the PNGs, and it
can be run on its own:
    python3 tools/icon_pixels.py
The output is the same on every run. Only the PNG kinds the artwork uses are
read: 8-bit RGBA, and a palette of up to 8 bits with its transparency.
"""

import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ICONS = ROOT / "resources" / "icons"


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, height, stride, bpp):
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            upleft = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, upleft)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown filter {kind}")
        rows.append(line)
        prev = line
    return rows


def rgba_pixels(path):
    """The PNG's pixels as a list of rows of (r, g, b, a)."""
    header, palette, alpha, idat = None, b"", b"", b""
    for kind, body in chunks(path.read_bytes()):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if interlace:
        raise ValueError(f"{path.name}: interlaced")
    if colour == 6 and depth == 8:
        rows = unfilter(zlib.decompress(idat), height, width * 4, 4)
        return [[tuple(row[4 * x:4 * x + 4]) for x in range(width)] for row in rows]
    if colour == 3 and depth in (1, 2, 4, 8):
        stride = (width * depth + 7) // 8
        rows = unfilter(zlib.decompress(idat), height, stride, 1)
        per_byte, mask = 8 // depth, (1 << depth) - 1
        out = []
        for row in rows:
            line = []
            for x in range(width):
                byte = row[x // per_byte]
                index = (byte >> (8 - depth * (x % per_byte + 1))) & mask
                r, g, b = palette[3 * index:3 * index + 3]
                line.append((r, g, b, alpha[index] if index < len(alpha) else 255))
            out.append(line)
        return out
    raise ValueError(f"{path.name}: colour type {colour} at {depth} bits is not read here")


def main():
    if len(sys.argv) > 1:
        sys.exit("usage: icon_pixels.py  (takes no arguments)")
    for png in sorted(ICONS.glob("kvarelin-*.png")):
        rows = rgba_pixels(png)
        data = bytes(c for row in rows for r, g, b, a in row for c in (b, g, r, a))
        target = png.with_suffix(".bgra")
        target.write_bytes(data)
        print(f"wrote {target.relative_to(ROOT)} ({len(rows[0])}x{len(rows)}, {len(data)} bytes)")


if __name__ == "__main__":
    main()
