#!/usr/bin/env python3
"""Draws the application icon and writes it as a .ico file.

The icon is a blue rounded square holding a quotation bar and three lines of
text, the way a quoted passage looks in a mail. It is drawn from the same
shapes at 32x32 and 16x16 pixels, as 32-bit images with an alpha channel, so
the output depends on nothing but this script. Each image is stored as a PNG,
which icons may hold since Windows Vista: a fifth of the size of a bitmap,
and Zanfo.exe is to stay small.

Usage: make_icon.py OUTPUT.ico
"""

import struct
import sys
import zlib

SIZES = (32, 16)
SUBSAMPLES = 4  # per pixel side, for smooth edges

# Shapes on a 16-unit grid, so that both sizes land on whole pixels.
BACKGROUND = (1, 1, 15, 15, 3)  # left, top, right, bottom, corner radius
BAR = (3, 3, 5, 13)
LINES = ((7, 4, 13, 6), (7, 7, 12, 9), (7, 10, 10, 12))

BLUE = (0x1F, 0x6F, 0xB2)
YELLOW = (0xFF, 0xD5, 0x4F)
WHITE = (0xFF, 0xFF, 0xFF)


def inside_rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x < right and top <= y < bottom):
        return False
    nearest_x = min(max(x, left + radius), right - radius)
    nearest_y = min(max(y, top + radius), bottom - radius)
    return (x - nearest_x) ** 2 + (y - nearest_y) ** 2 <= radius ** 2


def inside(x, y, box):
    left, top, right, bottom = box
    return left <= x < right and top <= y < bottom


def sample(x, y):
    """The colour at a point of the 16-unit grid, or None outside the icon."""
    if not inside_rounded(x, y, *BACKGROUND):
        return None
    if inside(x, y, BAR):
        return YELLOW
    if any(inside(x, y, line) for line in LINES):
        return WHITE
    return BLUE


def pixel(px, py, size):
    """Averages the subsamples of one pixel into one BGRA pixel, alpha not premultiplied."""
    scale = 16 / size
    totals = [0, 0, 0]
    covered = 0
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            colour = sample((px + (sx + 0.5) / SUBSAMPLES) * scale,
                            (py + (sy + 0.5) / SUBSAMPLES) * scale)
            if colour is None:
                continue
            covered += 1
            totals = [total + channel for total, channel in zip(totals, colour)]
    if covered == 0:
        return bytes(4)
    red, green, blue = (round(total / covered) for total in totals)
    alpha = round(255 * covered / SUBSAMPLES ** 2)
    return bytes((blue, green, red, alpha))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def icon_image(size):
    """One image as a PNG: 8-bit RGBA rows, top down, each after its filter
    byte (none)."""
    rows = b""
    for py in range(size):
        row = b"".join(pixel(px, py, size) for px in range(size))
        # pixel() gives BGRA, as bitmaps hold it; PNG wants RGBA.
        rgba = b"".join(row[at + 2:at + 3] + row[at + 1:at + 2] + row[at:at + 1] + row[at + 3:at + 4]
                        for at in range(0, len(row), 4))
        rows += b"\0" + rgba
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9)) +
            png_chunk(b"IEND", b""))


def icon_file(sizes):
    images = [icon_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as output:
        output.write(icon_file(SIZES))


if __name__ == "__main__":
    main()
