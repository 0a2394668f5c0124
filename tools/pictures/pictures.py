#!/usr/bin/env python3
"""Draws the button pictures and the icons from their description and writes them as files.

usage: pictures.py DESCRIPTION OUTDIR

Writes OUTDIR/bitmaps/*.bmp (16-colour BMP files) and OUTDIR/icons/*.ico (32 x 32 16-colour
icons with an AND mask). The description's format is explained at its top. A fault in the
description is reported as "FILE:LINE: what is wrong" with exit status 1.
"""

import math
import os
import struct
import sys
from fractions import Fraction

# The 16 colours of the pictures, in palette order.
PALETTE = [
    ("black", (0, 0, 0)),
    ("maroon", (128, 0, 0)),
    ("green", (0, 128, 0)),
    ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)),
    ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)),
    ("silver", (192, 192, 192)),
    ("grey", (128, 128, 128)),
    ("red", (255, 0, 0)),
    ("lime", (0, 255, 0)),
    ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)),
    ("fuchsia", (255, 0, 255)),
    ("aqua", (0, 255, 255)),
    ("white", (255, 255, 255)),
]
COLOUR = {name: index for index, (name, _) in enumerate(PALETTE)}
CLEAR = None

FACE = COLOUR["silver"]
ENABLED_GLYPH = COLOUR["black"]
DISABLED_GLYPH = COLOUR["grey"]
ENGRAVING = COLOUR["white"]

ICON_SIDE = 32


class Fault(Exception):
    def __init__(self, line, what):
        super().__init__(what)
        self.line = line
        self.what = what


def number(line, text):
    try:
        return Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise Fault(line, "bad number '%s'" % text)


def colour(line, name, allow_clear):
    if allow_clear and name == "clear":
        return CLEAR
    if name not in COLOUR:
        raise Fault(line, "unknown colour '%s'" % name)
    return COLOUR[name]


def draw_bitmap(line, width, height, glyph, disabled):
    """The picture as rows of palette indexes, top row first."""
    rows = [[FACE] * width for _ in range(height)]
    gw, gh = len(glyph[0]), len(glyph)
    left, top = (width - gw) // 2, (height - gh) // 2
    reach = 1 if disabled else 0  # the white copy reaches one pixel further
    if left < 0 or top < 0 or left + gw + reach > width or top + gh + reach > height:
        raise Fault(line, "the glyph does not fit into %d x %d" % (width, height))
    if disabled:
        for y, text in enumerate(glyph):
            for x, c in enumerate(text):
                if c == "#":
                    rows[top + y + 1][left + x + 1] = ENGRAVING
    ink = DISABLED_GLYPH if disabled else ENABLED_GLYPH
    for y, text in enumerate(glyph):
        for x, c in enumerate(text):
            if c == "#":
                rows[top + y][left + x] = ink
    return rows


def inside_polygon(px, py, corners):
    """Even-odd rule, exact: corners and the point are Fractions."""
    inside = False
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        if (y0 > py) != (y1 > py):
            cross = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < cross:
                inside = not inside
    return inside


def angle_between(dx, dy, a0, a1):
    """Whether the direction (dx, dy), y pointing down, lies from a0 to a1 degrees
    counterclockwise."""
    angle = math.degrees(math.atan2(-float(dy), float(dx))) % 360.0
    low, high = float(a0) % 360.0, float(a1) % 360.0
    return low <= angle <= high if low <= high else angle >= low or angle <= high


def covers(shape, px, py):
    """Whether the parsed shape covers the point (px, py)."""
    kind = shape[0]
    if kind == "polygon":
        return inside_polygon(px, py, shape[2])
    cx, cy, r = shape[1:4]
    if (px - cx) ** 2 + (py - cy) ** 2 > r * r:
        return False
    return kind == "circle" or angle_between(px - cx, py - cy, shape[4], shape[5])


def parse_shape(line, words):
    """The shape as [kind, numbers..., colour] or ["polygon", colour, corners]."""
    kind = words[0]
    if kind == "circle" and len(words) == 5:
        return [kind] + [number(line, w) for w in words[1:4]] + [colour(line, words[4], True)]
    if kind == "sector" and len(words) == 7:
        return [kind] + [number(line, w) for w in words[1:6]] + [colour(line, words[6], True)]
    if kind == "polygon" and len(words) >= 5:
        corners = []
        for w in words[2:]:
            parts = w.split(",")
            if len(parts) != 2:
                raise Fault(line, "bad corner '%s'" % w)
            corners.append((number(line, parts[0]), number(line, parts[1])))
        return [kind, colour(line, words[1], True), corners]
    raise Fault(line, "bad shape '%s'" % " ".join(words))


