#!/usr/bin/env python3
"""Draws the program's icon: a magenta circle marked on a dark green frame.
Writes src/resources/zunar.ico with 16, 32 and 48 pixel images."""
import math
import struct
import sys

DARK_GREEN = (0, 139, 0, 255)
MAGENTA = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)


def pixel(size, x, y):
    inset = max(1, size // 16)
    if not (inset <= x < size - inset and inset <= y < size - inset):
        return CLEAR
    centre = (size - 1) / 2
    ring = abs(math.hypot(x - centre, y - centre) - size * 0.3)
    return MAGENTA if ring < max(1.0, size / 20) else DARK_GREEN


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        for x in range(size):
            r, g, b, a = pixel(size, x, y)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + bytes(mask_row * size)


def main(path):
    sizes = [16, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/resources/zunar.ico")
