#!/usr/bin/env python3
"""Writes the GIF fixtures of the GIF tests, benchmark and showcase into a folder.

Everything is built from the standard library: the GIF block structure and an
LZW encoder of its own, so every byte of every fixture is known. The pictures
are small and their pixels are chosen so that a test can check what a decoder
and the disposal rules must leave at chosen places.

usage: make_gif_fixtures.py OUTPUT_FOLDER
"""
import os
import struct
import sys

WHITE, RED, GREEN, BLUE, BLACK, YELLOW, CYAN, MAGENTA = (
    (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0),
    (255, 255, 0), (0, 255, 255), (255, 0, 255))
BASE_PALETTE = [WHITE, RED, GREEN, BLUE, BLACK, YELLOW, CYAN, MAGENTA]


def table_bits(count):
    """The size field of a colour table that holds count entries (2^(n+1) >= count)."""
    n = 0
    while (2 << n) < count:
        n += 1
    return n


def colour_table(colours):
    n = table_bits(len(colours))
    padded = list(colours) + [BLACK] * ((2 << n) - len(colours))
    return n, b"".join(bytes(c) for c in padded)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def lzw_encode(indices, min_code_size):
    """GIF's variable-width LZW, codes packed from the least significant bit."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    # The table maps (code of a string, next index) to the code of the longer string.
    width = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, width)
    current = None
    for index in indices:
        if current is None:
            current = index
            continue
        longer = table.get((current, index))
        if longer is not None:
            current = longer
            continue
        emit(current, width)
        if next_code < 4096:
            table[(current, index)] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = {}
            next_code = end + 1
            width = min_code_size + 1
        current = index
    if current is not None:
        emit(current, width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def interlace_order(height):
    rows = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        rows += list(range(start, height, step))
    return rows


def header(width, height, colours=None, background=0, version=b"89a"):
    packed = 0
    table = b""
    if colours is not None:
        n, table = colour_table(colours)
        packed = 0x80 | 0x70 | n
    return b"GIF" + version + struct.pack("<HHBBB", width, height, packed, background, 0) + table


def control(delay, disposal=0, transparent=None):
    packed = (disposal & 7) << 2
    if transparent is not None:
        packed |= 1
    return struct.pack("<BBBBHBB", 0x21, 0xF9, 4, packed, delay, transparent or 0, 0)


def image(left, top, width, height, pixels, colours=None, interlaced=False):
    """An image descriptor with its table and data; pixels are rows of palette indices."""
    packed = 0
    table = b""
    if colours is not None:
        n, table = colour_table(colours)
        packed |= 0x80 | n
    if interlaced:
        packed |= 0x40
    order = interlace_order(height) if interlaced else range(height)
    flat = [index for row in order for index in pixels[row]]
    size = max(2, table_bits(max(flat) + 1) + 1)
    return (struct.pack("<BHHHHB", 0x2C, left, top, width, height, packed) + table + bytes([size]) +
            sub_blocks(lzw_encode(flat, size)))


def looping():
    return b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"


def comment(text):
    return b"\x21\xFE" + sub_blocks(text)


def solid(width, height, index):
    return [[index] * width for _ in range(height)]


TRAILER = b"\x3B"


def still():
    # 6 by 4 in four quadrants: red, green (top), blue, yellow (bottom).
    rows = [[1] * 3 + [2] * 3 for _ in range(2)] + [[3] * 3 + [5] * 3 for _ in range(2)]
    return header(6, 4, BASE_PALETTE, background=0) + image(0, 0, 6, 4, rows) + TRAILER


def animated():
    """Four frames on an 8 by 8 screen whose background is white (index 0):
    0: all red, kept (disposal 1), 10/100 s
    1: a 4 by 4 green square at (2, 2), restored to the previous picture (3), 20/100 s
    2: a 2 by 2 blue square at (0, 0), restored to the background (2), 5/100 s
    3: the bottom row, black on even columns and transparent on odd ones,
       with a table of its own, left in place (0), 3/100 s (so 100 ms)."""
    out = header(8, 8, BASE_PALETTE, background=0) + looping() + comment(b"Orbal test animation")
    out += control(10, 1) + image(0, 0, 8, 8, solid(8, 8, 1))
    out += control(20, 3) + image(2, 2, 4, 4, solid(4, 4, 2))
    out += control(5, 2) + image(0, 0, 2, 2, solid(2, 2, 3))
    out += control(3, 0, transparent=1) + image(0, 7, 8, 1, [[0, 1] * 4], colours=[BLACK, MAGENTA])
    return out + TRAILER


def interlaced():
    # 4 by 8, each row its own colour, stored interlaced.
    rows = [[row] * 4 for row in range(8)]
    return header(4, 8, BASE_PALETTE) + image(0, 0, 4, 8, rows, interlaced=True) + TRAILER


def local_tables():
    """No global table (so no background colour): a 2 by 2 cyan square at (1, 1), then a
    magenta pixel at (0, 0), each with a table of its own."""
    out = header(4, 4)
    out += control(10, 1) + image(1, 1, 2, 2, solid(2, 2, 1), colours=[BLACK, CYAN])
    out += control(10, 1) + image(0, 0, 1, 1, [[1]], colours=[BLACK, MAGENTA, GREEN])
    return out + TRAILER


def transparent():
    """A still 4 by 4 whose left half is the transparent index 0."""
    rows = [[0, 0, 3, 3] for _ in range(4)]
    return header(4, 4, BASE_PALETTE, background=5) + control(0, 0, transparent=0) + image(0, 0, 4, 4, rows) + TRAILER


DELAYS = [0, 1, 4, 5, 7, 10, 50, 65535]


def delays():
    """One 1 by 1 frame per delay of DELAYS, then one frame without a control extension."""
    out = header(1, 1, BASE_PALETTE)
    for i, delay in enumerate(DELAYS):
        out += control(delay, 1) + image(0, 0, 1, 1, [[1 + i % 6]])
    return out + image(0, 0, 1, 1, [[7]]) + TRAILER


def many_frames(count, width, height):
    """A moving diagonal band over a gradient of the eight colours, for the benchmark."""
    palette = [(r, g, b) for r in (0, 85, 170, 255) for g in (0, 85, 170, 255) for b in (0, 128, 192, 255)]
    out = header(width, height, palette, background=0) + looping()
    for f in range(count):
        rows = [[((x + y + 3 * f) // 8) % 64 for x in range(width)] for y in range(height)]
        out += control(4, 1) + image(0, 0, width, height, rows)
    return out + TRAILER


def showcase():
    """A 48 by 48 spinner of eight frames: a dot runs round a ring."""
    import math
    palette = [WHITE, (40, 100, 200), (170, 200, 235), (230, 238, 248)]
    out = header(48, 48, palette, background=0) + looping()
    for f in range(8):
        rows = []
        for y in range(48):
            row = []
            for x in range(48):
                dx, dy = x - 23.5, y - 23.5
                r = math.hypot(dx, dy)
                index = 0
                if 14 <= r <= 20:
                    angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
                    lead = (f * 45) % 360
                    behind = (lead - angle) % 360
                    index = 1 if behind < 45 else 2 if behind < 135 else 3
                row.append(index)
            rows.append(row)
        out += control(8, 1) + image(0, 0, 48, 48, rows)
    return out + TRAILER


def two_frames():
    """8 by 8, for the picture control: frame 0 red on the left, blue on the right; frame 1 adds a
    green square over the bottom-right quarter. Each stays 0.6 s, so that a playing control can be
    caught showing either."""
    rows = [[1] * 4 + [3] * 4 for _ in range(8)]
    out = header(8, 8, BASE_PALETTE, background=0) + looping()
    out += control(60, 1) + image(0, 0, 8, 8, rows)
    out += control(60, 1) + image(4, 4, 4, 4, solid(4, 4, 2))
    return out + TRAILER


def orbit():
    """The showcase's busy indicator, 64 by 64: twelve dots on a ring, the leading one large and
    in the accent colour, those behind it smaller and paler; twelve frames turn it once.
    The colours suit light and dark backgrounds alike; index 0 is the background left out."""
    import math
    accent, tail = (0, 120, 215), (120, 150, 180)
    palette = [(255, 0, 255)]
    for k in range(12):
        t = k / 11
        palette.append(tuple(round(a + (b - a) * t) for a, b in zip(accent, tail)))
    out = header(64, 64, palette, background=0) + looping()
    for f in range(12):
        dots = []
        for k in range(12):
            angle = math.radians((f - k) * 30 - 90)
            radius = 6.0 - 0.32 * k
            dots.append((32 + 22 * math.cos(angle), 32 + 22 * math.sin(angle), radius * radius, 1 + k))
        rows = []
        for y in range(64):
            row = []
            for x in range(64):
                index = 0
                for cx, cy, r2, colour in dots:
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r2:
                        index = colour
                        break
                row.append(index)
            rows.append(row)
        out += control(8, 1) + image(0, 0, 64, 64, rows)
    return out + TRAILER


def bmp_still():
    """A 3 by 2 24-bit Windows bitmap: another format the picture loader reads."""
    width, height = 3, 2
    stride = (width * 3 + 3) & ~3
    rows = [[RED, GREEN, BLUE], [WHITE, BLACK, YELLOW]]
    pixels = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


# Malformed files: each must fail clearly or keep only what is whole.

def bad_background():
    # A 2-entry table and a background index of 200: past the table (and past the data).
    return header(2, 2, [RED, BLUE], background=200) + image(0, 0, 2, 2, solid(2, 2, 1)) + TRAILER


def huge_screen():
    return header(65535, 65535, BASE_PALETTE) + image(0, 0, 2, 2, solid(2, 2, 1)) + TRAILER


def zero_screen():
    return header(0, 5, BASE_PALETTE) + image(0, 0, 2, 2, solid(2, 2, 1)) + TRAILER


def huge_frame():
    # A small screen with one frame that claims 60000 by 60000 pixels of almost no data,
    # after a good frame.
    out = header(4, 4, BASE_PALETTE) + control(10, 1) + image(0, 0, 4, 4, solid(4, 4, 2))
    out += control(10, 1) + struct.pack("<BHHHHB", 0x2C, 0, 0, 60000, 60000, 0) + b"\x03" + sub_blocks(b"\x08\x0a")
    return out + TRAILER


def zero_frames():
    # Frames of 0 by 2 and 2 by 0 between two good ones: only the good ones count.
    out = header(4, 4, BASE_PALETTE)
    out += control(10, 1) + image(0, 0, 4, 4, solid(4, 4, 1))
    out += control(10, 1) + struct.pack("<BHHHHB", 0x2C, 0, 0, 0, 2, 0) + b"\x03" + sub_blocks(b"\x08")
    out += control(10, 1) + struct.pack("<BHHHHB", 0x2C, 0, 0, 2, 0, 0) + b"\x03" + sub_blocks(b"\x08")
    out += control(10, 1) + image(0, 0, 4, 4, solid(4, 4, 2))
    return out + TRAILER


def extension_chain():
    # 20000 comment and control extensions in a row before the one image.
    out = header(2, 2, BASE_PALETTE)
    out += (comment(b"x") + control(1, 1)) * 10000
    return out + image(0, 0, 2, 2, solid(2, 2, 1)) + TRAILER


def short_table():
    # The global table claims 256 entries, the file holds 8 of them and ends.
    out = bytearray(header(2, 2, BASE_PALETTE))
    out[10] = 0x80 | 0x70 | 7
    return bytes(out)


def long_local_table():
    # A good frame, then a frame whose local table claims 256 entries with too little data after it.
    out = header(2, 2, BASE_PALETTE) + control(10, 1) + image(0, 0, 2, 2, solid(2, 2, 1))
    out += control(10, 1) + struct.pack("<BHHHHB", 0x2C, 0, 0, 2, 2, 0x87) + bytes(30)
    return out


def unknown_block():
    # A good frame, then a byte that starts no block: the walk ends there.
    out = header(2, 2, BASE_PALETTE) + control(10, 1) + image(0, 0, 2, 2, solid(2, 2, 1))
    return out + b"\x99" + control(10, 1) + image(0, 0, 2, 2, solid(2, 2, 2)) + TRAILER


def endless_sub_blocks():
    # A comment whose sub-blocks never reach their terminator.
    return header(2, 2, BASE_PALETTE) + b"\x21\xFE" + b"\x05hello" * 2000


def no_table():
    # An image with neither a global nor a local colour table: it has no colours at all.
    return header(4, 4) + control(10, 0) + image(0, 0, 4, 4, solid(4, 4, 1)) + TRAILER


def other_version():
    out = bytearray(still())
    out[3:6] = b"88a"
    return bytes(out)


FIXTURES = {
    "still.gif": still,
    "animated.gif": animated,
    "interlaced.gif": interlaced,
    "local_tables.gif": local_tables,
    "transparent.gif": transparent,
    "delays.gif": delays,
    "frames100_320x240.gif": lambda: many_frames(100, 320, 240),
    "spinner.gif": showcase,
    "two_frames.gif": two_frames,
    "orbit.gif": orbit,
    "still.bmp": bmp_still,
    "bad_background.gif": bad_background,
    "huge_screen.gif": huge_screen,
    "zero_screen.gif": zero_screen,
    "huge_frame.gif": huge_frame,
    "zero_frames.gif": zero_frames,
    "extension_chain.gif": extension_chain,
    "short_table.gif": short_table,
    "long_local_table.gif": long_local_table,
    "unknown_block.gif": unknown_block,
    "endless_sub_blocks.gif": endless_sub_blocks,
    "other_version.gif": other_version,
    "no_table.gif": no_table,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        data = make()
        path = os.path.join(folder, name)
        # Only rewrite what changed, so that builds stay incremental.
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