def paint_icon(shapes):
    """The icon as rows of palette indexes or CLEAR, top row first."""
    rows = [[CLEAR] * ICON_SIDE for _ in range(ICON_SIDE)]
    for shape in shapes:
        ink = shape[1] if shape[0] == "polygon" else shape[-1]
        for y in range(ICON_SIDE):
            for x in range(ICON_SIDE):
                if covers(shape, Fraction(2 * x + 1, 2), Fraction(2 * y + 1, 2)):
                    rows[y][x] = ink
    return rows


def packed_rows(rows, bits):
    """Bottom-up rows of values of the given bit depth, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(rows):
        acc = bytearray()
        for i in range(0, len(row), 8 // bits):
            byte = 0
            for j, value in enumerate(row[i : i + 8 // bits]):
                byte |= value << (8 - bits * (j + 1))
            acc.append(byte)
        acc += bytes(-len(acc) % 4)
        out += acc
    return bytes(out)


def palette_bytes():
    return b"".join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)


def info_header(width, height, bits, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, 0, 0)


def bmp_file(rows):
    width, height = len(rows[0]), len(rows)
    pixels = packed_rows(rows, 4)
    offset = 14 + 40 + len(PALETTE) * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info_header(width, height, 4, len(pixels)) + palette_bytes() + pixels


def ico_file(rows):
    xor = packed_rows([[0 if v is CLEAR else v for v in row] for row in rows], 4)
    mask = packed_rows([[1 if v is CLEAR else 0 for v in row] for row in rows], 1)
    image = (info_header(ICON_SIDE, 2 * ICON_SIDE, 4, len(xor) + len(mask)) + palette_bytes()
             + xor + mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", ICON_SIDE, ICON_SIDE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def read_description(path):
    """(glyphs, bitmaps, icons) of the description, bitmaps and icons as tuples that start with
    their line number and file name."""
    glyphs, bitmaps, icons = {}, [], []
    block = None  # (kind, line, name, collected lines)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number_, text in enumerate(lines, 1):
        if block is not None and block[0] == "glyph":
            row = text.strip()
            if row == "end":
                _, line, name, collected = block
                if not collected or any(len(r) != len(collected[0]) for r in collected):
                    raise Fault(line, "glyph '%s' needs rows of one width" % name)
                glyphs[name] = collected
                block = None
            elif row and set(row) <= {"#", "."}:
                block[3].append(row)
            else:
                raise Fault(number_, "a glyph row holds only '#' and '.'")
            continue
        words = text.split("#", 1)[0].split()  # outside glyphs '#' starts a comment
        if not words:
            continue
        if block is not None:
            if words == ["end"]:
                icons.append((block[1], block[2], block[3]))
                block = None
            else:
                block[3].append(parse_shape(number_, words))
            continue
        if words[0] == "glyph" and len(words) == 2:
            if words[1] in glyphs:
                raise Fault(number_, "glyph '%s' given twice" % words[1])
            block = ("glyph", number_, words[1], [])
        elif words[0] == "icon" and len(words) == 2:
            block = ("icon", number_, words[1], [])
        elif words[0] == "bitmap" and len(words) == 5:
            size = words[2].split("x")
            if len(size) != 2 or not all(s.isdigit() and int(s) > 0 for s in size):
                raise Fault(number_, "bad size '%s'" % words[2])
            if words[4] not in ("enabled", "disabled"):
                raise Fault(number_, "expected enabled or disabled, not '%s'" % words[4])
            bitmaps.append((number_, words[1], int(size[0]), int(size[1]), words[3],
                            words[4] == "disabled"))
        else:
            raise Fault(number_, "unknown line '%s'" % text.strip())
    if block is not None:
        raise Fault(block[1], "%s '%s' has no end" % (block[0], block[2]))
    return glyphs, bitmaps, icons


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: pictures.py DESCRIPTION OUTDIR\n")
        return 2
    path, outdir = argv[1], argv[2]
    try:
        glyphs, bitmaps, icons = read_description(path)
        files = {}

        def add(line, name, data):
            if name in files:
                raise Fault(line, "'%s' written twice" % name)
            files[name] = data

        for line, name, width, height, glyph, disabled in bitmaps:
            if glyph not in glyphs:
                raise Fault(line, "unknown glyph '%s'" % glyph)
            add(line, os.path.join("bitmaps", name),
                bmp_file(draw_bitmap(line, width, height, glyphs[glyph], disabled)))
        for line, name, shapes in icons:
            add(line, os.path.join("icons", name), ico_file(paint_icon(shapes)))
    except Fault as fault:
        sys.stderr.write("%s:%d: %s\n" % (path, fault.line, fault.what))
        return 1
    for name, data in sorted(files.items()):
        target = os.path.join(outdir, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
