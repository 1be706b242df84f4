#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws Kvarelin's artwork from code.

Writes, relative to the repository root:
  resources/title.bmp       391x342, 8-bit palette BMP - the main window's title
                            picture: a twilight shore under the stars, with a
                            forest, a swan-ship and white mountains with a tower
  resources/title@2x.png    782x684, 8-bit palette PNG - the same picture at
                            twice the size, for screens scaled by 2
  resources/authors.bmp     80x78, 24-bit BMP - the "about the authors" emblem:
                            a silver eight-pointed star over two leaves
  resources/authors@2x.png  160x156, 24-bit PNG - the same emblem at twice the
                            size, for scaled screens
  resources/kvarelin.ico    MAINICON: 32x32 in 16 colours (4 bits per pixel),
                            16, 24 and 48 as 32-bit images, 256 as PNG
  resources/icons/kvarelin-N.png   the window icon at 16, 24, 32, 48 and 256
                            pixels; 32 is the 16-colour MAINICON image
  resources/icons/kvarelin-N.bgra  the same window icon as raw pixels, which
                            the program uses without decoding (icon_pixels.py)
  packaging/icons/NxN/kvarelin.png   the icon for the desktop theme, drawn at
                            16, 24, 32, 48, 64, 128 and 256 pixels
  packaging/windows/welcome.bmp   164x314, 24-bit BMP - the Windows installer's
                            welcome and finish picture: the swan-ship, the tower
                            and the moon of the title picture

Needs only Python 3 and Pillow (Debian: python3-pil; numpy is not used).
Re-run it with
    python3 tools/make_artwork.py
from anywhere; it takes no arguments.  The output is byte-for-byte the same
on every run: all "random" detail comes from random.Random(12345).
"""

import io
import math
import random
import struct
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = Path(__file__).resolve().parent.parent

LANCZOS = Image.Resampling.LANCZOS


# --------------------------------------------------------------------------
# small helpers
# --------------------------------------------------------------------------

def hexrgb(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Linear blend of two RGB tuples, t in [0, 1]."""
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ramp(stops, v):
    """Colour at position v of a list of (position, colour) stops."""
    if v <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if v <= p1:
            t = (v - p0) / (p1 - p0) if p1 > p0 else 0.0
            t = t * t * (3 - 2 * t)          # smooth step between stops
            return mix(c0, c1, t)
    return stops[-1][1]


def vgradient(size, stops):
    """An RGB image whose rows follow the colour stops (positions in rows)."""
    w, h = size
    col = Image.new("RGB", (1, h))
    col.putdata([ramp(stops, y) for y in range(h)])
    return col.resize((w, h), Image.Resampling.NEAREST)


def scale_mask(mask, k):
    """Multiplies an L mask by k (0..1)."""
    lut = [int(round(v * k)) for v in range(256)]
    return mask.point(lut)


def paint(img, colour, mask, opacity=1.0):
    """Paints a flat colour (or an RGB image) through an L mask."""
    if opacity < 1.0:
        mask = scale_mask(mask, opacity)
    src = colour if isinstance(colour, Image.Image) else Image.new("RGB", img.size, colour)
    img.paste(src, (0, 0), mask)


