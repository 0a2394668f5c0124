#!/usr/bin/env python3
"""Writes the small BMP and ICO files of the resource tests into this folder.

The pictures are described here and, pixel for pixel, in the tests that read them.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The classic 16-colour palette as (r, g, b).
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_row(values, bits):
    """values: palette indexes (bits <= 8), (r, g, b) (24) or (r, g, b, a) (32)."""
    out = bytearray()
    if bits in (24, 32):
        for v in values:
            out += bytes([v[2], v[1], v[0]] + ([v[3]] if bits == 32 else []))
    else:
        acc, n = 0, 0
        for v in values:
            acc = (acc << bits) | v
            n += bits
            if n == 8:
                out.append(acc)
                acc, n = 0, 0
        if n:
            out.append(acc << (8 - n))
    out += bytes(row_bytes(len(values), bits) - len(out))
    return bytes(out)


def info_header(width, height, bits, colors_used=0):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, 0, 2835, 2835,
                       colors_used, 0)


def palette(colors):
    return b''.join(bytes([b, g, r, 0]) for r, g, b in colors)


def bmp(rows, bits, colors=None, top_down=False):
    """rows: top row first."""
    width, height = len(rows[0]), len(rows)
    pal = palette(colors) if colors else b''
    stored = rows if top_down else list(reversed(rows))
    pixels = b''.join(pack_row(r, bits) for r in stored)
    used = len(colors) if colors and len(colors) != 1 << bits else 0
    header = info_header(width, -height if top_down else height, bits, used)
    offset = 14 + len(header) + len(pal)
    return (b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + header + pal +
            pixels)


def icon_image(rows, mask, bits, colors=None):
    """rows, mask: top row first; mask 1 = transparent."""
    size = len(rows)
    pal = palette(colors) if colors else b''
    xor = b''.join(pack_row(r, bits) for r in reversed(rows))
    andm = b''.join(pack_row(m, 1) for m in reversed(mask))
    return info_header(size, 2 * size, bits) + pal + xor + andm, size, bits


def ico(images):
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for data, size, bits in images:
        out += struct.pack('<BBBBHHII', size, size, 16 if bits == 4 else 0, 0, 1, bits,
                           len(data), offset)
        offset += len(data)
    return out + b''.join(d for d, _, _ in images)


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


# 5 x 3, 4 bits: odd width, so rows end in half a byte and padding.
write('four_bit.bmp', bmp([[0, 1, 2, 3, 4], [15, 14, 13, 12, 11], [7, 8, 9, 10, 0]], 4, VGA))
# 3 x 2, 24 bits: 9 bytes a row, padded to 12.
write('rgb24.bmp', bmp([[(255, 0, 0), (0, 255, 0), (0, 0, 255)],
                        [(255, 255, 255), (0, 0, 0), (0x12, 0x34, 0x56)]], 24))
# 9 x 2, 1 bit: a row spans two bytes.
write('one_bit.bmp', bmp([[1, 0, 1, 0, 1, 0, 1, 0, 1], [0, 0, 0, 0, 0, 0, 0, 0, 1]], 1,
                         [(0, 0, 0), (255, 255, 255)]))
# 2 x 2, 8 bits, top-down, a palette of three entries.
write('top_down.bmp', bmp([[0, 1], [2, 0]], 8, [(10, 20, 30), (40, 50, 60), (70, 80, 90)],
                          top_down=True))

# 32 x 32, 4 bits: an opaque square 8..23 (red above row 16, blue from it on), transparent
# elsewhere, except pixel (0, 0), which is transparent with white colour: it inverts the screen.
rows = [[0] * 32 for _ in range(32)]
mask = [[1] * 32 for _ in range(32)]
for y in range(8, 24):
    for x in range(8, 24):
        rows[y][x] = 9 if y < 16 else 12
        mask[y][x] = 0
rows[0][0] = 15
write('square.ico', ico([icon_image(rows, mask, 4, VGA)]))

# A 16 x 16 and a 4-bit and an 8-bit 32 x 32 image: the 8-bit one is used. It is all green
# (palette index 1 of two entries), opaque.
small = icon_image([[9] * 16 for _ in range(16)], [[0] * 16 for _ in range(16)], 4, VGA)
four = icon_image([[9] * 32 for _ in range(32)], [[0] * 32 for _ in range(32)], 4, VGA)
eight = icon_image([[1] * 32 for _ in range(32)], [[0] * 32 for _ in range(32)], 8,
                   [(0, 0, 0), (0, 255, 0)] + [(0, 0, 0)] * 254)
write('choice.ico', ico([small, four, eight]))

# 32 x 32, 32 bits with alpha and an all-opaque AND mask: the left half has alpha 255
# (colour 0x102030), the right half alpha 0.
rows = [[(0x10, 0x20, 0x30, 255) if x < 16 else (0xFF, 0xFF, 0xFF, 0) for x in range(32)]
        for _ in range(32)]
write('alpha.ico', ico([icon_image(rows, [[0] * 32 for _ in range(32)], 32)]))
