#!/usr/bin/env python3
"""Writes the small pictures of the image-holder tests (run once; the outputs
are kept in the tree beside this script).

strip.bmp  60 x 20, 24-bit: three 20 x 20 cells in red, green and blue, each
           with a 6 x 6 magenta square (the transparent colour) at (7, 7).
square.ico 16 x 16, 32-bit with alpha: an opaque orange square from (4, 4) to
           (12, 12), fully transparent around it.
"""
import struct

MAGENTA = (255, 0, 255)
CELLS = [(220, 30, 30), (30, 160, 60), (40, 70, 210)]


def strip_pixel(x, y):
    cell = CELLS[x // 20]
    return MAGENTA if 7 <= x % 20 < 13 and 7 <= y < 13 else cell


def write_bmp(path):
    w, h = 60, 20
    stride = (w * 3 + 3) & ~3
    rows = bytearray()
    for y in range(h - 1, -1, -1):                 # bottom-up
        row = bytearray()
        for x in range(w):
            r, g, b = strip_pixel(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    file_header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(rows), 0, 0, 14 + 40)
    with open(path, 'wb') as f:
        f.write(file_header + header + rows)


def write_ico(path):
    w = h = 16
    xor = bytearray()
    and_rows = bytearray()
    for y in range(h - 1, -1, -1):                 # bottom-up
        mask_bits = 0
        for x in range(w):
            inside = 4 <= x < 12 and 4 <= y < 12
            xor += bytes((20, 140, 250, 255)) if inside else bytes((0, 0, 0, 0))
            if not inside:
                mask_bits |= 1 << (31 - x)
        and_rows += struct.pack('>I', mask_bits)   # 16 bits used, rows padded to 32
    info = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, len(xor) + len(and_rows), 0, 0, 0, 0)
    image = info + xor + and_rows
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', w, h, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(directory + image)


if __name__ == '__main__':
    write_bmp('strip.bmp')
    write_ico('square.ico')
