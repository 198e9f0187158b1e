#!/usr/bin/env python3
"""Draws the application icon and writes it as a .ico file.

The icon is a blue rounded square holding a quotation bar and three lines of
text, the way a quoted passage looks in a mail. It is drawn from the same
shapes at 32x32 and 16x16 pixels, as 32-bit images with an alpha channel, so
the output depends on nothing but this script.

Usage: make_icon.py OUTPUT.ico
"""

import struct
import sys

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


def icon_image(size):
    """One image as the icon format stores it: a BITMAPINFOHEADER whose height
    counts the colour rows and the mask rows, the colour rows bottom up, and
    an all-clear AND mask, since the alpha channel carries the shape."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(b"".join(pixel(px, py, size) for px in range(size))
                    for py in reversed(range(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + bytes(mask_row * size)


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