def screen(img, colour, mask, strength=1.0):
    """Adds light: screens colour, weighted by mask, over img (in place)."""
    m = scale_mask(mask, strength) if strength != 1.0 else mask
    layer = Image.merge("RGB", [m.point([v * c // 255 for v in range(256)]) for c in colour])
    img.paste(ImageChops.screen(img, layer))


def multiply(img, colour, mask):
    """Darkens img towards colour through mask (in place)."""
    dark = ImageChops.multiply(img, Image.new("RGB", img.size, colour))
    img.paste(dark, (0, 0), mask)


def blank(size):
    return Image.new("L", size, 0)


def blurred(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def bezier(pts, n=40):
    """Points of a Bezier curve of any degree (de Casteljau)."""
    out = []
    for i in range(n + 1):
        t = i / n
        p = list(pts)
        while len(p) > 1:
            p = [(p[j][0] + (p[j + 1][0] - p[j][0]) * t,
                  p[j][1] + (p[j + 1][1] - p[j][1]) * t) for j in range(len(p) - 1)]
        out.append(p[0])
    return out


def star_polygon(cx, cy, points, r_out, r_in, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --------------------------------------------------------------------------
# the eight-pointed star (icon and authors emblem share it)
# --------------------------------------------------------------------------

def draw_elven_star(img, cx, cy, r, lit, shade, minor=True, minor_col=None):
    """A faceted eight-pointed star: four long rays (up, down, left, right),
    four shorter diagonal ones and, optionally, eight small rays between.
    Each ray is a long thin rhombus split along its axis into a lit and a
    shaded half, which gives the star its cut-silver look."""
    d = ImageDraw.Draw(img)
    rays = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        length = r if k % 2 == 0 else r * 0.66
        width = r * (0.20 if k % 2 == 0 else 0.17)
        rays.append((a, length, width))
    if minor:
        mc = minor_col or shade
        for k in range(8):
            a = -math.pi / 2 + math.pi / 8 + k * math.pi / 4
            length, width = r * 0.40, r * 0.075
            tip = (cx + length * math.cos(a), cy + length * math.sin(a))
            s1 = (cx + width * math.cos(a + math.pi / 2), cy + width * math.sin(a + math.pi / 2))
            s2 = (cx + width * math.cos(a - math.pi / 2), cy + width * math.sin(a - math.pi / 2))
            d.polygon([s1, tip, s2, (cx, cy)], fill=mc)
    # diagonals first, so the long rays lie on top
    for a, length, width in rays[1::2] + rays[0::2]:
        tip = (cx + length * math.cos(a), cy + length * math.sin(a))
        # the two side corners of the rhombus sit a little way out from the centre
        base = length * 0.16
        bx, by = cx + base * math.cos(a), cy + base * math.sin(a)
        left = (bx + width * math.cos(a - math.pi / 2), by + width * math.sin(a - math.pi / 2))
        right = (bx + width * math.cos(a + math.pi / 2), by + width * math.sin(a + math.pi / 2))
        back = (cx - base * 0.6 * math.cos(a), cy - base * 0.6 * math.sin(a))
        # light comes from the upper left: the half facing it is lit
        la = a - math.pi / 2
        facing = math.cos(la) * -0.7071 + math.sin(la) * -0.7071
        c_left, c_right = (lit, shade) if facing >= 0 else (shade, lit)
        d.polygon([back, left, tip], fill=c_left)
        d.polygon([back, right, tip], fill=c_right)


def icon_rgba(size):
    """The program icon at any size, drawn at 8x and scaled down: a deep blue
    disc with a silver rim and a white eight-pointed star."""
    ss = 8 if size <= 64 else 4
    n = size * ss
    c = n / 2
    img = Image.new("RGB", (n, n), hexrgb("#0c1640"))
    # disc: radial gradient, lighter up and left of centre
    disc = Image.new("RGB", (n, n))
    px = []
    gx, gy = c - n * 0.10, c - n * 0.12
    inner, outer = hexrgb("#3a64c4"), hexrgb("#0b1a52")
    for y in range(n):
        for x in range(n):
            dd = math.hypot(x - gx, y - gy) / (n * 0.55)
            px.append(mix(inner, outer, dd ** 0.9))
    disc.putdata(px)
    r_disc = n * 0.470
    r_rim = n * 0.495
    # rim: silver ring, lighter at the top
    rim = Image.new("RGB", (n, n))
    rim.putdata([mix(hexrgb("#eef2fa"), hexrgb("#7c88a8"), y / n) for y in range(n) for _ in range(n)])
    alpha = blank((n, n))
    ImageDraw.Draw(alpha).ellipse([c - r_rim, c - r_rim, c + r_rim, c + r_rim], fill=255)
    img.paste(rim, (0, 0), alpha)
    m = blank((n, n))
    ImageDraw.Draw(m).ellipse([c - r_disc, c - r_disc, c + r_disc, c + r_disc], fill=255)
    img.paste(disc, (0, 0), m)
    # a soft glow behind the star
    if size >= 64:
        g = blank((n, n))
        ImageDraw.Draw(g).ellipse([c - n * 0.2, c - n * 0.2, c + n * 0.2, c + n * 0.2], fill=255)
        g = ImageChops.multiply(blurred(g, n * 0.09), m)
        screen(img, hexrgb("#9fc0ff"), g, 0.55)
    draw_elven_star(img, c, c, n * 0.43, hexrgb("#ffffff"), hexrgb("#b4c4e4"),
                    minor=size >= 64, minor_col=hexrgb("#8fa6d8"))
    # a small round gem at the heart of the star
    gr = n * (0.055 if size >= 64 else 0.07)
    ImageDraw.Draw(img).ellipse([c - gr, c - gr, c + gr, c + gr], fill=hexrgb("#dbe6ff"))
    if size >= 64:
        gr2 = gr * 0.55
        ImageDraw.Draw(img).ellipse([c - gr2 - gr * 0.2, c - gr2 - gr * 0.2,
                                     c + gr2 - gr * 0.2, c + gr2 - gr * 0.2], fill=(255, 255, 255))
    out = img.convert("RGBA")
    out.putalpha(alpha)
    return out.resize((size, size), LANCZOS)


def icon_16_colours():
    """The 32x32 icon reduced to 16 colours: index 0 is the transparent
    background (black, as an .ico wants under its mask), 1..15 are picked
    from the picture itself."""
    rgba = icon_rgba(32)
    a = rgba.getchannel("A")
    solid = a.point(lambda v: 255 if v >= 128 else 0)
    rgb = Image.new("RGB", rgba.size, hexrgb("#0b1a52"))
    # edge pixels: show their colour at full strength (no half-transparency here)
    rgb.paste(rgba.convert("RGB"), (0, 0), a.point(lambda v: 255 if v else 0))
    q = rgb.quantize(colors=15, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:45]
    pal += [0] * (45 - len(pal))
    idx = [v + 1 for v in q.getdata()]
    mask = list(solid.getdata())
    idx = [i if m else 0 for i, m in zip(idx, mask)]
    out = Image.new("P", rgba.size)
    out.putpalette([0, 0, 0] + pal)
    out.putdata(idx)
    return out


def dib_4bit(img):
    """The DIB of a 16-colour icon image: BITMAPINFOHEADER with the height
    doubled, a 16-entry palette, the 4-bit colour bitmap and the 1-bit
    transparency mask, both bottom-up."""
    w, h = img.size
    pal = img.getpalette()[:48]
    pal += [0] * (48 - len(pal))
    pix = list(img.getdata())
    xor_rows = []
    and_rows = []
    xor_stride = ((w * 4 + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row = pix[y * w:(y + 1) * w]
        xb = bytearray()
        for x in range(0, w, 2):
            hi = row[x] & 15
            lo = (row[x + 1] & 15) if x + 1 < w else 0
            xb.append((hi << 4) | lo)
        xb += b"\0" * (xor_stride - len(xb))
        xor_rows.append(bytes(xb))
        ab = bytearray(and_stride)
        for x in range(w):
            if row[x] == 0:                     # index 0 is transparent
                ab[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(ab))
    palette = b"".join(struct.pack("<BBBB", pal[i * 3 + 2], pal[i * 3 + 1], pal[i * 3], 0)
                       for i in range(16))
    bits = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(bits), 0, 0, 16, 0)
    return header + palette + bits


def dib_32bit(img):
    """The DIB of a 32-bit icon image with its alpha channel: BGRA rows
    bottom-up, then a 1-bit mask (see-through where alpha is 0) for old
    readers."""
    w, h = img.size
    pix = list(img.convert("RGBA").getdata())
    and_stride = ((w + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = pix[y * w:(y + 1) * w]
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
        ab = bytearray(and_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                ab[x // 8] |= 0x80 >> (x % 8)
        mask += ab
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False)
    return buf.getvalue()


def ico_file(frames):
    """A Windows .ico of several images, smallest first. Each frame is
    (size, colour count or 0, bits per pixel, data); sizes of 256 are written
    as 0 in the directory, as the format wants. Pillow cannot write a 4-bit
    frame, so the file is put together by hand."""
    icondir = struct.pack("<HHH", 0, 1, len(frames))
    offset = 6 + 16 * len(frames)
    entries = b""
    for size, colours, bpp, data in frames:
        n = size if size < 256 else 0
        entries += struct.pack("<BBBBHHII", n, n, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return icondir + entries + b"".join(data for _, _, _, data in frames)


AW, AH = 80, 78            # the emblem's final size


def authors_emblem():
    """80x78 (drawn at four times that, returned undiminished): a silver
    star with a soft glow over a dark blue field, two silver-green leaves
    curving beneath it, a few small stars and a thin silver frame."""
    W, H, S = AW, AH, 4
    w, h = W * S, H * S
    img = vgradient((w, h), [(0, hexrgb("#0a1030")), (h * 0.55, hexrgb("#18265e")),
                             (h, hexrgb("#0c1338"))])
    rnd = random.Random(12345)
    cx, cy = w / 2, h * 0.40
    # glow
    g = blank((w, h))
    ImageDraw.Draw(g).ellipse([cx - w * 0.22, cy - w * 0.22, cx + w * 0.22, cy + w * 0.22], fill=255)
    screen(img, hexrgb("#7f9fe8"), blurred(g, w * 0.10), 0.6)
    # small background stars
    d = ImageDraw.Draw(img)
    for _ in range(26):
        x, y = rnd.uniform(8 * S, w - 8 * S), rnd.uniform(8 * S, h * 0.9)
        if math.hypot(x - cx, y - cy) < w * 0.30:
            continue
        r = rnd.choice([1.2, 1.6, 2.0, 2.8]) * S / 2
        v = rnd.randint(120, 230)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(v, v, min(255, v + 25)))
    # two leaves, like a wreath opening upwards
    for side in (-1, 1):
        leaf = blank((w, h))
        base = (cx + side * w * 0.04, h * 0.86)
        tip = (cx + side * w * 0.40, h * 0.50)
        c1 = (cx + side * w * 0.12, h * 0.70)
        c2 = (cx + side * w * 0.30, h * 0.80)
        c3 = (cx + side * w * 0.40, h * 0.64)
        upper = bezier([base, c1, (cx + side * w * 0.26, h * 0.52), tip], 40)
        lower = bezier([tip, c3, c2, base], 40)
        ImageDraw.Draw(leaf).polygon(upper + lower, fill=255)
        paint(img, hexrgb("#7fa892"), leaf)
        # the lower half of the leaf in shadow
        mid = bezier([base, (cx + side * w * 0.22, h * 0.74), tip], 40)
        half = blank((w, h))
        ImageDraw.Draw(half).polygon(mid + lower, fill=255)
        paint(img, hexrgb("#3f6b5e"), ImageChops.multiply(half, leaf))
        dd = ImageDraw.Draw(img)
        dd.line(mid, fill=hexrgb("#d8ead8"), width=int(S * 0.9))
        # veins
        for t in (0.3, 0.5, 0.7):
            i = int(t * 40)
            p = mid[i]
            q = upper[min(40, i + 6)]
            dd.line([p, ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)], fill=hexrgb("#b8d4c0"), width=int(S * 0.6))
    # stem where the leaves meet: a small silver jewel
    jr = S * 2.4
    d.ellipse([cx - jr, h * 0.86 - jr, cx + jr, h * 0.86 + jr], fill=hexrgb("#e8eefa"))
    draw_elven_star(img, cx, cy, w * 0.27, hexrgb("#ffffff"), hexrgb("#a9b8dc"),
                    minor=True, minor_col=hexrgb("#8aa0d4"))
    gr = w * 0.028
    d.ellipse([cx - gr, cy - gr, cx + gr, cy + gr], fill=hexrgb("#e4ecff"))
    # thin double frame
    d.rectangle([S * 1.5, S * 1.5, w - S * 1.5, h - S * 1.5], outline=hexrgb("#aab6d4"), width=S)
    d.rectangle([S * 3.5, S * 3.5, w - S * 3.5, h - S * 3.5], outline=hexrgb("#4b5a8c"), width=max(1, S // 2))
    return img


# --------------------------------------------------------------------------
# the title picture: a twilight shore
# --------------------------------------------------------------------------

TW, TH = 391, 342          # final size
SS = 3                     # drawn at 3x and scaled down
HORIZON = 204              # sea level, in final pixels


class Canvas:
    """Drawing in final-pixel coordinates on a supersampled image."""

    def __init__(self):
        self.w, self.h = TW * SS, TH * SS
        self.img = Image.new("RGB", (self.w, self.h))

    def mask(self):
        return blank((self.w, self.h))

    @staticmethod
    def pts(points):
        return [(x * SS, y * SS) for x, y in points]

    def poly(self, mask, points, fill=255):
        ImageDraw.Draw(mask).polygon(self.pts(points), fill=fill)

    def ellipse(self, mask, cx, cy, rx, ry=None, fill=255):
        ry = rx if ry is None else ry
        ImageDraw.Draw(mask).ellipse([(cx - rx) * SS, (cy - ry) * SS,
                                      (cx + rx) * SS, (cy + ry) * SS], fill=fill)

    def line(self, mask, points, width, fill=255):
        ImageDraw.Draw(mask).line(self.pts(points), fill=fill, width=max(1, int(round(width * SS))))

    def blur(self, mask, r):
        return blurred(mask, r * SS)


def ridge(rnd, anchors, rough, levels=6):
    """A mountain ridge: anchor points with midpoint-displaced detail."""
    pts = list(anchors)
    amp = rough
    for _ in range(levels):
        nxt = [pts[0]]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            nxt.append(((x0 + x1) / 2 + rnd.uniform(-0.15, 0.15) * (x1 - x0),
                        (y0 + y1) / 2 + rnd.uniform(-amp, amp)))
            nxt.append((x1, y1))
        pts = nxt
        amp *= 0.55
    return pts


def draw_sky(cv, rnd):
    img = cv.img
    sky = vgradient((cv.w, cv.h), [
        (0, hexrgb("#070a22")),
        (55 * SS, hexrgb("#141846")),
        (115 * SS, hexrgb("#2f2c66")),
        (160 * SS, hexrgb("#614b88")),
        (186 * SS, hexrgb("#a9739a")),
        (198 * SS, hexrgb("#dc9f9a")),
        (HORIZON * SS, hexrgb("#f3c9a2")),
        (TH * SS, hexrgb("#f3c9a2")),
    ])
    img.paste(sky)
    # the last light of the day, low over the sea behind the mountains
    g = cv.mask()
    cv.ellipse(g, 225, HORIZON, 150, 34)
    screen(img, hexrgb("#ffcf9a"), cv.blur(g, 26), 0.55)
    # a faint band of the Milky Way across the sky
    band = cv.mask()
    cv.poly(band, [(40, -20), (120, -20), (391, 150), (391, 200)])
    band = cv.blur(band, 22)
    screen(img, hexrgb("#8a86c8"), band, 0.22)
    return band


def draw_stars(cv, rnd, band):
    img = cv.img
    layer = Image.new("RGB", (cv.w, cv.h))
    d = ImageDraw.Draw(layer)
    tints = [hexrgb("#ffffff"), hexrgb("#dfe6ff"), hexrgb("#fff0d8"), hexrgb("#cfdcff")]

    def dot(x, y, r, bright, tint):
        c = tuple(int(v * bright) for v in tint)
        R = r * SS
        d.ellipse([x * SS - R, y * SS - R, x * SS + R, y * SS + R], fill=c)

    bandpx = band.load()
    n = 0
    while n < 520:
        x, y = rnd.uniform(0, TW), rnd.uniform(0, HORIZON - 6)
        inband = bandpx[int(x * SS), int(y * SS)] / 255
        # more stars in the band, fewer near the glowing horizon
        if rnd.random() > 0.35 + 0.65 * inband:
            continue
        n += 1
        fade = max(0.0, 1.0 - (y / (HORIZON - 10)) ** 2.2)
        r = rnd.choice([0.35, 0.4, 0.45, 0.5, 0.55, 0.65, 0.8])
        dot(x, y, r, rnd.uniform(0.45, 1.0) * fade, rnd.choice(tints))
    glow = cv.mask()
    bright = [(rnd.uniform(10, TW - 10), rnd.uniform(8, 150)) for _ in range(14)]
    # the Sickle of the Valar: seven bright stars
    sickle = [(0, 0), (0.35, 1.0), (1.5, 1.25), (1.75, 0.4), (2.7, 0.25),
              (3.55, 0.05), (4.45, 0.55)]
    sx, sy, k = 150, 22, 17
    bright += [(sx + k * a, sy + k * b) for a, b in sickle]
    gd = ImageDraw.Draw(glow)
    for i, (x, y) in enumerate(bright):
        big = i >= len(bright) - 7 or i % 4 == 0
        r = 1.05 if big else 0.8
        dot(x, y, r, 1.0, tints[i % len(tints)])
        R = (3.2 if big else 2.2) * SS
        gd.ellipse([x * SS - R, y * SS - R, x * SS + R, y * SS + R], fill=150 if big else 90)
        if big:
            # four thin rays of light
            L = 5.5 * SS
            gd.line([(x * SS - L, y * SS), (x * SS + L, y * SS)], fill=200, width=1)
            gd.line([(x * SS, y * SS - L), (x * SS, y * SS + L)], fill=200, width=1)
    screen(img, hexrgb("#c8d4ff"), blurred(glow, 0.9 * SS), 0.9)
    img.paste(ImageChops.screen(img, layer))


def draw_moon(cv):
    img = cv.img
    mx, my, mr = 322, 56, 15
    halo = cv.mask()
    cv.ellipse(halo, mx, my, mr * 3.2)
    screen(img, hexrgb("#aabbee"), cv.blur(halo, 16), 0.55)
    halo = cv.mask()
    cv.ellipse(halo, mx, my, mr * 1.5)
    screen(img, hexrgb("#dfe4ff"), cv.blur(halo, 6), 0.45)
    # the dark part of the moon, faintly seen
    disc = cv.mask()
    cv.ellipse(disc, mx, my, mr)
    paint(img, hexrgb("#2c3466"), disc, 0.55)
    cut = cv.mask()
    cv.ellipse(cut, mx - 6.5, my - 4.0, mr * 0.93)
    crescent = ImageChops.subtract(disc, cut)
    crescent = cv.blur(crescent, 0.35)
    moonlit = vgradient((cv.w, cv.h), [((my - mr) * SS, hexrgb("#fffbea")),
                                       ((my + mr) * SS, hexrgb("#f1e3c0"))])
    paint(img, moonlit, crescent)
    return mx, my


def mountain_layer(cv, rnd, anchors, rough, snow_line, colours, haze, haze_top):
    """Paints one range of mountains.  colours: rock shadow, rock lit, snow
    shadow, snow lit.  Faces turned to the right (towards the moon) are lit."""
    img = cv.img
    top = ridge(rnd, anchors, rough)
    base = HORIZON + 1
    shape = cv.mask()
    cv.poly(shape, top + [(top[-1][0], base), (top[0][0], base)])
    rock_sh, rock_lit, snow_sh, snow_lit = colours
    layer = Image.new("RGB", (cv.w, cv.h), rock_sh)
    # lit faces: from each peak, a spine runs down and to the left; the
    # slope between the spine and the ridge on the right is in moonlight
    lit = cv.mask()
    step = len(top) // (len(anchors) - 1)      # anchors survive at these indices
    ays = [p[1] for p in anchors]
    for k in range(1, len(anchors) - 1):
        if not (ays[k] < ays[k - 1] and ays[k] <= ays[k + 1]):
            continue
        m = k
        while m + 1 < len(anchors) and ays[m + 1] > ays[m]:
            m += 1
        right = top[k * step:m * step + 1]
        px, py = top[k * step]
        depth = base - py
        spine = [(px, py)]
        for s_ in range(1, 11):
            y = py + depth * s_ / 10
            x = px - depth * 0.22 * s_ / 10 + rnd.uniform(-1.2, 1.2)
            spine.append((x, y))
        vx, vy = right[-1]
        valley = [(vx - (base - vy) * 0.22 * s_ / 6 + rnd.uniform(-0.8, 0.8), vy + (base - vy) * s_ / 6)
                  for s_ in range(1, 7)]
        cv.poly(lit, right + valley + spine[::-1])
    lit = ImageChops.multiply(lit, shape)
    paint(layer, rock_lit, lit)
    ribs = cv.mask()
    for _ in range(int(len(top) / 12)):
        i = rnd.randrange(0, len(top))
        x, y = top[i]
        ln = rnd.uniform(4, 16) * (base - y) / 40
        cv.line(ribs, [(x, y + 0.5), (x - ln * 0.35, y + ln * 0.6), (x - ln * 0.5, y + ln)],
                rnd.uniform(0.4, 0.9), fill=rnd.randint(100, 200))
    ribs = ImageChops.multiply(cv.blur(ribs, 0.25), shape)
    # snow: a cap on every peak that rises above the snow line, deeper on
    # the higher peaks, with tongues running down the gullies
    snow = cv.mask()
    xs = [p[0] for p in top]

    def ridge_at(x):
        for (x0, y0), (x1, y1) in zip(top, top[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / max(1e-6, x1 - x0)
        return top[-1][1]

    line = []
    x = xs[0]
    while x <= xs[-1] + 1:
        smooth = sum(ridge_at(x + dx) for dx in (-6, -3, 0, 3, 6)) / 5
        depth = max(0.0, snow_line - smooth) * 0.6 * (1 + 0.35 * math.sin(x * 0.21))
        y = ridge_at(x) + depth + (rnd.uniform(-1.2, 1.2) if depth > 0 else 0)
        line.append((x, min(y, HORIZON)))
        x += 1.5
    # gullies: narrow tongues of snow below the cap
    for _ in range(40):
        i = rnd.randrange(2, len(line) - 2)
        x, y = line[i]
        if y - ridge_at(x) < 3:
            continue
        wd = rnd.uniform(1.2, 3)
        cv.poly(snow, [(x - wd, y - 1), (x + rnd.uniform(-1.5, 1.5), y + rnd.uniform(3, 9)), (x + wd, y - 1)])
    cv.poly(snow, [(xs[0], -10)] + line + [(xs[-1], -10)])
    snow = ImageChops.multiply(cv.blur(snow, 0.5), shape)
    snowimg = Image.new("RGB", (cv.w, cv.h), snow_sh)
    paint(snowimg, snow_lit, lit)
    paint(layer, snowimg, snow)
    paint(layer, rock_sh, ribs, 0.55)
    # haze thickens towards the sea
    hz = vgradient((1, cv.h), [(haze_top * SS, (0, 0, 0)), (base * SS, (255, 255, 255))]).convert("L")
    hz = hz.resize((cv.w, cv.h))
    paint(layer, haze, hz, 0.85)
    paint(img, layer, cv.blur(shape, 0.3))
    return shape


def draw_mountains(cv, rnd):
    mountain_layer(
        cv, rnd,
        [(90, 195), (112, 176), (128, 184), (150, 160), (166, 172), (188, 148), (206, 168),
         (220, 162), (236, 186), (254, 194), (270, 180), (282, 152), (298, 104), (314, 128),
         (330, 144), (350, 131), (366, 146), (384, 136), (398, 150)],
        5, 168,
        (hexrgb("#564c86"), hexrgb("#a898c8"), hexrgb("#a29ad0"), hexrgb("#f6eef6")),
        hexrgb("#d3a2b0"), 140)
    mountain_layer(
        cv, rnd,
        [(150, 201), (172, 189), (192, 195), (212, 184), (226, 192), (290, 194), (306, 182),
         (322, 188), (344, 177), (362, 187), (380, 181), (398, 188)],
        3, 183,
        (hexrgb("#3a335f"), hexrgb("#6f608e"), hexrgb("#8a82b4"), hexrgb("#d8cce0")),
        hexrgb("#b98aa4"), 172)


def draw_tower(cv):
    """Tirion-like: a hill in a gap of the mountains, crowned with white
    walls and a slender tower with a lamp at the top."""
    img = cv.img
    hill = cv.mask()
    pts = bezier([(206, HORIZON + 1), (222, 196), (236, 184), (252, 181),
                  (266, 182), (276, 186), (290, 190), (304, HORIZON + 1)], 50)
    cv.poly(hill, pts)
    hillimg = vgradient((cv.w, cv.h), [(180 * SS, hexrgb("#4a3e72")), (HORIZON * SS, hexrgb("#9c7498"))])
    lit = cv.mask()
    cv.poly(lit, [(252, 181), (266, 182), (276, 186), (290, 190), (304, HORIZON + 1), (266, HORIZON + 1)])
    litimg = vgradient((cv.w, cv.h), [(180 * SS, hexrgb("#6c5b8e")), (HORIZON * SS, hexrgb("#b089a6"))])
    hillimg.paste(litimg, (0, 0), cv.blur(lit, 3))
    paint(img, hillimg, cv.blur(hill, 0.3))
    # walls and houses on the crown of the hill
    walls = cv.mask()
    wall_lit = cv.mask()
    for x0, x1, top in [(240, 247, 180.5), (246.5, 251.5, 178.5), (258, 265, 179), (264.5, 270, 181),
                        (234, 240, 184)]:
        cv.poly(walls, [(x0, top), (x1, top), (x1, top + 5), (x0, top + 5)])
        cv.poly(walls, [(x0 - 0.5, top), ((x0 + x1) / 2, top - 2.2), (x1 + 0.5, top)])
        cv.poly(wall_lit, [((x0 + x1) / 2, top - 2.2), (x1 + 0.5, top), (x1, top + 5), ((x0 + x1) / 2, top + 5)])
    paint(img, hexrgb("#b4a8cc"), walls)
    paint(img, hexrgb("#e4dcee"), wall_lit)
    # the tower: a slim shaft, a gallery, a lantern room and a spire
    tx, tb, tt = 254.5, 181, 146
    shaft = [(tx - 1.9, tb), (tx - 1.0, tt + 8), (tx - 1.7, tt + 7), (tx - 1.7, tt + 6),
             (tx - 1.0, tt + 6), (tx - 1.0, tt + 2.5), (tx - 0.35, tt - 6), (tx + 0.35, tt - 6),
             (tx + 1.0, tt + 2.5), (tx + 1.0, tt + 6), (tx + 1.7, tt + 6), (tx + 1.7, tt + 7),
             (tx + 1.0, tt + 8), (tx + 1.9, tb)]
    tower = cv.mask()
    cv.poly(tower, shaft)
    paint(img, hexrgb("#beb4d8"), tower)
    side = cv.mask()
    cv.poly(side, [(tx, tt - 6)] + shaft[7:] + [(tx + 0.2, tb)])
    paint(img, hexrgb("#f4f0fa"), side)
    # the lamp at the top of the tower and a few lit windows
    lamp = cv.mask()
    cv.ellipse(lamp, tx, tt + 4, 4.5)
    screen(img, hexrgb("#ffe2a0"), cv.blur(lamp, 3), 0.6)
    lamp = cv.mask()
    cv.ellipse(lamp, tx, tt + 4.2, 0.8, 1.2)
    screen(img, hexrgb("#fff4cc"), cv.blur(lamp, 0.3), 1.0)
    wins = cv.mask()
    for x, y in [(243, 182.5), (249, 180.5), (261, 181), (267.5, 183), (237, 186), (254.5, 170)]:
        cv.ellipse(wins, x, y, 0.5, 0.6)
    screen(img, hexrgb("#ffd890"), wins, 1.0)
    screen(img, hexrgb("#ffc870"), cv.blur(wins, 2.0), 0.6)


def draw_sea(cv, rnd, moon):
    img = cv.img
    sea_top = HORIZON * SS
    sea = vgradient((cv.w, cv.h), [
        (sea_top, hexrgb("#c996a6")),
        ((HORIZON + 12) * SS, hexrgb("#7d628e")),
        ((HORIZON + 45) * SS, hexrgb("#3f3a70")),
        (TH * SS, hexrgb("#121638")),
    ])
    # mirror the sky's glow and the mountains, broken up by waves
    above = img.crop((0, sea_top - (TH * SS - sea_top), cv.w, sea_top)).transpose(Image.Transpose.FLIP_TOP_BOTTOM)
    wavy = Image.new("RGB", above.size)
    y = 0
    while y < above.size[1]:
        hgt = 1 + int(y / 40)
        shift = int(round(math.sin(y * 0.35) * (1 + y / 60) + rnd.uniform(-1, 1) * (1 + y / 90)))
        strip = above.crop((0, y, cv.w, min(above.size[1], y + hgt)))
        wavy.paste(strip, (shift, y))
        if shift > 0:       # fill the gap the shift leaves at the left edge
            wavy.paste(strip.crop((0, 0, 1, strip.size[1])).resize((shift, strip.size[1])), (0, y))
        y += hgt
    sea_mask = cv.mask()
    ImageDraw.Draw(sea_mask).rectangle([0, sea_top, cv.w, cv.h], fill=255)
    refl = Image.new("RGB", (cv.w, cv.h))
    refl.paste(wavy, (0, sea_top))
    fade = vgradient((1, cv.h), [(sea_top, (150, 150, 150)), ((HORIZON + 70) * SS, (0, 0, 0))]).convert("L")
    fade = ImageChops.multiply(fade.resize((cv.w, cv.h)), sea_mask)
    seaimg = sea.copy()
    seaimg.paste(refl, (0, 0), fade)
    img.paste(seaimg, (0, 0), sea_mask)
    # waves: short strokes, longer and wider apart towards us
    waves_hi = cv.mask()
    waves_lo = cv.mask()
    t = 0.0
    while True:
        y = HORIZON + 1.5 + 150 * t * t
        if y > TH:
            break
        n = int(8 + 30 * (1 - t))
        for _ in range(n):
            x = rnd.uniform(-10, TW + 10)
            ln = rnd.uniform(3, 9) * (0.5 + 3 * t)
            th = (0.25 + 0.9 * t) * rnd.uniform(0.7, 1.2)
            cv.ellipse(waves_hi, x + ln / 2, y, ln / 2, th, fill=rnd.randint(70, 180))
            cv.ellipse(waves_lo, x + ln * 0.7, y + 0.6 + 2 * t, ln * 0.45, th * 1.3, fill=rnd.randint(60, 150))
        t += 0.012 + 0.03 * t
    waves_hi = ImageChops.multiply(cv.blur(waves_hi, 0.3), sea_mask)
    waves_lo = ImageChops.multiply(cv.blur(waves_lo, 0.4), sea_mask)
    screen(img, hexrgb("#8c84c0"), waves_hi, 0.32)
    multiply(img, hexrgb("#5a5a90"), scale_mask(waves_lo, 0.45))
    # the moon's path on the water
    mx, my = moon
    path = cv.mask()
    y = HORIZON + 1.0
    while y < TH:
        k = (y - HORIZON) / (TH - HORIZON)
        half = 4 + 26 * k
        for _ in range(3):
            x = mx + rnd.gauss(0, half * 0.45)
            ln = rnd.uniform(1.5, 5) * (0.6 + 2.5 * k)
            v = int(255 * max(0.0, 1 - abs(x - mx) / (half * 1.4)) * (1 - 0.5 * k))
            cv.ellipse(path, x, y, ln / 2, 0.3 + 0.8 * k, fill=v)
        y += 0.9 + 4.5 * k
    path = ImageChops.multiply(cv.blur(path, 0.35), sea_mask)
    screen(img, hexrgb("#fff2d6"), path, 0.95)
    glowpath = cv.mask()
    cv.poly(glowpath, [(mx - 3, HORIZON), (mx + 3, HORIZON), (mx + 34, TH), (mx - 34, TH)])
    screen(img, hexrgb("#a0a8e0"), ImageChops.multiply(cv.blur(glowpath, 12), sea_mask), 0.35)
    # mist lying on the water at the horizon
    mist = cv.mask()
    cv.poly(mist, [(-10, HORIZON - 4), (TW + 10, HORIZON - 6), (TW + 10, HORIZON + 5), (-10, HORIZON + 6)])
    screen(img, hexrgb("#f0c6b8"), cv.blur(mist, 4.5), 0.45)
    return sea_mask


def swan_ship(cv, ox, oy, k, flip_y=False):
    """Masks (hull, shadow part of hull, wing, neck+head, beak, eye) of a
    swan-ship with its waterline centre at (ox, oy), k final px per unit,
    prow pointing right."""
    def P(pts):
        return [(ox + x * k, oy + (-y if flip_y else y) * k) for x, y in pts]

    hull, shade, wing, neck, beak, eye = (cv.mask() for _ in range(6))
    top = bezier([(-34, -15), (-27, -4), (-8, -6), (12, -5), (24, -8)], 40)
    bottom = bezier([(24, -8), (27, -2), (14, 1), (-20, 1), (-27, -4), (-34, -15)], 40)
    cv.poly(hull, P(top + bottom))
    low = bezier([(26, -4), (10, -2.5), (-20, -2.5), (-30, -9)], 30)
    cv.poly(shade, P(low + bottom[10:]))
    # the wing raised along the side, with scalloped feathers
    wing_top = bezier([(-24, -7), (-30, -22), (-16, -21), (0, -13), (12, -7)], 40)
    cv.poly(wing, P(wing_top + [(12, -6), (-24, -6)]))
    feathers = []
    for i in range(5):
        x0 = -22 + i * 6.5
        feathers.append(bezier([(x0, -8), (x0 + 2.5, -14 + i * 1.2), (x0 + 5, -8)], 10))
    # the neck, a tapering S-curve, and the head
    neckline = bezier([(19, -6), (32, -14), (14, -24), (22, -33)], 40)
    for i, (x, y) in enumerate(neckline):
        r = 3.0 - 1.6 * i / len(neckline)
        cv.ellipse(neck, *P([(x, y)])[0], r * k)
    cv.ellipse(neck, *P([(24.0, -33.5)])[0], 3.6 * k, 2.5 * k)
    cv.poly(beak, P([(26.5, -35), (32.5, -33.2), (26.5, -31.8)]))
    cv.ellipse(eye, *P([(24.6, -34.2)])[0], 0.55 * k)
    return hull, shade, wing, feathers, neck, beak, eye, P


def draw_ship(cv, rnd):
    img = cv.img
    ox, oy, k = 196, 250, 0.95
    # reflection first
    hull, shade, wing, feathers, neck, beak, eye, P = swan_ship(cv, ox, oy + 1.5, k, flip_y=True)
    refl = ImageChops.lighter(ImageChops.lighter(hull, wing), neck)
    rows = Image.new("L", refl.size)
    y = 0
    while y < cv.h:
        hgt = 2 * SS
        strip = refl.crop((0, y, cv.w, y + hgt))
        rows.paste(strip, (int(round(math.sin(y * 0.9) * 1.2 * SS)), y))
        y += hgt
    fade = vgradient((1, cv.h), [(oy * SS, (255, 255, 255)), ((oy + 34) * SS, (0, 0, 0))]).convert("L")
    rows = ImageChops.multiply(cv.blur(rows, 0.6), fade.resize((cv.w, cv.h)))
    screen(img, hexrgb("#b8b0d8"), rows, 0.45)
    # a soft light around the ship
    g = cv.mask()
    cv.ellipse(g, ox - 4, oy - 10, 40, 22)
    screen(img, hexrgb("#9a90d0"), cv.blur(g, 14), 0.25)
    hull, shade, wing, feathers, neck, beak, eye, P = swan_ship(cv, ox, oy, k)
    paint(img, hexrgb("#e8e6f4"), hull)
    paint(img, hexrgb("#a9a4cc"), cv.blur(shade, 0.5))
    paint(img, hexrgb("#f7f5ff"), wing)
    fm = cv.mask()
    for f in feathers:
        cv.line(fm, P(f), 0.45)
    paint(img, hexrgb("#bdb8dc"), fm)
    paint(img, hexrgb("#fbfaff"), neck)
    paint(img, hexrgb("#e39a3c"), beak)
    paint(img, hexrgb("#1c1830"), eye)
    # a lantern on the stern
    lan = cv.mask()
    cv.ellipse(lan, *P([(-33.0, -16.5)])[0], 1.1)
    screen(img, hexrgb("#fff0c0"), lan, 1.0)
    lan = cv.mask()
    cv.ellipse(lan, *P([(-33.0, -16.5)])[0], 6)
    screen(img, hexrgb("#ffc870"), cv.blur(lan, 3.5), 0.8)
    # the wake
    wake = cv.mask()
    for i in range(5):
        x0 = ox - 32 * k - i * 9
        cv.line(wake, [(x0, oy + 0.5 + i * 0.8), (x0 - 8 - i * 3, oy + 1.2 + i * 1.0)], 0.6, fill=200 - i * 30)
    screen(img, hexrgb("#d8d4f0"), cv.blur(wake, 0.4), 0.8)


def spruce(cv, mask, rnd, x, ground, height, width):
    """A spruce silhouette: a ragged cone of drooping tiers."""
    tiers = max(5, int(height / 5))
    top = ground - height
    left, right = [], []
    for i in range(tiers + 1):
        t = i / tiers
        y = top + t * height * 0.92
        w = width * (0.08 + 0.92 * t ** 0.9) * rnd.uniform(0.8, 1.1)
        droop = 1.5 + t * 3
        right += [(x + w * 0.35, y - 0.5), (x + w, y + droop), (x + w * 0.3, y + droop * 0.6)]
        w2 = width * (0.08 + 0.92 * t ** 0.9) * rnd.uniform(0.8, 1.1)
        left += [(x - w2 * 0.35, y - 0.5), (x - w2, y + droop), (x - w2 * 0.3, y + droop * 0.6)]
    pts = [(x, top - 3)] + right + [(x + 1.2, ground + 2), (x - 1.2, ground + 2)] + left[::-1]
    cv.poly(mask, pts)


def broadleaf(cv, mask, rnd, x, ground, height, width):
    """A broad-leaved tree: a trunk that forks into limbs and a crown of
    rounded clumps, each clump a cloud of small leafy blobs."""
    tm = cv.mask()
    trunk_top = ground - height * 0.42
    cv.poly(tm, [(x - width * 0.06, ground + 2), (x - width * 0.03, trunk_top),
                 (x + width * 0.03, trunk_top), (x + width * 0.07, ground + 2)])
    crown = cv.mask()
    clumps = [(x, ground - height * 0.70, 0.22)]
    for i in range(11):
        a = i * 2 * math.pi / 11 + rnd.uniform(-0.25, 0.25)
        r = rnd.uniform(0.55, 1.0)
        cx = x + math.cos(a) * width * 0.36 * r
        cy = ground - height * 0.70 + math.sin(a) * height * 0.24 * r
        clumps.append((cx, cy, rnd.uniform(0.10, 0.18)))
        if cy > ground - height * 0.68:
            cv.line(tm, [(x, trunk_top + height * 0.06), (cx, cy)], width * 0.022)
    for cx, cy, k in clumps:
        cr = width * k
        for _ in range(22):
            a = rnd.uniform(0, 2 * math.pi)
            r = rnd.uniform(0, 1) ** 0.5 * cr
            cv.ellipse(crown, cx + math.cos(a) * r, cy + math.sin(a) * r * 0.8,
                       rnd.uniform(0.22, 0.45) * cr)
    crown = cv.blur(crown, 0.6).point(lambda v: 255 if v > 120 else 0)
    mask.paste(255, (0, 0), ImageChops.lighter(crown, tm))


def draw_land(cv, rnd):
    img = cv.img
    # --- the far shore: a wooded spit running out into the sea ---------------
    far = cv.mask()
    ground = lambda x: 212 + 14 * (1 - x / 175) ** 1.6
    pts = [(x, ground(x)) for x in range(0, 176, 4)] + [(182, 210), (190, 212), (176, 216), (0, 250)]
    cv.poly(far, pts)
    x = -4
    while x < 168:
        g = ground(x)
        h = (20 + 38 * (1 - x / 175)) * rnd.uniform(0.7, 1.15)
        if rnd.random() < 0.15:
            broadleaf(cv, far, rnd, x, g, h * 0.95, h * 0.5)
        else:
            spruce(cv, far, rnd, x, g, h, h * 0.2)
        x += rnd.uniform(3, 7) * (1.3 - x / 300)
    far = cv.blur(far, 0.4)
    paint(img, hexrgb("#2d2752"), far)
    # mist among the far trees
    mist = cv.mask()
    cv.poly(mist, [(0, 214), (190, 206), (190, 214), (0, 240)])
    m = ImageChops.multiply(cv.blur(mist, 6), far)
    screen(img, hexrgb("#c08cb0"), m, 0.35)
    # moonlit edge along the right of the far trees
    shifted = ImageChops.offset(far, -SS, SS)
    rim = ImageChops.subtract(far, shifted)
    screen(img, hexrgb("#8b86c4"), cv.blur(rim, 0.3), 0.6)

    # --- the near shore: a dark bank with tall trees on the left -------------
    near = cv.mask()
    bank = bezier([(-5, 236), (30, 246), (70, 300), (130, 318), (200, 328), (280, 326),
                   (340, 312), (396, 300)], 60)
    cv.poly(near, bank + [(396, TH + 5), (-5, TH + 5)])
    trees = [(-6, 270, 250, 0.24), (14, 268, 215, 0.22), (34, 280, 165, 0.2), (50, 292, 120, 0.22),
             (64, 300, 82, 0.24)]
    for x, g, h, wf in trees:
        spruce(cv, near, rnd, x, g, h, h * wf)
    broadleaf(cv, near, rnd, 94, 314, 88, 62)
    # rocks at the water's edge
    for x, y, r in [(148, 321, 7), (160, 324, 4), (236, 327, 4.5), (300, 322, 7.5), (314, 321, 4.5)]:
        pts = []
        for i in range(14):
            a = math.pi + i * math.pi / 13
            rr = r * rnd.uniform(0.8, 1.1)
            pts.append((x + math.cos(a) * rr * 1.5, y + math.sin(a) * rr * 0.9))
        cv.poly(near, pts + [(x + r * 1.5, y + 4), (x - r * 1.5, y + 4)])
    # reeds and rushes in the right-hand corner
    for i in range(55):
        x = rnd.uniform(318, 398)
        g = 312 - (x - 318) * 0.15
        h = rnd.uniform(16, 52) * (0.6 + 0.4 * (x - 318) / 80)
        bend = rnd.uniform(-7, 4)
        blade = bezier([(x, g + 4), (x + bend * 0.2, g - h * 0.5), (x + bend, g - h)], 14)
        w = rnd.uniform(0.7, 1.3)
        for j, (p0, p1) in enumerate(zip(blade, blade[1:])):
            cv.line(near, [p0, p1], w * (1 - 0.6 * j / len(blade)))
        if rnd.random() < 0.3:
            cv.ellipse(near, x + bend * 0.8, g - h * 0.85, 1.1, 3.2)
    # grass along the bank
    for i in range(90):
        t = rnd.uniform(0.18, 0.8)
        bx, by = bank[int(t * (len(bank) - 1))]
        h = rnd.uniform(1.5, 5) * rnd.choice([0.6, 1.0, 1.0, 1.6])
        cv.line(near, [(bx, by + 1.5), (bx + rnd.uniform(-2.5, 2.5), by - h)], rnd.uniform(0.4, 0.7))
    nearimg = vgradient((cv.w, cv.h), [(150 * SS, hexrgb("#0d0c22")), (TH * SS, hexrgb("#07071a"))])
    near = cv.blur(near, 0.3)
    img.paste(nearimg, (0, 0), near)
    # moonlight catching the edges of the near trees and the bank
    shifted = ImageChops.offset(near, -int(1.4 * SS), int(0.8 * SS))
    rim = ImageChops.subtract(near, shifted)
    screen(img, hexrgb("#6c70b0"), cv.blur(rim, 0.4), 0.75)
    return near


def draw_lanterns(cv, rnd):
    """Elven lamps among the trees on the near shore, and a few fireflies."""
    img = cv.img
    spots = [(22, 246), (56, 280), (108, 287), (130, 311)]
    for x, y in spots:
        g = cv.mask()
        cv.ellipse(g, x, y, 10)
        screen(img, hexrgb("#ffb860"), cv.blur(g, 6), 0.55)
        g = cv.mask()
        cv.ellipse(g, x, y, 1.3, 1.6)
        screen(img, hexrgb("#fff0c8"), cv.blur(g, 0.3), 1.0)
    flies = cv.mask()
    for _ in range(22):
        x, y = rnd.uniform(10, 180), rnd.uniform(250, 330)
        cv.ellipse(flies, x, y, rnd.uniform(0.35, 0.6))
    screen(img, hexrgb("#e8ffb0"), flies, 0.9)
    screen(img, hexrgb("#c8ff90"), cv.blur(flies, 2.2), 0.8)


def vignette(cv):
    m = cv.mask()
    ImageDraw.Draw(m).ellipse([-0.2 * cv.w, -0.25 * cv.h, 1.2 * cv.w, 1.25 * cv.h], fill=255)
    m = ImageChops.invert(blurred(m, 40 * SS))
    multiply(cv.img, hexrgb("#5a5a80"), scale_mask(m, 0.8))


def title_picture():
    rnd = random.Random(12345)
    cv = Canvas()
    band = draw_sky(cv, rnd)
    draw_stars(cv, rnd, band)
    moon = draw_moon(cv)
    draw_mountains(cv, rnd)
    draw_tower(cv)
    draw_sea(cv, rnd, moon)
    draw_ship(cv, rnd)
    draw_land(cv, rnd)
    draw_lanterns(cv, rnd)
    vignette(cv)
    return cv.img


def to_256_colours(img):
    q = img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
    pal = q.getpalette()
    pal = (pal + [0] * 768)[:768]          # always a full palette of 256 entries
    q.putpalette(pal)
    return q


# --------------------------------------------------------------------------

def save(img, rel, **kw):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    buf = io.BytesIO()
    img.save(buf, **kw)
    path.write_bytes(buf.getvalue())
    print(f"wrote {rel} ({img.size[0]}x{img.size[1]}, {len(buf.getvalue())} bytes)")


def main():
    if len(sys.argv) > 1:
        sys.exit("usage: make_artwork.py  (takes no arguments)")

    # One drawing, scaled down to both sizes: the 2x picture is the same
    # picture, not a blown-up copy.
    title = title_picture()
    save(to_256_colours(title.resize((TW, TH), LANCZOS)), "resources/title.bmp", format="BMP")
    save(to_256_colours(title.resize((TW * 2, TH * 2), LANCZOS)), "resources/title@2x.png",
         format="PNG", optimize=False)
    # The installer's welcome and finish picture (NSIS's 164 x 314, 24 bits):
    # the swan-ship, the tower and the moon of the same drawing.
    side = title.crop((162 * SS, 0, (162 + 179) * SS, TH * SS))
    save(side.resize((164, 314), LANCZOS), "packaging/windows/welcome.bmp", format="BMP")
    emblem = authors_emblem()
    save(emblem.resize((AW, AH), LANCZOS), "resources/authors.bmp", format="BMP")
    save(emblem.resize((AW * 2, AH * 2), LANCZOS), "resources/authors@2x.png", format="PNG", optimize=False)

    icon = icon_16_colours()
    big = {n: icon_rgba(n) for n in (16, 24, 48, 64, 128, 256)}
    frames = [(16, 0, 32, dib_32bit(big[16])), (24, 0, 32, dib_32bit(big[24])),
              (32, 16, 4, dib_4bit(icon)), (48, 0, 32, dib_32bit(big[48])),
              (256, 0, 32, png_bytes(big[256]))]
    data = ico_file(frames)
    (ROOT / "resources/kvarelin.ico").write_bytes(data)
    print(f"wrote resources/kvarelin.ico (16, 24, 32, 48, 256 px, {len(data)} bytes)")
    # transparency=0: palette index 0 is the see-through background
    save(icon, "resources/icons/kvarelin-32.png", format="PNG", transparency=0, optimize=False)
    save(icon, "packaging/icons/32x32/kvarelin.png", format="PNG", transparency=0, optimize=False)
    for n in (16, 24, 48, 256):
        save(big[n], f"resources/icons/kvarelin-{n}.png", format="PNG", optimize=False)
    for n in (16, 24, 48, 64, 128, 256):
        save(big[n], f"packaging/icons/{n}x{n}/kvarelin.png", format="PNG", optimize=False)
    # The window icon's pixels, read from the PNGs just written.
    sys.path.insert(0, str(ROOT / "tools"))
    import icon_pixels
    icon_pixels.main()


if __name__ == "__main__":
    main()
