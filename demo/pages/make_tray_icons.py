#!/usr/bin/env python3
"""Writes the showcase's tray icons (run once; the outputs are kept beside
this script).

tray.ico          the resting icon: a blue disc with an orange satellite at the
                  upper right
tray_frame1..3.ico the animation: the satellite at three places around the disc

Each file holds a 16 x 16 and a 32 x 32 image, 32-bit with alpha, drawn with
4 x 4 supersampling so the edges are smooth.
"""
import math
import struct

BLUE_TOP = (70, 140, 235)
BLUE_BOTTOM = (25, 80, 185)
SATELLITE = (255, 166, 36)


def coverage(size, x, y, shape):
    n = 4
    hits = 0
    for sy in range(n):
        for sx in range(n):
            px = (x + (sx + 0.5) / n) / size
            py = (y + (sy + 0.5) / n) / size
            hits += shape(px, py)
    return hits / (n * n)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixel(size, x, y, angle):
    body = coverage(size, x, y, disc(0.5, 0.5, 0.40))
    sx = 0.5 + 0.36 * math.cos(angle)
    sy = 0.5 - 0.36 * math.sin(angle)
    ring = coverage(size, x, y, disc(sx, sy, 0.17))
    dot = coverage(size, x, y, disc(sx, sy, 0.11))
    t = y / (size - 1)
    blue = tuple(round(a + (b - a) * t) for a, b in zip(BLUE_TOP, BLUE_BOTTOM))
    # The satellite sits in a ring of the background cut out of the disc.
    body *= 1 - ring + dot
    alpha = max(body, dot)
    if alpha == 0:
        return (0, 0, 0, 0)
    w = dot / alpha
    colour = tuple(round(b * (1 - w) + c * w) for b, c in zip(blue, SATELLITE))
    return colour + (round(alpha * 255),)


def image(size, angle):
    rows = []
    for y in range(size - 1, -1, -1):                 # bottom-up
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel(size, x, y, angle)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    mask_stride = ((size + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b''.join(rows) + bytes(mask_stride * size)


def write_ico(path, angle):
    images = [image(s, angle) for s in (16, 32)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    write_ico('tray.ico', math.radians(45))
    for i, degrees in enumerate((165, 285, 45), start=1):
        write_ico(f'tray_frame{i}.ico', math.radians(degrees))
